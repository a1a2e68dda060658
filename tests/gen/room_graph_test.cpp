/*
 * Checks check_room_graph, which returns an empty string or the first problem text for a Result's
 * rooms, passages and locks, and can report the order in which it opens locks. Each GraphCase row
 * is turned into a Result by level_of and checked twice, once with the order pointer and once
 * without. The checks cover keys hidden behind their own door, lock chains, which approach side
 * each lock kind opens from, indices that name nothing, and a start room out of range. A second
 * test covers reachable_rooms with some passages closed.
 */
#include "gen/room_graph.h"

#include <gtest/gtest.h>

namespace halvrost::editor::gen {
namespace {

using lock_kind::card_door, lock_kind::keypad_door, lock_kind::panel_door, lock_kind::switch_wall;

// One table row: the expected problem text and the expected list of lock indices, in the order
// they open, for a level of `rooms` empty rooms.
struct GraphCase {
    const char* name = "";
    std::size_t rooms = 0;
    std::vector<Passage> passages = {};
    std::vector<Lock> locks = {};
    std::int32_t start = 0, exit = 0;
    std::string problem = "";
    std::vector<std::int32_t> order = {};
};

// open leaves the lock at the Passage default, while locked names the index of the lock that bars
// the passage.
Passage open(std::int32_t a, std::int32_t b) { return {.room_a = a, .room_b = b}; }
Passage locked(std::int32_t a, std::int32_t b, std::int32_t lock) { return {.room_a = a, .room_b = b, .lock = lock}; }
// The lock names the passage it bars, the room it belongs to and the room that holds its key; the
// table shows that which side it opens from depends on the kind.
Lock lock(std::int32_t kind, std::int32_t passage, std::int32_t room, std::int32_t key_room) {
    return {.kind = kind, .passage = passage, .room = room, .key_room = key_room};
}

Result level_of(const GraphCase& c) {
    Result level;
    level.rooms.resize(c.rooms);
    level.passages = c.passages;
    level.locks = c.locks;
    level.start_room = c.start;
    level.exit_room = c.exit;
    return level;
}

TEST(RoomGraph, CheckTable) {
    const GraphCase cases[] = {
        {.name = "no rooms", .rooms = 0, .problem = "no room"},
        {.name = "one room", .rooms = 1, .problem = ""},
        {.name = "a card door keyed behind itself", .rooms = 2, .passages = {locked(0, 1, 0)},
         .locks = {lock(card_door, 0, 1, 1)}, .exit = 1, .problem = "the exit room cannot be reached"},
        {.name = "a two-lock chain opens first, second", .rooms = 3,
         .passages = {locked(1, 2, 1), locked(0, 1, 0)},
         .locks = {lock(card_door, 1, 1, 0), lock(panel_door, 0, 2, 1)}, .exit = 2, .problem = "", .order = {0, 1}},
        {.name = "a room without passages", .rooms = 3, .passages = {open(0, 1)}, .exit = 1,
         .problem = "room 2 cannot be reached"},
        {.name = "a keypad door without its approach side stays closed", .rooms = 4,
         .passages = {open(0, 1), locked(2, 3, 0)}, .locks = {lock(keypad_door, 1, 3, 1)}, .exit = 1,
         .problem = "room 2 cannot be reached"},
        {.name = "a switch opens from either side", .rooms = 4, .passages = {open(0, 1), locked(2, 3, 0)},
         .locks = {lock(switch_wall, 1, 3, 1)}, .exit = 1, .problem = "room 2 cannot be reached", .order = {0}},
        {.name = "a keypad door opens from its approach side", .rooms = 3, .passages = {open(0, 1), locked(1, 2, 0)},
         .locks = {lock(keypad_door, 1, 2, 0)}, .exit = 2, .problem = "", .order = {0}},
        {.name = "approached from its own room it stays shut", .rooms = 3, .passages = {open(0, 1), locked(1, 2, 0)},
         .locks = {lock(card_door, 1, 1, 0)}, .exit = 2, .problem = "the exit room cannot be reached"},
        {.name = "a lock whose room is on neither side never opens", .rooms = 2, .passages = {locked(0, 1, 0)},
         .locks = {lock(card_door, 0, 5, 0)}, .exit = 1, .problem = "the exit room cannot be reached"},
        {.name = "the exit is checked before the other rooms", .rooms = 3, .passages = {open(0, 1)}, .exit = 2,
         .problem = "the exit room cannot be reached"},
        {.name = "indices that name nothing", .rooms = 2,
         .passages = {locked(0, 1, 7), open(0, -1), open(0, 42), locked(0, 1, 0), locked(0, 1, 1)},
         .locks = {lock(switch_wall, 3, 1, -1), lock(card_door, 99, 1, 0)}, .exit = 1,
         .problem = "the exit room cannot be reached"},
        {.name = "a start room that is no room", .rooms = 2, .passages = {open(0, 1)}, .start = 5, .exit = 0,
         .problem = "the exit room cannot be reached"},
    };
    for (const auto& c : cases) {
        // order starts empty, so every case where nothing opens expects an empty list.
        std::vector<std::int32_t> order;
        EXPECT_EQ(check_room_graph(level_of(c), &order), c.problem) << c.name;
        EXPECT_EQ(order, c.order) << c.name;
        // Called without the pointer, the check must still return the same text.
        EXPECT_EQ(check_room_graph(level_of(c)), c.problem) << c.name;
    }
}

TEST(RoomGraph, ReachableRoomsSkipsClosedPassages) {
    Result level;
    level.rooms.resize(5);
    // Passage 3 links room 4 only to itself, so room 4 is never reached from the others.
    level.passages = {open(0, 1), open(1, 2), open(2, 3), open(4, 4)};
    EXPECT_EQ(reachable_rooms(level, 0, {}), (BitSet{true, true, true, true, false}));
    // A true entry closes the passage at that index: here passage 1 is closed, which stops the
    // walk at room 1. Passages past the mask's end stay open.
    EXPECT_EQ(reachable_rooms(level, 0, {false, true}), (BitSet{true, true, false, false, false}));
    // Starting at room 3 with passage 0 closed reaches rooms 1..3, because the walk follows
    // passages in either direction.
    EXPECT_EQ(reachable_rooms(level, 3, {true}), (BitSet{false, true, true, true, false}));
    EXPECT_EQ(reachable_rooms(level, 4, {}), (BitSet{false, false, false, false, true}));
    // A start of -1 reaches nothing, and the result still has one entry per room.
    EXPECT_EQ(reachable_rooms(level, -1, {}), BitSet(5));
}

}  // namespace
}  // namespace halvrost::editor::gen
