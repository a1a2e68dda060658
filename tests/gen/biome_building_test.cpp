// The building of biome levels on small layouts made by hand: corridors, lifts, lock parts, key
// cards, floors and the guards' link numbers.
#include "gen/biome_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "gen/biome_layout.h"
#include "gen/random_stream.h"
#include "support/biome_catalogue.h"

namespace halvrost::editor::gen {
namespace {

using testing::biome_catalogue;

// Draws taken between two states of one stream.
std::int32_t draws_between(std::uint64_t before, std::uint64_t after) {
    // Counts how many times the state must step by the constant to get from before to after,
    // taking each draw as one such step. States not on that path stop at the cap of 1'000'000
    // instead of looping on.
    std::int32_t draws = 0;
    for (; before != after && draws < 1'000'000; ++draws) before += 0x9E3779B97F4A7C15ull;
    return draws;
}

// Rooms in a row of cells from (0, 0), each spanning steps [a, a + w) of its cell along x and
// [0, 2) along y, joined in a chain.
Result row_of_rooms(const std::vector<std::pair<std::int32_t, std::int32_t>>& spans, std::vector<std::int32_t> z = {}) {
    Result level;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        Room room;
        room.cell_x = static_cast<std::int32_t>(i);
        // Each step is 256 units, so {1, 3} in cell 0 gives x0 = cell_origin(0) + 256 and x1 =
        // cell_origin(0) + 1024, which the tests below read as 2304 and 3072.
        room.x0 = cell_origin(room.cell_x) + 256 * spans[i].first;
        room.x1 = cell_origin(room.cell_x) + 256 * (spans[i].first + spans[i].second);
        room.y0 = cell_origin(0);
        // Every room is two steps deep along y, so cell_origin(0) + 256 is the middle line the
        // corridors run on.
        room.y1 = cell_origin(0) + 512;
        room.z = i < z.size() ? z[i] : 0;
        room.links = static_cast<std::int32_t>(i);
        level.rooms.push_back(room);
        // Passage i - 1 joins room i - 1 to room i, whose cell_x equals i.
        if (i > 0) level.passages.push_back({.room_a = static_cast<std::int32_t>(i - 1), .room_b = room.cell_x});
    }
    // The last room is the exit, so spans needs at least one entry.
    level.exit_room = static_cast<std::int32_t>(spans.size() - 1);
    return level;
}

void lock_passage(Result& level, std::int32_t passage, std::int32_t kind, std::int32_t key_room) {
    // The lock's index is taken before the push, so it equals the position the new lock gets; the
    // guarded room is the passage's room_b.
    level.passages[static_cast<std::size_t>(passage)].lock = static_cast<std::int32_t>(level.locks.size());
    level.locks.push_back({.kind = kind,
                           .passage = passage,
                           .room = level.passages[static_cast<std::size_t>(passage)].room_b,
                           .key_room = key_room});
}

void build(Result& level, const BiomeOptions& options = {.guards = 0}, std::int32_t biome = 0) {
    // A fixed seed, and no guards by default, keep every placement the tests compare the same from
    // run to run.
    std::uint64_t random = seed_random(1);
    const auto catalogue = biome_catalogue();
    BiomeBuilder(level, catalogue[static_cast<std::size_t>(biome)], random, options).build();
}

// Results keep the order in which the builder placed the items, which the tests rely on when they
// index them.
std::vector<MapItem> items_of(const Result& level, std::uint16_t shape) {
    std::vector<MapItem> found;
    std::copy_if(level.items.begin(), level.items.end(), std::back_inserter(found),
                 [&](const MapItem& item) { return item.shape == shape; });
    return found;
}

// Position and quality only; the defaulted equality lets whole lists of places compare at once.
struct At {
    std::int32_t x, y, z;
    std::uint16_t quality;
    bool operator==(const At&) const = default;
};
std::vector<At> places(const std::vector<MapItem>& items) {
    std::vector<At> out;
    for (const MapItem& item : items) out.push_back({item.x, item.y, item.z, item.quality});
    return out;
}

TEST(BiomeBuilding, ShortCorridorHasOneTileTwoWallsAndDoorsAtItsEnds) {
    Result level = row_of_rooms({{1, 3}, {0, 2}});  // facing edges 3072 and 3328
    build(level);
    const std::int32_t line = cell_origin(0) + 256;
    std::vector<MapItem> corridor;
    std::copy_if(level.items.begin(), level.items.end(), std::back_inserter(corridor),
                 [&](const MapItem& item) { return item.x > 3072 && item.x < 3328; });
    ASSERT_EQ(corridor.size(), 3u);
    // The floor tile comes first, then wall pieces 1504 with frames 0 and 1 at line + 15 and line
    // + 255.
    EXPECT_EQ(corridor[0].shape, 204);
    EXPECT_EQ(places(corridor),
              (std::vector<At>{{3327, line + 255, 0, 0}, {3327, line + 15, 0, 0}, {3327, line + 255, 0, 0}}));
    EXPECT_EQ((Piece{corridor[1].shape, corridor[1].frame}), (Piece{1504, 0}));
    EXPECT_EQ(corridor[1].y, line + 15);
    EXPECT_EQ((Piece{corridor[2].shape, corridor[2].frame}), (Piece{1504, 1}));
    EXPECT_EQ(corridor[2].y, line + 255);

    // A door of shape 70 stands just inside each end, 3071 in room 0 and 3343 in room 1, with
    // qualities 32 and 33, the numbers stored as door_a and door_b.
    EXPECT_EQ(places(items_of(level, 70)), (std::vector<At>{{3071, line + 175, 0, 32}, {3343, line + 175, 0, 33}}));
    const auto eggs = items_of(level, 17);
    ASSERT_EQ(eggs.size(), 2u);
    EXPECT_EQ((At{eggs[0].x, eggs[0].y, eggs[0].z, eggs[0].quality}), (At{3063, line + 127, 0, 10}));
    EXPECT_EQ(eggs[0].npc, 68);
    // The second egg's map carries the far door's number.
    EXPECT_EQ(eggs[1].map, 33);
    EXPECT_EQ(level.passages[0].door_a, 32);
    EXPECT_EQ(level.passages[0].door_b, 33);
}

// Ground room on the left, upper room on the right, 512 apart: the corridor climbs at c = a + 256.
TEST(BiomeBuilding, LiftSplitsTheCorridorAtItsShaft) {
    Result level = row_of_rooms({{0, 3}, {0, 2}}, {0, 96});  // a = 2816, b = 3328
    level.lifts.push_back({.passage = 0, .lower_room = 0, .upper_room = 1});
    // The lift and the passage refer to each other by index.
    level.passages[0].lift = 0;
    build(level);
    const std::int32_t line = cell_origin(0) + 256, c = 3072;
    std::vector<At> corridor_floors;
    for (const MapItem& item : items_of(level, 204))
        if (item.x > 2816 && item.x < 3328) corridor_floors.push_back({item.x, item.y, item.z, 0});
    // The corridor floor breaks at the shaft: the ground part ends at c - 1 on z 0, the upper part
    // at 3327 on z 96.
    EXPECT_EQ(corridor_floors, (std::vector<At>{{c - 1, line + 255, 0, 0}, {3327, line + 255, 96, 0}}));

    const Lift& lift = level.lifts[0];
    EXPECT_EQ(lift.number, 34);  // after the two door numbers
    // The shaft runs 128 along x, ending at c, and lies between 64 and 192 past the room's near
    // edge on y.
    EXPECT_EQ((std::array{lift.x0, lift.y0, lift.x1, lift.y1}), (std::array{c - 128, line + 64, c, line + 192}));
    EXPECT_EQ(lift.point, (Point3{c - 1, line + 191, 1}));
    EXPECT_EQ(lift.call_shape, 129);
    // Both call points sit 48 above their floor, so 48 on the ground and 96 + 48 = 144 upstairs,
    // one before the shaft and one past it.
    EXPECT_EQ(lift.lower_call, (Point3{c - 176 + 31, line + 31, 48}));
    EXPECT_EQ(lift.upper_call, (Point3{c + 48 + 31, line + 31, 144}));
    EXPECT_EQ(lift.lower_stand, (Point3{c - 144, line + 152, 0}));
    EXPECT_EQ(lift.upper_stand, (Point3{c + 63, line + 152, 96}));

    // Shape 303 marks the lift point and carries the lift number 34 as its quality.
    EXPECT_EQ(places(items_of(level, 303)), (std::vector<At>{{c - 1, line + 191, 1, 34}}));
    const auto top = items_of(level, 1229);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].z, 9);
    // The piece on top, shape 1229, refers back to 303 through its packed shape.
    EXPECT_EQ(top[0].packed_shape(), 303);
    EXPECT_EQ(top[0].map & 0x1F, 0x06);
    const auto calls = items_of(level, 129), lights = items_of(level, 1201);
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(lights.size(), 2u);
    // The upper light sits 32 above the upper call height of 144.
    EXPECT_EQ(lights[1].z, 144 + 32);
    EXPECT_EQ(lights[1].map & 0x1F, 0x0E);
    EXPECT_EQ(calls[0].quality, 34);

    // Railings upstairs: two runs of 128 + 16 along, one of 128 across the shaft's end, two of 32
    // across the landing.
    std::vector<std::uint16_t> railings;
    for (const MapItem& item : level.items)
        if (item.z == 96 && std::set<std::uint16_t>{139, 140, 141, 147, 145, 146, 112}.contains(item.shape))
            railings.push_back(item.shape);
    EXPECT_EQ(railings, (std::vector<std::uint16_t>{139, 147, 139, 147, 145, 112, 112}));
    // The upper room is walled on the ground storey too.
    const auto ground_walls = std::count_if(level.items.begin(), level.items.end(), [](const MapItem& item) {
        // Shapes 1500 to 1509 are counted as wall pieces here.
        return item.z == 0 && item.x >= 3328 && item.shape >= 1500 && item.shape < 1510;
    });
    EXPECT_GT(ground_walls, 0);
}

