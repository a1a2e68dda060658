/*
 * Decides whether a level can be finished by alternating a breadth-first search from the start
 * room with a pass that opens every lock the latest search made usable, until a pass opens
 * nothing. closed_passages turns the per-lock opened flags into a per-passage mask that
 * reachable_rooms skips, and can_open reads the reached set of the last search. The opened flags
 * only grow, so the loop runs at most one round per lock plus a final one.
 */
#include "gen/room_graph.h"

#include <deque>

namespace halvrost::editor::gen {

namespace {

bool in_range(std::int32_t index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// An index outside the vector reads as unset, so a lock or room index past the end counts as not
// opened or not reached instead of being read out of bounds.
bool is_set(const BitSet& set, std::int32_t index) { return in_range(index, set.size()) && set[index]; }

constexpr std::int32_t no_lock = -1;

// Every passage with a lock that is not yet open; a lock index that names no lock never opens.
BitSet closed_passages(const Result& level, const std::vector<bool>& opened) {
    BitSet closed(level.passages.size());
    for (std::size_t p = 0; p < level.passages.size(); ++p) {
        const std::int32_t lock = level.passages[p].lock;
        // A lock of -1 leaves the passage always open; a lock index past the end of `opened`, such
        // as 7 with three locks, keeps the passage closed forever.
        closed[p] = lock != no_lock && !is_set(opened, lock);
    }
    return closed;
}

// A card or keypad door opens only from its approach side: the passage's room that is not the
// lock's room. A lock whose room is on neither side never opens.
bool can_open(const Result& level, const Lock& lock, const BitSet& reached) {
    if (!is_set(reached, lock.key_room)) return false;
    // Locks other than card and keypad doors open as soon as their key room is reached; their
    // passage and room are not consulted.
    if (lock.kind != lock_kind::card_door && lock.kind != lock_kind::keypad_door) return true;
    if (!in_range(lock.passage, level.passages.size())) return false;
    const Passage& passage = level.passages[lock.passage];
    // Example: a passage joins rooms 2 and 5 and the lock's room is 5, so the door opens only once
    // room 2, the approach side, is reached.
    if (lock.room == passage.room_a) return is_set(reached, passage.room_b);
    if (lock.room == passage.room_b) return is_set(reached, passage.room_a);
    return false;
}

}  // namespace

BitSet reachable_rooms(const Result& level, std::int32_t start_room, const BitSet& closed) {
    BitSet reached(level.rooms.size());
    // A start room outside the room count returns an all-false set, which later reports the exit
    // as unreached.
    if (!in_range(start_room, reached.size())) return reached;
    std::deque<std::int32_t> queue{start_room};
    reached[start_room] = true;
    while (!queue.empty()) {
        const std::int32_t room = queue.front();
        queue.pop_front();
        // Every dequeued room scans all passages, so a search costs rooms times passages; passages
        // beyond the mask's size count as open.
        for (std::size_t p = 0; p < level.passages.size(); ++p) {
            if (p < closed.size() && closed[p]) continue;
            const Passage& passage = level.passages[p];
            // -1 stays when the passage does not touch this room and is then rejected by in_range;
            // a passage from a room to itself finds that room already reached.
            std::int32_t other = -1;
            if (passage.room_a == room) other = passage.room_b;
            else if (passage.room_b == room) other = passage.room_a;
            if (!in_range(other, reached.size()) || reached[other]) continue;
            reached[other] = true;
            queue.push_back(other);
        }
    }
    return reached;
}

std::string check_room_graph(const Result& level, std::vector<std::int32_t>* order) {
    if (level.rooms.empty()) return "no room";
    std::vector<bool> opened(level.locks.size());
    BitSet reached;
    for (;;) {
        // The search restarts from the start room each round, because a newly opened lock can open
        // a passage anywhere in the level.
        reached = reachable_rooms(level, level.start_room, closed_passages(level, opened));
        bool any_opened = false;
        for (std::size_t l = 0; l < level.locks.size(); ++l) {
            // All locks usable in a round open against the same reached set, so within one round
            // `order` lists them by lock index.
            if (opened[l] || !can_open(level, level.locks[l], reached)) continue;
            opened[l] = true;
            any_opened = true;
            if (order != nullptr) order->push_back(static_cast<std::int32_t>(l));
        }
        if (!any_opened) break;
    }
    // The exit is checked before the sweep, so an unreached exit gets its own text even when other
    // rooms are also unreached.
    if (!is_set(reached, level.exit_room)) return "the exit room cannot be reached";
    for (std::size_t r = 0; r < reached.size(); ++r)
        if (!reached[r]) return "room " + std::to_string(r) + " cannot be reached";
    return "";
}

}  // namespace halvrost::editor::gen
