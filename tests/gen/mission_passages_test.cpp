/*
 * Tests for the passage step. build_passages turns each connection into wall pieces and a door
 * with a Passage record. An unlocked door also gets a shape-17 item on the door's link. A locked
 * door instead gets a shape-797 reader and a Lock, numbered by card_number from
 * build->card_counter. place_keys then adds keys only for locks that have a key room.
 */
#include "gen/mission_passages.h"

#include <gtest/gtest.h>

#include <climits>

#include "gen/game_data.h"
#include "gen_fixtures.h"
#include "mission_fixtures.h"
#include "sample-data/generator_kit_data.h"

namespace halvrost::editor::gen {
namespace {

namespace kit = sample::kit_shape;
using testing::map_item;
using testing::MissionFixture;
using testing::open_piece;

// The door line's y and the door's centre x, shared by the fixture and the expected positions.
constexpr std::int32_t line = 2000, centre = 1500;

// Two rooms joined across a door line along x (the parent's side 0) over a 224-unit span; the
// second step locked when asked, in a mission without key room.
struct Passages : MissionFixture {
    // The span 1388..1612 is the centre ±112. card_counter starts at 5 so that the locked door's
    // card number is visible.
    explicit Passages(bool locked)
        : MissionFixture({open_piece(0, 0, 10, 10), open_piece(0, 0, 10, 10)},
                         {step_role::arrival, step_role::contact}) {
        steps[1].locked = locked;
        assignment.connections = {{.room_a = 0,
                                   .room_b = 1,
                                   .side = 0,
                                   .line = line,
                                   .door_centre = centre,
                                   .span_from = 1388,
                                   .span_to = 1612}};
        build->card_counter = 5;
        // A floor tile at height 8 under the door, and a shelf closing the span's first three cells.
        build->result.items = {map_item(kit::floor_a, 1600, 2063, 8), map_item(kit::shelf, 1420, 2010)};
    }

    // The fixture's own floor tile and shelf hold indices 0 and 1, so everything from index 2 on
    // was added by the code under test. The pointers go stale once result.items grows.
    std::vector<const MapItem*> added() const {
        std::vector<const MapItem*> items;
        for (std::size_t i = 2; i < build->result.items.size(); ++i) items.push_back(&build->result.items[i]);
        return items;
    }
};

// Shape, position and quality in one value, so whole item lists compare with ==.
struct Placed {
    std::uint16_t shape;
    Point3 at;
    std::uint16_t quality;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> placed(const std::vector<const MapItem*>& items) {
    std::vector<Placed> list;
    for (const MapItem* item : items) list.push_back({item->shape, {item->x, item->y, item->z}, item->quality});
    return list;
}

TEST(Passages, AnUnlockedDoorInItsGapWithTheTriggerEggThatOpensIt) {
    Passages f(false);
    build_passages(*f.build);
    const WallSet& walls = f.build->biome.walls;
    const auto items = f.added();
    // Two side-0 wall pieces come first, then the door and the shape-17 item. All but the last sit
    // 15 units past the line in y. The door and the shape-17 item take the floor tile's height of
    // 8.
    EXPECT_EQ(placed(items), (std::vector<Placed>{{walls[0][0].shape, {1451, line + 15, 0}, 0},
                                                  {walls[0][2].shape, {1611, line + 15, 0}, 0},
                                                  {169, {centre + 47, line + 15, 8}, 32},
                                                  {17, {centre - 1, line + 7, 8}, 10}}));
    // The shape-17 item's map byte holds 32, the door's quality, which is also recorded as door_a.
    EXPECT_EQ(items[3]->npc, 68);
    EXPECT_EQ(items[3]->map, 32);
    ASSERT_EQ(f.build->result.passages.size(), 1u);
    const Passage& p = f.build->result.passages[0];
    // A lock and lift of -1 mean that neither was made.
    EXPECT_EQ((std::array{p.room_a, p.room_b, std::int32_t{p.door_a}, p.lock, p.lift}), (std::array{0, 1, 32, -1, -1}));
    EXPECT_TRUE(f.build->result.locks.empty());
}

TEST(Passages, ALockedDoorGetsACardReaderAndALockWithoutKeyRoomGetsNoKey) {
    Passages f(true);
    build_passages(*f.build);
    place_keys(*f.build);
    const auto items = f.added();
    ASSERT_EQ(items.size(), 4u) << "two wall pieces, the door and the reader; no key";
    // Once the door is locked, its quality becomes card number 5. The reader carries 0x305, with
    // the card number in its low byte.
    EXPECT_EQ(placed({items[2], items[3]}),
              (std::vector<Placed>{{169, {centre + 47, line + 15, 8}, 5}, {797, {centre + 71, line + 31, 48}, 0x305}}));
    // The reader points at the door through its packed shape.
    EXPECT_EQ(items[3]->packed_shape(), 169);
    EXPECT_EQ(items[3]->map & 0x07, 0x07);
    ASSERT_EQ(f.build->result.locks.size(), 1u);
    const Lock& lock = f.build->result.locks[0];
    // The lock belongs to passage 0 and to room 1, the locked step's room. Its key_room is -1, so
    // place_keys adds no key and the key point stays zero.
    EXPECT_EQ((std::array{lock.kind, lock.passage, lock.room, lock.key_room}), (std::array{0, 0, 1, -1}));
    EXPECT_EQ(lock.number, 5);
    EXPECT_EQ((std::array{lock.door_shape, lock.key_shape, lock.device_shape}),
              (std::array<std::uint16_t, 3>{169, 273, 797}));
    EXPECT_EQ(lock.device, (Point3{centre + 71, line + 31, 48}));
    EXPECT_EQ(lock.key, (Point3{}));
    EXPECT_EQ(f.build->result.passages[0].lock, 0);
    // Each lock uses one card number and moves the counter on by one.
    EXPECT_EQ(f.build->card_counter, 6);
}

// The expected values fit ((counter − 1) mod 31) + 1 with a non-negative remainder, for example 32
// → 1, 0 → 31 and −31 → 31. The 64-bit counter lets INT32_MIN − 1 through, which gives 28.
TEST(CardNumber, RunsFrom1To31AndWrapsForAnyCounter) {
    const std::pair<std::int64_t, int> cases[] = {{1, 1},  {5, 5},   {31, 31},  {32, 1},
                                                  {0, 31}, {-30, 1}, {-31, 31}, {std::int64_t{INT32_MIN} - 1, 28}};
    for (const auto& [counter, card] : cases) EXPECT_EQ(card_number(counter), card) << counter;
}

}  // namespace
}  // namespace halvrost::editor::gen