// Upper room above, ground room below, 512 apart: the corridor climbs at c = b - 256 and the
// shaft lies just below c, everything turned onto the y axis.
TEST(BiomeBuilding, ColumnLiftFromAnUpperRoom) {
    Result level;
    // Room 0 is the upper room at z 96 and ends at y 2816; room 1 starts at 3328, so c = 3328 -
    // 256 = 3072.
    level.rooms = {Room{.cell_x = 0, .cell_y = 0, .x0 = 2048, .y0 = 2048, .x1 = 2816, .y1 = 2816, .z = 96},
                   Room{.cell_x = 0, .cell_y = 1, .x0 = 2048, .y0 = 3328, .x1 = 2816, .y1 = 3840}};
    level.passages = {{.room_a = 0, .room_b = 1, .lift = 0}};
    level.lifts = {{.passage = 0, .lower_room = 1, .upper_room = 0}};
    build(level);
    const std::int32_t line = cell_origin(0) + 256, c = 3072;
    std::vector<At> corridor_floors;
    for (const MapItem& item : items_of(level, 204))
        if (item.y > 2816 && item.y < 3328) corridor_floors.push_back({item.x, item.y, item.z, 0});
    // Same split as the row lift with x and y swapped: the ground floor at y 3327, the upper floor
    // ending at c - 1.
    EXPECT_EQ(corridor_floors, (std::vector<At>{{line + 255, 3327, 0, 0}, {line + 255, c - 1, 96, 0}}));
    const Lift& lift = level.lifts[0];
    EXPECT_EQ((std::array{lift.x0, lift.y0, lift.x1, lift.y1}), (std::array{line + 64, c, line + 192, c + 128}));
    // The column lift uses call shape 128 where the row lift used 129; its call points lie 175
    // past c and 49 before it.
    EXPECT_EQ(lift.call_shape, 128);
    EXPECT_EQ(lift.lower_call, (Point3{line + 31, c + 175, 48}));
    EXPECT_EQ(lift.upper_call, (Point3{line + 31, c - 49, 144}));
    EXPECT_EQ(lift.lower_stand, (Point3{line + 152, c + 191, 0}));
    EXPECT_EQ(lift.upper_stand, (Point3{line + 152, c - 16, 96}));
    EXPECT_EQ(items_of(level, 128).size(), 2u);
}

