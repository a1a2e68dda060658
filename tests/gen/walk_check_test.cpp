/*
 * Checks check_walkable, which walks a level's floor grid and returns the first problem text,
 * optionally setting a choice index for the room or key room that failed. two_rooms builds a 64 x
 * 16-cell floor from 4 x 4 tiles, split by a post wall at column 32 with a door on rows 5..10.
 * Each case changes one thing before both forms of the call. Further tests cover point_cell,
 * WalkGrid::find_start_cell and room_target.
 */
#include "gen/walk_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "gen/game_data.h"
#include "gen_fixtures.h"

namespace halvrost::editor::gen {
namespace {

constexpr std::uint16_t tile_4x4 = 1;   // 4 x 4 x 0 solid
constexpr std::uint16_t post_1x1 = 2;   // 1 x 1 x 12 solid
constexpr std::uint16_t door_1x6 = 70;  // a passage shape, 1 x 6 x 12
constexpr std::uint16_t unknown_shape = 5000;
// Column 32 starts at 512, so its last unit is 32 * 16 + 15.
constexpr std::int32_t far_edge_x = 527;  // the far edge of column 32

GameData walk_data() {
    GameData data;
    // 80 entries cover the door shape 70; unknown_shape lies past them and has no type flags.
    data.type_flags.resize(80);
    data.type_flags[tile_4x4] = testing::shape_info(4, 4, 0);
    data.type_flags[post_1x1] = testing::shape_info(1, 1, 12);
    data.type_flags[door_1x6] = testing::shape_info(1, 6, 12);
    return data;
}

void add_posts(Result& level, std::int32_t first_row, std::int32_t last_row) {
    // One post goes on each row of column 32, at the row's far corner.
    for (std::int32_t r = first_row; r <= last_row; ++r)
        level.items.push_back(testing::map_item(post_1x1, far_edge_x, 16 * r + 15));
}

// A floor of 64 x 16 cells split by a wall along column 32, with a door in rows 5 to 10: room 0 on
// the left with the start, room 1 and the exit on the right.
Result two_rooms() {
    Result level;
    // The tiles are 64 units apart with far corners from 63, which gives 16 tiles across and 4
    // down: cells 0..63 by 0..15.
    for (std::int32_t y = 63; y < 256; y += 64)
        for (std::int32_t x = 63; x < 1024; x += 64) level.items.push_back(testing::map_item(tile_4x4, x, y));
    add_posts(level, 0, 4);
    add_posts(level, 11, 15);
    // The door's far corner is at y 175, the end of row 10; being 6 cells tall, it covers rows
    // 5..10.
    level.items.push_back(testing::map_item(door_1x6, far_edge_x, 175));
    level.rooms.resize(2);
    level.rooms[0] = {.x0 = 0, .y0 = 0, .x1 = 511, .y1 = 255};
    level.rooms[1] = {.x0 = 528, .y0 = 0, .x1 = 1023, .y1 = 255, .target = {800, 128, 0}};
    level.start = {200, 128, 0};
    level.exit = {900, 128, 0};
    return level;
}

Lock door_lock(std::uint16_t shape) {
    // The door point is the door item's own position, and the key lies next to the start in room
    // 0.
    return {.room = 1, .key_room = 0, .door_shape = shape, .door = {far_edge_x, 175, 0}, .key = {200, 128, 0}};
}

void remove_door(Result& level) {
    // The door is the last item pushed, so pop_back removes it; posts on rows 5..10 then close the
    // wall.
    level.items.pop_back();
    add_posts(level, 5, 10);
}

TEST(WalkCheck, ProblemsAndChoices) {
    // The -7 sentinel shows that a case leaves the choice unset.
    constexpr std::int32_t untouched = -7;
    const Point3 far_away{5000, 128, 0};
    struct Case {
        const char* what;
        std::function<void(Result&)> change;
        std::string problem;
        std::int32_t choice;
    } cases[] = {
        {"passes", [](Result&) {}, "", untouched},
        {"no room", [](Result& l) { l.rooms.clear(); }, "no room", untouched},
        {"start off the floor",
         [](Result& l) {
             l.start = {2000, 2000, 0};
         },
         "the start stands on no open floor", untouched},
        {"room behind a wall", remove_door, "room 1 cannot be walked to", 1},
        {"one room skips the room loop",
         [](Result& l) {
             remove_door(l);
             l.rooms.pop_back();
             l.exit = {300, 128, 0};
         },
         "", untouched},
        {"exit", [&](Result& l) { l.exit = far_away; }, "the exit cannot be walked to", untouched},
        {"key",
         [&](Result& l) {
             // For a key, the choice is the lock's key_room (2 here), not its room.
             l.locks.push_back({.room = 1, .key_room = 2, .door_shape = unknown_shape, .key = far_away});
         },
         "the key of room 1 cannot be walked to", 2},
        {"key three cells past the reach",
         [](Result& l) {
             l.locks.push_back({.room = 1, .door_shape = unknown_shape, .key = {24 + 16 * 64, 128, 0}});
         },
         "", untouched},
        {"key four cells past the reach",
         [](Result& l) {
             // The key one cell further than the case above is out of reach.
             l.locks.push_back({.room = 1, .key_room = 3, .door_shape = unknown_shape, .key = {24 + 16 * 65, 128, 0}});
         },
         "the key of room 1 cannot be walked to", 3},
        {"gun panel", [&](Result& l) { l.gun_panels.push_back({.room = 1, .panel = far_away}); },
         "the gun panel of room 1 cannot be walked to", 1},
        {"steam valve", [&](Result& l) { l.steam_valves.push_back({.room = 1, .valve = far_away}); },
         "the steam valve of room 1 cannot be walked to", 1},
        {"a closed door cuts the room off", [](Result& l) { l.locks.push_back(door_lock(door_1x6)); }, "", untouched},
        {"a second way round the door",
         [](Result& l) {
             // The items end with the 5 posts of rows 11..15 and then the door, so this range
             // removes those posts and keeps the door.
             l.items.erase(l.items.end() - 6, l.items.end() - 1);  // the posts of rows 11-15
             l.locks.push_back(door_lock(door_1x6));
         },
         "room 1 can be walked to round its card door", 1},
        {"a door shape past the shape count is skipped",
         [](Result& l) {
             l.items.erase(l.items.end() - 6, l.items.end() - 1);
             // A door shape with no type flags is left out, so the open gap raises no problem.
             l.locks.push_back(door_lock(unknown_shape));
         },
         "", untouched},
    };
    const GameData data = walk_data();
    for (const auto& c : cases) {
        Result level = two_rooms();
        c.change(level);
        std::int32_t choice = untouched;
        EXPECT_EQ(check_walkable(level, data, &choice), c.problem) << c.what;
        EXPECT_EQ(choice, c.choice) << c.what;
        // Without the pointer, the check returns the same text.
        EXPECT_EQ(check_walkable(level, data), c.problem) << c.what;
    }
}

TEST(WalkCheck, StartCellAndPointCells) {
    EXPECT_EQ(point_cell({10, 10, 0}), (Cell{0, 0}));
    // Negative coordinates and the extreme int32 values still give the cells listed here.
    EXPECT_EQ(point_cell({-10, 40, 0}), (Cell{-2, 1}));
    EXPECT_EQ(point_cell({INT32_MIN, INT32_MAX, 0}), (Cell{-134217729, 134217726}));
    const Result level = two_rooms();
    // The grid comes from the level's items at height 0.
    const WalkGrid grid(map_grids(level.items, walk_data(), 0));
    EXPECT_EQ(grid.find_start_cell({200, 128, 0}), (Cell{11, 6}));
    EXPECT_EQ(grid.find_start_cell({24, 24, 0}), (Cell{1, 1}));  // row and column 0 are never standable
    EXPECT_EQ(grid.find_start_cell({24 + 16 * 31, 24 + 16 * 2, 0}), (Cell{29, 1}));  // two cells away
    // A point beyond the floor's columns finds no standable cell.
    EXPECT_EQ(grid.find_start_cell({24 + 16 * 68, 128, 0}), std::nullopt);
}

TEST(WalkCheck, RoomTargets) {
    Result level;
    level.rooms = {
        {.cell_x = 1, .cell_y = 1, .x0 = 1300, .y0 = 1300, .x1 = 2500, .y1 = 2500, .z = 8, .links = 0},
        {.cell_x = 2, .cell_y = 1, .x0 = 2600, .y0 = 1300, .x1 = 3800, .y1 = 2500, .z = 8, .links = 1},
        {.cell_x = 1, .cell_y = 2, .x0 = 1300, .y0 = 2600, .x1 = 2500, .y1 = 3800, .z = 16, .links = 1},
        {.x0 = 100, .y0 = 200, .x1 = 301, .y1 = 401, .z = 24, .links = 2, .target = {0, 5, 5}},
        {.z = 4, .target = {7, 8, 9}},
    };
    // Passage 0 leads nowhere (room_b -1). The other passages link rooms 0-1, 2-0 and 1-3.
    level.passages = {{.room_a = 3, .room_b = -1},
                      {.room_a = 0, .room_b = 1},
                      {.room_a = 2, .room_b = 0},
                      {.room_a = 1, .room_b = 3}};
    EXPECT_EQ(room_target(level, 1), (Point3{2600 + 143, 1280 + 2456, 8}));
    EXPECT_EQ(room_target(level, 2), (Point3{1280 + 2456, 2600 + 143, 16}));
    // Rooms 1 and 2 both have more links than room 0, so no neighbour becomes its parent and the
    // target is the middle: (1300 + 2500) / 2 = 1900.
    EXPECT_EQ(room_target(level, 0), (Point3{1900, 1900, 8}));  // no room with fewer links
    // A room with no passages returns its preset target, z included.
    EXPECT_EQ(room_target(level, 4), (Point3{7, 8, 9}));
    // Room 3's parent is room 1, one layout cell to its right and below: the far edges.
    level.rooms[3].cell_x = 1;
    level.rooms[3].cell_y = 1;
    EXPECT_EQ(room_target(level, 3), (Point3{301 - 96, 1280 + 2456, 24}));
    level.rooms[3].cell_y = 0;
    EXPECT_EQ(room_target(level, 3), (Point3{1280 + 2456, 401 - 96, 24}));
    level.passages.pop_back();
    // Once passage 1-3 is gone, room 3 has no parent. The target falls back to the middle rounded
    // down: (100 + 301) / 2 = 200 and (200 + 401) / 2 = 300, at the room's z. The preset target is
    // not used here.
    EXPECT_EQ(room_target(level, 3), (Point3{200, 300, 24}));
}

}  // namespace
}  // namespace halvrost::editor::gen
