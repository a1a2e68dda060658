/*
 * Hands out and takes back item ids in two free queues, one for NPC ids and one for ordinary item
 * ids. Each queue is stored back to front with a bitset that marks queue membership, and each
 * queue has a marker that moves with its front. Loading a game runs start_load, then note_loaded,
 * then restore, or clear_free and free. Runtime ids never go on a queue and are tracked only
 * through next_id and id_scan_limit.
 */
#include "world/id_allocator.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace halvrost {

// NPC ids and item ids each have their own queue and marker.
IdAllocator::Queue& IdAllocator::queue_of(std::uint16_t id) {
    return is_npc_id(id) ? free_npc_ids_ : free_item_ids_;
}

std::uint16_t& IdAllocator::marker_of(std::uint16_t id) { return is_npc_id(id) ? free_npc_marker_ : free_item_marker_; }

void IdAllocator::reset() {
    // What freeing every id from the highest down gives: each queue in ascending order from its
    // front, every bit set but those of ids 0 and 1. Filled directly, as every World starts here.
    free_npc_ids_.resize(item_id::last_npc - 1);
    // Filling through reverse iterators puts id 2 at the vector's end, which is the queue's front.
    std::iota(free_npc_ids_.rbegin(), free_npc_ids_.rend(), std::uint16_t{2});
    free_item_ids_.resize(item_id::first_runtime - item_id::first_item);
    // The same fill for item ids: first_item ends up at the front.
    std::iota(free_item_ids_.rbegin(), free_item_ids_.rend(), item_id::first_item);
    free_id_bits_.set();
    // Ids 0 and 1 never count as free.
    free_id_bits_.reset(0);
    free_id_bits_.reset(1);
    put_markers_at_range_ends();
}

void IdAllocator::put_markers_at_range_ends() {
    free_npc_marker_ = item_id::last_npc;
    free_item_marker_ = item_id::first_runtime - 1;
}

void IdAllocator::clear_free() {
    free_item_ids_.clear();
    free_npc_ids_.clear();
    free_id_bits_.reset();
}

void IdAllocator::restore(std::span<const std::uint16_t> items, std::span<const std::uint16_t> npcs,
                          std::uint16_t item_marker, std::uint16_t npc_marker) {
    // The bits are cleared before refilling, so refill can drop repeated ids.
    free_id_bits_.reset();
    refill(free_item_ids_, items);
    refill(free_npc_ids_, npcs);
    free_item_marker_ = item_marker;
    free_npc_marker_ = npc_marker;
}

// The ids come front first. Reversing puts the first at the vector's end. Example: {5, 3, 5} keeps
// 5 and 3 and stores them as [3, 5], so the front is 5.
void IdAllocator::refill(Queue& queue, std::span<const std::uint16_t> ids) {
    queue.clear();
    for (std::uint16_t id : ids) {
        if (id >= item_id::first_runtime || free_id_bits_.test(id)) continue;
        free_id_bits_.set(id);
        queue.push_back(id);
    }
    std::reverse(queue.begin(), queue.end());
}

void IdAllocator::start_load() {
    next_id_ = 1;
    id_scan_limit_ = 1;
    put_markers_at_range_ends();
}

void IdAllocator::note_loaded(std::span<const std::uint16_t> ascending_ids) {
    if (ascending_ids.empty()) return;
    note_used(ascending_ids.back());
    const auto loaded = [ascending_ids](std::uint16_t id) {
        return std::binary_search(ascending_ids.begin(), ascending_ids.end(), id);
    };
    // A marker is cleared only when it lies in its own range and was loaded.
    if (free_npc_marker_ >= 2 && is_npc_id(free_npc_marker_) && loaded(free_npc_marker_)) free_npc_marker_ = 0;
    if (free_item_marker_ >= item_id::first_item && free_item_marker_ < item_id::first_runtime &&
        loaded(free_item_marker_))
        free_item_marker_ = 0;
}

// An id already on a queue is left there: a second copy would later go to two items at once.
void IdAllocator::free(std::uint16_t id) {
    if (id == 0 || id >= item_id::first_runtime || free_id_bits_.test(id)) return;
    auto& queue = queue_of(id);
    auto& marker = marker_of(id);
    // An empty queue reads 0 here, so a marker of 0 moves to the first id freed.
    const std::uint16_t front = queue.empty() ? 0 : queue.back();
    if (front == marker) marker = id;
    queue.push_back(id);
    free_id_bits_.set(id);
}

void IdAllocator::claim(std::uint16_t id) {
    if (id >= item_id::first_runtime || !free_id_bits_.test(id)) return;
    auto& queue = queue_of(id);
    auto& marker = marker_of(id);
    if (marker == id) marker = 0;
    // Taking from the front is the usual case and costs a single pop.
    if (!queue.empty() && queue.back() == id) {
        queue.pop_back();
    } else if (auto it = std::find(queue.begin(), queue.end(), id); it != queue.end()) {
        queue.erase(it);
    }
    free_id_bits_.reset(id);
}

void IdAllocator::note_used(std::uint16_t id) {
    // id + 1 wraps next_id from 65535 to 0, while the 32-bit scan limit reaches 65536.
    if (id >= next_id_) next_id_ = static_cast<std::uint16_t>(id + 1);
    id_scan_limit_ = std::max<std::uint32_t>(id_scan_limit_, id + 1u);
}

}  // namespace halvrost