TEST(BiomeBuilding, EachLockKindPlacesItsParts) {
    struct Case {
        std::int32_t kind;
        std::uint16_t door_shape, key_shape, device_shape;
        std::uint8_t number;
        Point3 key;
    };
    const std::int32_t line = cell_origin(0) + 256, y0 = cell_origin(0);
    // The card door takes the first card number 30; the other kinds take 33, the number after door
    // 32 at the open end.
    const Case cases[] = {
        {lock_kind::card_door, 70, 273, 797, 30, {2304 + 576, y0 + 384, 0}},
        {lock_kind::switch_wall, 809, 675, 0, 33, {2304 + 63, y0 + 31, 48}},
        {lock_kind::panel_door, 70, 161, 0, 33, {2304 + 63, y0 + 31, 48}},
        {lock_kind::keypad_door, 70, 258, 1099, 33, {2304 + 143 - 32, y0 + 111 - 48, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Result level = row_of_rooms({{1, 3}, {0, 2}});
        // The key stays in room 0, before the locked passage.
        lock_passage(level, 0, c.kind, 0);
        build(level, {.guards = 0, .first_card = 30});
        const Lock& lock = level.locks[0];
        EXPECT_EQ(lock.number, c.number);
        EXPECT_EQ(lock.door, (Point3{3343, line + 175, 0}));
        EXPECT_EQ(lock.door_shape, c.door_shape);
        EXPECT_EQ(lock.key_shape, c.key_shape);
        EXPECT_EQ(lock.device_shape, c.device_shape);
        EXPECT_EQ(lock.key, c.key);
        EXPECT_EQ(level.passages[0].door_b, 0);  // the guarded end has the lock's door instead
        // back() is used because for three kinds the open end also places shape 70, and the lock's
        // door comes last.
        EXPECT_EQ(places(items_of(level, c.door_shape)).back(), (At{3343, line + 175, 0, c.number}));
        const auto key = items_of(level, c.key_shape);
        ASSERT_EQ(key.size(), 1u);
        if (c.kind == lock_kind::switch_wall) {
            // The switch's quality is the lock number plus 256, and its packed shape names the
            // wall shape 809.
            EXPECT_EQ(key[0].quality, 33 + 256);
            EXPECT_EQ(key[0].packed_shape(), 809);
        }
        if (c.kind == lock_kind::keypad_door) {
            EXPECT_TRUE(lock.code == 10 || lock.code == 18 || lock.code == 19);
            // The keypad's quality packs the code above the lock number; code 18 gives 18 * 256 +
            // 33 = 4641.
            EXPECT_EQ(key[0].quality, lock.code * 256 + 33);
            EXPECT_EQ(lock.device, (Point3{3280, line + 31, 40}));
            EXPECT_EQ(places(items_of(level, 593)), (std::vector<At>{{3280, line + 31, 0, 33}}));
            EXPECT_EQ(lock.keypad_stand, (Point3{2304 + 143, y0 + 111, 0}));
        }
        if (c.device_shape != 0) {
            const auto device = items_of(level, c.device_shape);
            ASSERT_EQ(device.size(), 1u);
            // A device's quality is the lock number plus 768, its packed shape is the door shape
            // 70, and the low three bits of its map are all set.
            EXPECT_EQ(device[0].quality, c.number + 768);
            EXPECT_EQ(device[0].packed_shape(), 70);
            EXPECT_EQ(device[0].map & 0x07, 0x07);
        }
    }
}

// Room 0 (the key room) with room 1 to its right behind a keypad door and room 2 above it: the
// keypad's stand keeps 16 units clear of the doorway from room 2 on room 0's y0 side, or takes the
// first spot when the room ends before a clear one.
TEST(BiomeBuilding, StandKeepsClearOfTheDoorwayAndColumnDoorsTurn) {
    // Each pair gives room 0's x1 and the expected stand x: the wide room gets 2607, and the
    // narrow one gets 2447 = 2304 + 143, the first spot, as in the keypad case above.
    for (const auto& [x1, stand_x] : {std::pair{3072, 2607}, std::pair{2560, 2447}}) {
        Result level;
        const auto room = [](std::int32_t cx, std::int32_t cy, std::int32_t x0, std::int32_t x1, std::int32_t links) {
            return Room{.cell_x = cx,
                        .cell_y = cy,
                        .x0 = x0,
                        .y0 = cell_origin(cy),
                        .x1 = x1,
                        .y1 = cell_origin(cy) + 512,
                        .links = links};
        };
        // Rooms 0 and 1 share cell row 1, whose origin is 3328; room 2 sits in row 0 above room 0.
        level.rooms = {room(0, 1, 2304, x1, 0), room(1, 1, 3328, 3840, 1), room(0, 0, 2304, 3072, 1)};
        // Passage 1 runs along y from room 2 down to room 0, so it takes column doors.
        level.passages = {{.room_a = 0, .room_b = 1}, {.room_a = 2, .room_b = 0}};
        level.exit_room = 1;
        lock_passage(level, 0, lock_kind::keypad_door, 0);
        build(level);
        EXPECT_EQ(level.locks[0].keypad_stand, (Point3{stand_x, 3328 + 111, 0})) << x1;
        EXPECT_EQ(level.locks[0].number, 35);  // after the doors 32 (row) and 33, 34 (column)
        // Column doors are shape 169 rather than 70, at y 2559 just inside room 2 and at 3343 just
        // inside room 0.
        EXPECT_EQ(places(items_of(level, 169)), (std::vector<At>{{2479, 2559, 0, 33}, {2479, 3343, 0, 34}}));
        const auto eggs = items_of(level, 17);
        ASSERT_EQ(eggs.size(), 3u);
        EXPECT_EQ((At{eggs[1].x, eggs[1].y, eggs[1].z, eggs[1].quality}), (At{2431, 2551, 0, 10}));
    }
}

// Card numbers run 1 to 31 whatever the first card; cards sharing a key room stand 48 apart.
TEST(BiomeBuilding, CardNumbersWrapAndCardsLineUp) {
    const struct {
        std::int32_t first_card;
        std::vector<std::uint8_t> numbers;
    } cases[] = {{30, {30, 31, 1}}, {1, {1, 2, 3}}, {0, {31, 1, 2}}, {-40, {22, 23, 24}}, {2147483647, {1, 2, 3}}};
    for (const auto& c : cases) {
        Result level = row_of_rooms({{1, 3}, {0, 2}, {0, 2}, {0, 2}});
        // All three passages are locked with their keys in room 0, so the three cards share one
        // key room.
        for (std::int32_t p = 0; p < 3; ++p) lock_passage(level, p, lock_kind::card_door, 0);
        build(level, {.guards = 0, .first_card = c.first_card});
        std::vector<std::uint8_t> numbers;
        std::vector<std::int32_t> card_x;
        for (const Lock& lock : level.locks) {
            numbers.push_back(lock.number);
            card_x.push_back(lock.key[0]);
        }
        EXPECT_EQ(numbers, c.numbers) << c.first_card;
        // The first card stands at x 2880, and each next one stands 48 lower.
        EXPECT_EQ(card_x, (std::vector<std::int32_t>{2880, 2832, 2784}));
    }
}

TEST(BiomeBuilding, FloorsDrawOnlyAmongSeveralPieces) {
    const auto catalogue = biome_catalogue();
    for (std::size_t b = 0; b < catalogue.size(); ++b) {
        Result level;
        std::uint64_t random = seed_random(3);
        // fill_floor is called directly on an empty level with default options.
        BiomeBuilder builder(level, catalogue[b], random, {});
        std::set<std::uint8_t> frames;
        for (int call = 0; call < 40; ++call) {
            const std::uint64_t before = random;
            builder.fill_floor(0, 0, 512, 256, 0);
            // Biome 0 takes no draw and keeps frame 0; every other biome draws exactly once per
            // fill.
            EXPECT_EQ(draws_between(before, random), b == 0 ? 0 : 1);
            frames.insert(level.items.back().frame);
            // One draw per call means the last two tiles of a 512 by 256 fill share their frame.
            EXPECT_EQ(level.items.back().frame, level.items[level.items.size() - 2].frame);
        }
        // Only the first three floor pieces of the biome are used.
        EXPECT_EQ(frames, (b == 0 ? std::set<std::uint8_t>{0} : std::set<std::uint8_t>{0, 1, 2}));
    }
}

// With 105 passages' doors numbered before them the guards run out of link numbers at 250.
TEST(BiomeBuilding, GuardLinksStopAt250) {
    Result level = row_of_rooms({{0, 3}, {0, 3}, {0, 3}, {0, 3}});
    // The 102 extra passages between rooms 0 and 1 make 105 in all, each taking two door numbers.
    for (int extra = 0; extra < 102; ++extra) level.passages.push_back({.room_a = 0, .room_b = 1});
    // Rooms are made three steps deep here instead of two.
    for (Room& room : level.rooms) room.y1 = room.y0 + 768;
    build(level, {.guards = 1});
    ASSERT_FALSE(level.guards.empty());
    // Door numbers start at 32, so 32 + 2 * 105 = 242 leaves 250 - 242 = 8 link numbers for
    // guards.
    EXPECT_LE(level.guards.size(), 250u - (32 + 2 * 105));
    for (const Guard& guard : level.guards) EXPECT_LT(guard.link, 250);
}

TEST(BiomeBuilding, ExitEggLeadsOnOnlyToAMap) {
    // Only a positive next map adds a second egg of shape 404.
    for (std::int32_t next_map : {0, -3, 12}) {
        Result level = row_of_rooms({{1, 3}, {0, 2}});
        build(level, {.guards = 0, .next_map = next_map, .arrival_egg = 0x1FF});
        const auto eggs = items_of(level, 404);
        ASSERT_EQ(eggs.size(), next_map > 0 ? 2u : 1u);
        // The first egg stands at the middle of room 0 along x and on its middle line, with
        // quality 30.
        EXPECT_EQ(places({eggs[0]}), (std::vector<At>{{(2304 + 3072) / 2, 2048 + 256, 0, 30}}));
        EXPECT_EQ(eggs[0].frame, 1);
        EXPECT_EQ(places(items_of(level, 475)), (std::vector<At>{{3584 + 56, 2304 + 56, 0, 0}}));
        if (next_map <= 0) continue;
        // Its quality is arrival_egg 0x1FF plus 0x100, and its map is the next map.
        EXPECT_EQ(places({eggs[1]}), (std::vector<At>{{3584, 2304, 0, 0x2FF}}));
        EXPECT_EQ(eggs[1].npc, 34);
        EXPECT_EQ(eggs[1].map, 12);
    }
}

// The lock order is shuffled even when no lock is kept; loops are dropped only to make a lock.
TEST(BiomeLocks, DrawsAndDroppedLoops) {
    // A chain of four rooms has three bridges.
    Result chain = row_of_rooms({{0, 2}, {0, 2}, {0, 2}, {0, 2}});
    std::uint64_t random = seed_random(8);
    std::uint64_t before = random;
    // With zero locks the bridges are still shuffled, so the stream moves on by two draws.
    place_biome_locks(chain, random, 0);
    EXPECT_EQ(draws_between(before, random), 2);  // three bridges: draws of 3 and 2
    EXPECT_TRUE(chain.locks.empty());

    // A ring of four rooms has no bridge.
    Result ring = row_of_rooms({{0, 2}, {0, 2}});
    // Copies of rooms 1 and 0, moved down one cell row, become rooms 2 and 3 beneath them.
    Room third = ring.rooms[1], fourth = ring.rooms[0];
    third.cell_y = fourth.cell_y = 1;
    ring.rooms.push_back(third);
    ring.rooms.push_back(fourth);
    ring.passages.push_back({.room_a = 1, .room_b = 2});
    ring.passages.push_back({.room_a = 2, .room_b = 3});
    ring.passages.push_back({.room_a = 3, .room_b = 0});
    ring.exit_room = 2;
    // The copy lets the same ring be run once with no lock and once with one.
    Result kept = ring;
    before = random;
    place_biome_locks(kept, random, 0);
    // With no bridge there is nothing to shuffle, so no draw is taken.
    EXPECT_EQ(draws_between(before, random), 0);
    EXPECT_EQ(kept.passages.size(), 4u);
    place_biome_locks(ring, random, 1);
    // Making the one lock drops one of the ring's four passages.
    EXPECT_EQ(ring.passages.size(), 3u);
    ASSERT_EQ(ring.locks.size(), 1u);
    // After the drop, the locked passage still points at lock 0.
    EXPECT_EQ(ring.passages[static_cast<std::size_t>(ring.locks[0].passage)].lock, 0);
}

}  // namespace
}  // namespace halvrost::editor::gen
