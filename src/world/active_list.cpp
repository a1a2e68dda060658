// The list of active items, and the World's operations on it.
#include "world/active_list.h"

#include <algorithm>

#include "world/world.h"

namespace halvrost {

void ActiveList::add(std::uint16_t id) {
    // A slot holding 0 counts as empty. Ids are not checked for duplicates, so the same id added
    // twice takes two slots and counts twice.
    auto slot = std::find(active_.begin(), active_.end(), std::uint16_t{0});
    if (slot == active_.end()) return;
    *slot = id;
    ++active_count_;
}

void ActiveList::remove(std::uint16_t id) {
    auto slot = std::find(active_.begin(), active_.end(), id);
    // Id 0 is rejected after the search because it would otherwise match an empty slot.
    if (id == 0 || slot == active_.end()) return;
    *slot = 0;
    --active_count_;
}

void ActiveList::clear() {
    active_.fill(0);
    active_count_ = 0;
}

void World::reactivate(Item& item) {
    // The flag check makes a second call a no-op, so an active item is not added again.
    if (!item.has(item_flag::not_active)) return;
    add_active(item.id);
    item.flags &= ~item_flag::not_active;
}

void World::unmark_active(Item& item) {
    // Mirrors reactivate: an item already flagged not_active is neither removed nor changed.
    if (item.has(item_flag::not_active)) return;
    remove_active(item.id);
    item.flags |= item_flag::not_active;
}

}  // namespace halvrost
