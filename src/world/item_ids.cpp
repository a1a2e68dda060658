// Id bookkeeping and the item table: free lists with their saved markers, add and insert.
#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "world/world.h"

namespace halvrost {

Item& World::add_item(Item item) {
    // A free id that is in use is dropped, not reused.
    std::uint16_t id = ids_.take_free_item_id([this](std::uint16_t candidate) { return items.contains(candidate); });
    if (id == 0) {
        std::uint32_t candidate = std::max<std::uint32_t>(ids_.next_id(), item_id::first_runtime);
        while (candidate <= item_id::last && items.contains(static_cast<std::uint16_t>(candidate))) ++candidate;
        if (candidate > item_id::last) throw ItemTableFull();
        id = static_cast<std::uint16_t>(candidate);
    }
    removed_items.erase(id);
    item.id = id;
    ids_.note_used(id);
    Item& stored = items.insert_or_assign(id, std::move(item)).first->second;
    link_cell(stored);
    return stored;
}

Item& World::insert_item(Item item) {
    if (item.id == 0) throw std::runtime_error("item id 0 is reserved");
    const std::uint16_t id = item.id;
    ids_.note_used(id);
    removed_items.erase(id);
    claim_id(id);
    if (auto it = items.find(id); it != items.end()) {
        unlink_cell(it->second);
        items.erase(it);
    }
    Item& stored = items.emplace(id, std::move(item)).first->second;
    link_cell(stored);
    return stored;
}

}  // namespace halvrost
