// Whole mission levels built from the generator kit's source map, one seed per template.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "gen/build_mission.h"
#include "gen/map_items.h"
#include "gen/room_graph.h"
#include "gen/walk_check.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen {
namespace {

// Passed as next_map; the exit teleporter's map must equal it.
constexpr std::int32_t next_map = 9;
// Feeds the exit teleporter's quality, which is checked as 0x100 plus this egg.
constexpr std::uint8_t arrival_egg = 3;

struct Built {
    std::vector<MissionStep> steps;
    Result result;
};

// mission_template chooses the steps and a name from the seed. The occupancy filled by
// build_mission is not examined.
Built build(const GameData& data, std::uint32_t seed, std::int32_t to_map = next_map, std::int32_t first_card = 1) {
    std::vector<std::uint8_t> occupancy;
    std::string name;
    Built built{mission_template(seed, &name), {}};
    const MissionOptions options{.seed = seed,
                                 .source_map = 1,
                                 .next_map = to_map,
                                 .arrival_egg = arrival_egg,
                                 .first_card = first_card,
                                 .name = name};
    built.result = build_mission(data, built.steps, options, {}, occupancy);
    return built;
}

const GameData& kit_data() {
    // Built once and shared by every test in this file.
    static const GameData data = testing::kit_game_data_with_biomes();
    return data;
}

Point3 position(const MapItem& item) { return {item.x, item.y, item.z}; }

// Matches the shape and the exact position, so an item one unit off is not found.
std::vector<const MapItem*> items_at(const Result& result, std::uint16_t shape, const Point3& at) {
    std::vector<const MapItem*> found;
    for (const MapItem& item : result.items)
        if (item.shape == shape && position(item) == at) found.push_back(&item);
    return found;
}

// Bounds are inclusive on both axes, and z is not checked.
bool inside(const Room& room, const Point3& at) {
    return room.x0 <= at[0] && at[0] <= room.x1 && room.y0 <= at[1] && at[1] <= room.y1;
}

// For each lock, checks for a card door and a reader of shape 797 or 798. The reader's quality
// must be 0x300 plus the lock number, and its packed shape must name the door. The door must carry
// the lock number, and a key of shape 273 with that number must lie inside the key room. The
// lock's passage must lead into the lock's room.
void expect_locks_with_readers_and_keys(const Built& built) {
    const Result& r = built.result;
    for (const Lock& lock : r.locks) {
        EXPECT_EQ(lock.kind, lock_kind::card_door);
        EXPECT_TRUE(lock.device_shape == 797 || lock.device_shape == 798);
        const auto readers = items_at(r, lock.device_shape, lock.device);
        ASSERT_EQ(readers.size(), 1u);
        EXPECT_EQ(readers[0]->quality, 0x300 + lock.number);
        EXPECT_EQ(readers[0]->packed_shape(), lock.door_shape);
        const auto doors = items_at(r, lock.door_shape, lock.door);
        ASSERT_EQ(doors.size(), 1u);
        EXPECT_EQ(doors[0]->quality, lock.number);
        EXPECT_EQ(lock.key_shape, 273);
        const auto keys = items_at(r, 273, lock.key);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0]->quality, lock.number);
        ASSERT_GE(lock.key_room, 0);
        EXPECT_TRUE(inside(r.rooms[static_cast<std::size_t>(lock.key_room)], lock.key));
        EXPECT_EQ(r.passages[static_cast<std::size_t>(lock.passage)].room_b, lock.room);
    }
}

// Each unlocked passage's door carries its link and stands in a 96-unit gap of its wall, with the
// trigger egg that opens it.
void expect_doors_with_triggers(const Built& built) {
    const Result& r = built.result;
    for (std::size_t p = 0; p < r.passages.size(); ++p) {
        const Passage& passage = r.passages[p];
        // Passage p must lead into room p+1.
        EXPECT_EQ(passage.room_b, static_cast<std::int32_t>(p + 1));
        if (passage.lock >= 0) continue;
        const auto door = std::find_if(r.items.begin(), r.items.end(), [&](const MapItem& item) {
            return (item.shape == 169 || item.shape == 70) && item.quality == passage.door_a;
        });
        ASSERT_NE(door, r.items.end()) << "passage " << p;
        const bool along_x = door->shape == 169;
        // Derives the gap from the door. For a door along x at (1000, 2015), the centre is 953 and
        // the wall line is 2000, so the egg must be at (952, 2007).
        const std::int32_t centre = (along_x ? door->x : door->y) - 47, line = (along_x ? door->y : door->x) - 15;
        const Point3 egg_at = along_x ? Point3{centre - 1, line + 7, door->z} : Point3{line + 7, centre - 1, door->z};
        const auto eggs = items_at(r, 17, egg_at);
        ASSERT_EQ(eggs.size(), 1u) << "passage " << p;
        EXPECT_EQ(eggs[0]->quality, 10);
        EXPECT_EQ(eggs[0]->npc, 68);
        EXPECT_EQ(eggs[0]->map, passage.door_a);
        for (const MapItem& item : r.items) {
            const auto* info = kit_data().info(item.shape);
            const auto wall = info ? wall_kind(*info) : std::nullopt;
            // Only walls of the door's orientation that lie on its line are considered.
            if (!wall || (along_x ? item.y : item.x) != line + 15 || wall->orientation != (along_x ? 0 : 1)) continue;
            const std::int32_t far = along_x ? item.x : item.y;
            // Size 0 is 16 units; otherwise the length is 16 shifted left by the size, so size 2
            // is 64.
            const std::int32_t length = wall->size == 0 ? 16 : 16 << wall->size;
            // A wall's span runs from far - length + 1 to far. It must end before centre - 48 or
            // start at centre + 48 or later, leaving the 96 units from centre - 48 to centre + 47
            // clear.
            EXPECT_TRUE(far < centre - 48 || far - length + 1 >= centre + 48) << "a wall in the door gap";
        }
    }
}

