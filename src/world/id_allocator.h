#pragma once
// The item ids that are free to give out: two queues (NPC ids 2-255, item ids 256-10239) with the
// markers saved beside them, one bit per id that is on a queue, and the counters of runtime ids.
// An id is on its queue at most once, exactly when its bit is set.
// Each queue is kept in a vector back to front, so taking from and putting at the front is a
// pop or push at the vector's end, and emptying or refilling a queue keeps its memory.

#include <bitset>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "world/item.h"

namespace halvrost {

// A free-id queue seen front first, over its back-to-front storage.
class FreeIdQueue {
public:
    explicit FreeIdQueue(const std::vector<std::uint16_t>& stored) : stored_(&stored) {}
    auto begin() const { return stored_->rbegin(); }
    auto end() const { return stored_->rend(); }
    std::size_t size() const { return stored_->size(); }
    bool empty() const { return stored_->empty(); }
    std::uint16_t front() const { return stored_->back(); }
    std::uint16_t back() const { return stored_->front(); }
    std::uint16_t operator[](std::size_t n) const { return (*stored_)[stored_->size() - 1 - n]; }

private:
    const std::vector<std::uint16_t>* stored_;
};

class IdAllocator {
public:
    IdAllocator() { reset(); }

    // Every NPC and item id free, newest-freed order from the lowest; markers at the last ids.
    void reset();
    // No id free; the markers stay.
    void clear_free();
    // The ids and markers of a saved game's free chains in place of the queues, each id put on its
    // queue once (ids past the storable range are dropped). The queues' memory is reused.
    void restore(std::span<const std::uint16_t> items, std::span<const std::uint16_t> npcs,
                 std::uint16_t item_marker, std::uint16_t npc_marker);
    // Before a saved game's items go in: next_id and id_scan_limit back to 1 (as before any id was
    // given out) and each marker at the last id of its range, as reset() leaves them. The load then
    // names the ids it inserts to note_loaded, and replaces the queues with restore(), or with
    // clear_free() and free().
    void start_load();
    // As note_used for each of the ids, ascending; a marker on one of them becomes 0, as when the
    // id is claimed from a full queue.
    void note_loaded(std::span<const std::uint16_t> ascending_ids);

    // Puts the id at the front of its queue; the marker follows it when it marked the old front.
    // Id 0, runtime ids and ids already free are left alone.
    void free(std::uint16_t id);
    // Takes the id off its queue (from anywhere in it); a marker on it becomes 0.
    void claim(std::uint16_t id);
    // Takes free item ids off the front until one is not `in_use`; 0 when the queue runs out.
    template <typename InUse>
    std::uint16_t take_free_item_id(InUse in_use) {
        while (!free_item_ids_.empty()) {
            const std::uint16_t candidate = free_item_ids_.back();
            claim(candidate);
            if (!in_use(candidate)) return candidate;
        }
        return 0;
    }
    // Records that the id is in use: next_id passes it, id_scan_limit covers it.
    void note_used(std::uint16_t id);

    FreeIdQueue free_item_ids() const { return FreeIdQueue(free_item_ids_); }
    FreeIdQueue free_npc_ids() const { return FreeIdQueue(free_npc_ids_); }
    std::uint16_t free_item_marker() const { return free_item_marker_; }
    std::uint16_t free_npc_marker() const { return free_npc_marker_; }
    bool is_free(std::uint16_t id) const { return id < item_id::first_runtime && free_id_bits_.test(id); }
    std::size_t free_count() const { return free_id_bits_.count(); }
    std::uint16_t next_id() const { return next_id_; }  // wraps from 65535 to 0
    // One more than the highest id ever given out or inserted. Unlike next_id it never wraps, so
    // the walks over "every id in use" still see runtime ids after next_id has wrapped.
    std::uint32_t id_scan_limit() const { return id_scan_limit_; }

private:
    using Queue = std::vector<std::uint16_t>;  // back to front

    Queue& queue_of(std::uint16_t id);
    std::uint16_t& marker_of(std::uint16_t id);
    void put_markers_at_range_ends();
    void refill(Queue& queue, std::span<const std::uint16_t> ids);

    Queue free_item_ids_;
    Queue free_npc_ids_;
    std::uint16_t free_item_marker_ = 0;
    std::uint16_t free_npc_marker_ = 0;
    std::bitset<item_id::first_runtime> free_id_bits_;
    std::uint16_t next_id_ = 1;
    std::uint32_t id_scan_limit_ = 1;
};

}  // namespace halvrost
