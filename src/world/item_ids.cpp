// Id bookkeeping and the item table: free lists with their saved markers, add and insert.
#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "world/world.h"

namespace halvrost {

namespace {

bool on_npc_queue(std::uint16_t id) { return is_npc_id(id); }

}  // namespace

// An id already on a queue is left there: a second copy would later go to two items at once.
void World::free_id(std::uint16_t id) {
    if (id == 0 || id >= item_id::first_runtime || free_id_bits.test(id)) return;
    auto& queue = on_npc_queue(id) ? free_npc_ids : free_item_ids;
    auto& marker = on_npc_queue(id) ? free_npc_marker : free_item_marker;
    const std::uint16_t front = queue.empty() ? 0 : queue.front();
    if (front == marker) marker = id;
    queue.push_front(id);
    free_id_bits.set(id);
}

void World::claim_id(std::uint16_t id) {
    if (id >= item_id::first_runtime || !free_id_bits.test(id)) return;
    auto& queue = on_npc_queue(id) ? free_npc_ids : free_item_ids;
    auto& marker = on_npc_queue(id) ? free_npc_marker : free_item_marker;
    if (marker == id) marker = 0;
    if (!queue.empty() && queue.front() == id) {
        queue.pop_front();
    } else if (auto it = std::find(queue.begin(), queue.end(), id); it != queue.end()) {
        queue.erase(it);
    }
    free_id_bits.reset(id);
}

void World::reset() {
    // What freeing every id from the highest down gives: each queue in ascending order from its
    // front, every bit set but those of ids 0 and 1. Filled directly, as every World and every
    // load starts here.
    free_npc_ids.resize(item_id::last_npc - 1);
    std::iota(free_npc_ids.begin(), free_npc_ids.end(), std::uint16_t{2});
    free_item_ids.resize(item_id::first_runtime - item_id::first_item);
    std::iota(free_item_ids.begin(), free_item_ids.end(), item_id::first_item);
    free_id_bits.set();
    free_id_bits.reset(0);
    free_id_bits.reset(1);
    free_npc_marker = item_id::last_npc;
    free_item_marker = item_id::first_runtime - 1;
    removed_items.clear();
    cell_count_corrections.fill(0);
}

void World::note_id_used(std::uint16_t id) {
    if (id >= next_id) next_id = static_cast<std::uint16_t>(id + 1);
    id_scan_limit = std::max<std::uint32_t>(id_scan_limit, id + 1u);
}

Item& World::add_item(Item item) {
    std::uint16_t id = 0;
    // A free id that is in use (only a damaged saved game can leave one) is dropped, not reused.
    while (id == 0 && !free_item_ids.empty()) {
        const std::uint16_t candidate = free_item_ids.front();
        claim_id(candidate);
        if (!free_item_ids.empty() && free_item_ids.front() == candidate) free_item_ids.pop_front();
        if (!items.contains(candidate)) id = candidate;
    }
    if (id == 0) {
        std::uint32_t candidate = std::max<std::uint32_t>(next_id, item_id::first_runtime);
        while (candidate <= item_id::last && items.contains(static_cast<std::uint16_t>(candidate))) ++candidate;
        if (candidate > item_id::last) throw std::runtime_error("item table full");
        id = static_cast<std::uint16_t>(candidate);
    }
    removed_items.erase(id);
    item.id = id;
    note_id_used(id);
    Item& stored = items.insert_or_assign(id, std::move(item)).first->second;
    link_cell(stored);
    return stored;
}

Item& World::insert_item(Item item) {
    if (item.id == 0) throw std::runtime_error("item id 0 is reserved");
    const std::uint16_t id = item.id;
    note_id_used(id);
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