void expect_start_and_exit(const Built& built, std::int32_t to_map) {
    const Result& r = built.result;
    const auto arrival = items_at(r, 404, r.start);
    ASSERT_FALSE(arrival.empty());
    EXPECT_EQ(arrival[0]->frame, 1);
    EXPECT_EQ(arrival[0]->quality, 30);
    // An item of shape 475 must stand 56 units past the exit on both x and y, at z 0.
    EXPECT_EQ(items_at(r, 475, {r.exit[0] + 56, r.exit[1] + 56, 0}).size(), 1u);
    const auto teleporters = items_at(r, 404, r.exit);
    // Without a next map, no teleporter of frame 0 may appear anywhere in the level.
    if (to_map <= 0) {
        EXPECT_TRUE(std::none_of(r.items.begin(), r.items.end(),
                                 [](const MapItem& item) { return item.shape == 404 && item.frame == 0; }));
        return;
    }
    ASSERT_EQ(teleporters.size(), 1u);
    EXPECT_EQ(teleporters[0]->frame, 0);
    EXPECT_EQ(teleporters[0]->quality, 0x100 + arrival_egg);
    EXPECT_EQ(teleporters[0]->npc, 34);
    EXPECT_EQ(teleporters[0]->map, to_map);
    EXPECT_EQ(r.start_room, 0);
    EXPECT_EQ(built.steps[static_cast<std::size_t>(r.exit_room)].role, step_role::extraction);
}

// Seeds 0, 1 and 4 choose "demo", "crossing" and "two cards".
TEST(MissionLevel, EachTemplateBuildsALevelThatPassesBothChecks) {
    for (std::uint32_t seed : {0u, 1u, 4u}) {
        SCOPED_TRACE(seed);
        const Built built = build(kit_data(), seed);
        const Result& r = built.result;
        ASSERT_EQ(r.rooms.size(), built.steps.size()) << (r.report.empty() ? "" : r.report[0]);
        // There is one passage fewer than rooms, since each room after the first is entered by
        // exactly one passage.
        ASSERT_EQ(r.passages.size(), built.steps.size() - 1);
        const auto locked =
            std::count_if(built.steps.begin(), built.steps.end(), [](const MissionStep& s) { return s.locked; });
        EXPECT_EQ(r.locks.size(), static_cast<std::size_t>(locked));
        std::vector<std::int32_t> order;
        EXPECT_EQ(check_room_graph(r, &order), "");
        // check_room_graph lists one entry per lock.
        EXPECT_EQ(order.size(), r.locks.size());
        EXPECT_EQ(check_walkable(r, kit_data()), "");
        EXPECT_FALSE(r.guards.empty());
        EXPECT_EQ(r.biome, 0);
        expect_locks_with_readers_and_keys(built);
        expect_doors_with_triggers(built);
        expect_start_and_exit(built, next_map);
        for (const GunPanel& panel : r.gun_panels) {
            // A gun panel aims 64 units along one axis and 8 along the other.
            const std::array<std::int32_t, 2> offset{panel.aim[0] - panel.panel[0], panel.aim[1] - panel.panel[1]};
            EXPECT_TRUE(offset == (std::array{64, 8}) || offset == (std::array{8, 64}));
        }
    }
}

TEST(MissionLevel, TheSameSeedRebuildsTheSameLevel) {
    const Built first = build(kit_data(), 4), again = build(kit_data(), 4);
    EXPECT_EQ(encode_map_items(first.result.items), encode_map_items(again.result.items));
    EXPECT_EQ(first.result.guards.size(), again.result.guards.size());
    const Built other = build(kit_data(), 7);  // "two cards" too
    // A different seed of the same template must give different items.
    EXPECT_NE(encode_map_items(first.result.items), encode_map_items(other.result.items));
}

TEST(MissionLevel, NoTeleporterWithoutANextMap) {
    const Built built = build(kit_data(), 0, 0);
    ASSERT_FALSE(built.result.rooms.empty());
    expect_start_and_exit(built, 0);
}

// Both options can come from a regenerated level record, with any value.
TEST(MissionLevel, CardsAndTheNextMapFromAnyOptionValues) {
    // Card numbers follow first_card modulo 31. INT32_MIN is -2^31, and since 2^5 is 1 modulo 31,
    // 2^31 is 2, so -2^31 is 29; the second lock then takes 30. The next map 0x1FF keeps only its
    // low 8 bits, 0xFF.
    const Built built = build(kit_data(), 4, 0x1FF, INT32_MIN);
    ASSERT_EQ(built.result.locks.size(), 2u);
    EXPECT_EQ(built.result.locks[0].number, 29);
    EXPECT_EQ(built.result.locks[1].number, 30);
    const auto teleporters = items_at(built.result, 404, built.result.exit);
    ASSERT_EQ(teleporters.size(), 1u);
    EXPECT_EQ(teleporters[0]->map, 0xFF);
    EXPECT_EQ(build(kit_data(), 4, 9, -61).result.locks[0].number, 1) << "-61 is 1 modulo 31";
}

TEST(MissionLevel, AnEmptyBiomeCatalogueBuildsNoLevel) {
    // The catalogue without biomes leaves nothing to build with, so the result holds only the "no
    // biome" line.
    const Built built = build(testing::kit_game_data(), 0);
    EXPECT_TRUE(built.result.rooms.empty());
    EXPECT_TRUE(built.result.items.empty());
    EXPECT_EQ(built.result.report, std::vector<std::string>{"no biome"});
}

}  // namespace
}  // namespace halvrost::editor::gen
