#pragma once
// The copies of destroyed items 2-10239 that a saved game keeps in their slots (z = 254): scripts
// still ask for a removed item's shape or search around where it lay. The copies lie side by side
// in one array with an index by id beside it, so that a load of thousands of them costs two
// allocations rather than one per copy. Walks follow no fixed order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/item.h"

namespace halvrost {

class RemovedItems {
public:
    using const_iterator = std::vector<Item>::const_iterator;

    // The copy kept for the id; null when there is none.
    const Item* find(std::uint16_t id) const {
        return id < where_.size() && where_[id] != 0 ? &copies_[where_[id] - 1] : nullptr;
    }
    bool contains(std::uint16_t id) const { return find(id) != nullptr; }
    // Throws std::out_of_range when the id has no copy.
    const Item& at(std::uint16_t id) const;

    // Keeps `item` as the copy of its id, below item_id::first_runtime, in place of an older one.
    Item& insert_or_assign(Item item);
    // Drops the id's copy; nothing happens for an id without one.
    void erase(std::uint16_t id);
    // No copies, keeping the memory for the next ones.
    void clear();
    // Room for `count` copies without growing.
    void reserve(std::size_t count) { copies_.reserve(count); }

    const_iterator begin() const { return copies_.begin(); }
    const_iterator end() const { return copies_.end(); }
    std::size_t size() const { return copies_.size(); }
    bool empty() const { return copies_.empty(); }

private:
    std::vector<Item> copies_;
    // Each id's place in copies_ plus one, 0 for none; sized at the first copy.
    std::vector<std::uint16_t> where_;
};

}  // namespace halvrost
