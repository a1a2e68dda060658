/*
 * Holds the removed-item copies densely in copies_, with where_ mapping each id to its position
 * plus one. This makes find, replace and erase constant time. Erase moves the last copy into the
 * gap, which is why walks follow no fixed order.
 */
#include "world/removed_items.h"

#include <cassert>
#include <stdexcept>
#include <string>
#include <utility>

namespace halvrost {

const Item& RemovedItems::at(std::uint16_t id) const {
    const Item* copy = find(id);
    if (!copy) throw std::out_of_range("no removed item " + std::to_string(id));
    return *copy;
}

Item& RemovedItems::insert_or_assign(Item item) {
    assert(item.id < item_id::first_runtime && "only ids a saved game stores are kept");
    // where_ is sized to every storable id at the first insert.
    if (where_.empty()) where_.resize(item_id::first_runtime);
    std::uint16_t& place = where_[item.id];
    // A place of 3 means copies_[2].
    if (place != 0) return copies_[place - 1] = std::move(item);
    copies_.push_back(std::move(item));
    place = static_cast<std::uint16_t>(copies_.size());
    return copies_.back();
}

void RemovedItems::clear() {
    // Zeroes only the ids stored, not all of where_.
    for (const Item& copy : copies_) where_[copy.id] = 0;
    copies_.clear();
}

void RemovedItems::erase(std::uint16_t id) {
    if (!find(id)) return;
    // The last copy fills the gap.
    const std::uint16_t place = where_[id];
    where_[id] = 0;
    if (place != copies_.size()) {
        copies_[place - 1] = std::move(copies_.back());
        // The moved copy's index entry now names its new place.
        where_[copies_[place - 1].id] = place;
    }
    copies_.pop_back();
}

}  // namespace halvrost
