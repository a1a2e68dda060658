#include "gen/biome_level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "gen/game_data.h"
#include "gen/room_graph.h"
#include "gen/walk_check.h"
#include "support/biome_catalogue.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen {
namespace {

using testing::biome_catalogue;

// FNV-1a over every item field but the id, then the report lines.
std::uint64_t level_hash(const Result& level) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const auto mix = [&](std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= static_cast<std::uint8_t>(value >> (8 * i));
            hash *= 0x100000001B3ull;
        }
    };
    for (const MapItem& item : level.items)
        for (std::int64_t v :
             {std::int64_t{item.x}, std::int64_t{item.y}, std::int64_t{item.z}, std::int64_t{item.shape},
              std::int64_t{item.frame}, std::int64_t{item.flags}, std::int64_t{item.quality}, std::int64_t{item.npc},
              std::int64_t{item.map}, std::int64_t{item.next}, static_cast<std::int64_t>(item.contents.size())})
            mix(v);
    for (const std::string& line : level.report)
        for (char ch : line) mix(ch);
    return hash;
}

BiomeOptions options(std::int32_t seed) {
    return {
        .seed = seed, .biome = -1, .rooms = 0, .locks = -1, .storeys = 0, .guards = 1, .next_map = 5, .first_card = 30};
}

TEST(BiomeLevel, GoldenLevels) {
    // Only a deliberate change to the generator may change these.
    struct Case {
        BiomeOptions options;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {options(1), 16091280093289631894ull},
        {options(7), 4153120235273246208ull},
        {{.seed = 2024, .biome = 1, .rooms = 16, .locks = 3, .storeys = 2, .guards = 1}, 5403088518403548362ull},
        {{.seed = -5, .biome = 0, .rooms = 9, .locks = 0, .storeys = 1, .guards = 0}, 8183284454859707604ull},
    };
    for (const Case& c : cases) {
        const Result level = generate_biome_level(biome_catalogue(), c.options);
        EXPECT_EQ(level_hash(level), c.hash) << "seed " << c.options.seed << ": " << level.report.front();
    }
}

TEST(BiomeLevel, SameOptionsSameLevelIdsAside) {
    const Result first = generate_biome_level(biome_catalogue(), options(99));
    const Result second = generate_biome_level(biome_catalogue(), options(99));
    ASSERT_EQ(first.items.size(), second.items.size());
    EXPECT_EQ(level_hash(first), level_hash(second));
    EXPECT_NE(first.items.front().id, second.items.front().id);
    EXPECT_EQ(first.report, second.report);
    EXPECT_NE(level_hash(first), level_hash(generate_biome_level(biome_catalogue(), options(100))));
}

TEST(BiomeLevel, EmptyCatalogueGivesNoBiome) {
    const Result level = generate_biome_level({}, options(3));
    EXPECT_EQ(level.report, std::vector<std::string>{"no biome"});
    EXPECT_TRUE(level.rooms.empty());
    EXPECT_TRUE(level.items.empty());
}

TEST(BiomeLevel, OptionsOutOfRangeAreDrawnOrClamped) {
    const std::int32_t biomes = static_cast<std::int32_t>(biome_catalogue().size());
    std::set<std::int32_t> storeys, picked;
    for (std::int32_t seed = 0; seed < 60; ++seed) {
        BiomeOptions o{.seed = seed, .biome = seed % 2 ? -3 : 9, .rooms = 1, .locks = -2, .storeys = -1};
        Result level = generate_biome_level(biome_catalogue(), o);
        EXPECT_GE(level.rooms.size(), 6u);
        EXPECT_LE(level.rooms.size(), 10u);
        EXPECT_GE(level.locks.size(), 1u);
        EXPECT_LE(level.locks.size(), 3u);
        EXPECT_GE(level.biome, 0);
        EXPECT_LT(level.biome, biomes);
        picked.insert(level.biome);
        storeys.insert(level.storeys);

        o.rooms = 40;
        o.storeys = 7;
        level = generate_biome_level(biome_catalogue(), o);
        EXPECT_LE(level.rooms.size(), 16u);
        EXPECT_EQ(level.storeys, 2);  // the exit of 16 grown rooms always lies past the start
    }
    EXPECT_EQ(storeys, (std::set<std::int32_t>{1, 2}));
    EXPECT_EQ(picked.size(), 2u);
}

// Whatever the seed, the level can be finished and its parts keep their rules.
TEST(BiomeLevel, InvariantsOverManySeeds) {
    for (std::int32_t seed = 0; seed < 400; ++seed) {
        BiomeOptions o = options(seed);
        o.rooms = seed % 3 == 0 ? 16 : 0;
        const Result level = generate_biome_level(biome_catalogue(), o);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(check_room_graph(level), "");
        for (const Lock& lock : level.locks) {
            if (lock.kind == lock_kind::card_door) continue;
            const Room& key = level.rooms[static_cast<std::size_t>(lock.key_room)];
            const Room& guarded = level.rooms[static_cast<std::size_t>(lock.room)];
            EXPECT_TRUE(std::abs(key.cell_x - guarded.cell_x) <= 1 && std::abs(key.cell_y - guarded.cell_y) <= 1)
                << "lock to room " << lock.room << " with its key in room " << lock.key_room;
        }
        std::set<std::int32_t> floors;
        for (const Room& room : level.rooms) floors.insert(room.z);
        EXPECT_EQ(floors.size(), static_cast<std::size_t>(level.storeys));
        EXPECT_EQ(level.rooms[static_cast<std::size_t>(level.start_room)].z, 0);
        for (const Lift& lift : level.lifts) {
            const Room& lower = level.rooms[static_cast<std::size_t>(lift.lower_room)];
            const Room& upper = level.rooms[static_cast<std::size_t>(lift.upper_room)];
            EXPECT_EQ(lower.z, 0);
            EXPECT_EQ(upper.z, 96);
            const bool row = lower.cell_y == upper.cell_y;
            const Room& low_side = (row ? lower.cell_x < upper.cell_x : lower.cell_y < upper.cell_y) ? lower : upper;
            const Room& high_side = &low_side == &lower ? upper : lower;
            EXPECT_GE(row ? high_side.x0 - low_side.x1 : high_side.y0 - low_side.y1, 512);
        }
        for (const Guard& guard : level.guards) EXPECT_LT(guard.link, 250);
        for (const MapItem& item : level.items) {
            EXPECT_TRUE(item.x >= 0 && item.x <= 0xFFFF && item.y >= 0 && item.y <= 0xFFFF) << item.shape;
            EXPECT_TRUE(item.shape != 17 || item.map != 0);  // every numbered door has its number
        }
        if (HasFailure()) break;
    }
}

// The sample data's biomes, learnt from its globs, build whole levels; missing wall sizes are
// skipped, never placed as shape 0.
TEST(BiomeLevel, SampleBiomesBuildWholeLevels) {
    const std::vector<Biome> biomes = testing::kit_game_data_with_biomes().biomes;
    ASSERT_EQ(biomes.size(), 3u);
    for (std::int32_t b = 0; b < 3; ++b) {
        const Result level =
            generate_biome_level(biomes, {.seed = 41, .biome = b, .rooms = 16, .locks = 3, .storeys = 2});
        EXPECT_EQ(check_room_graph(level), "");
        std::set<std::uint16_t> shapes;
        std::set<std::uint8_t> floor_frames;
        for (const MapItem& item : level.items) {
            shapes.insert(item.shape);
            if (item.shape == biomes[static_cast<std::size_t>(b)].floor.shape) floor_frames.insert(item.frame);
        }
        EXPECT_FALSE(shapes.contains(0)) << b;
        EXPECT_EQ(floor_frames.size(), b == 2 ? 3u : 1u);
    }
}

// The kit's energy walls are see-through and not solid, so the walk check, which opens only
// passage shapes, walks through a lock's wall as through its open doorway; its door test closes
// the wall's footprint, which fills the doorway, and then the room behind must be out of reach.
// A solid wall fails the first ("room N cannot be walked to"), one narrower than its doorway the
// second ("room N can be walked to round its card door"). What the wall does in play is left to
// the game's scripts: with these flags it stops nothing.
TEST(BiomeLevel, EnergyWallLocksPassTheWalkCheckOpenAndFillTheirDoorwaysClosed) {
    const GameData kit = testing::kit_game_data_with_biomes();
    int levels = 0;
    for (std::int32_t seed = 0; seed < 40 && levels < 5; ++seed) {
        const Result level =
            generate_biome_level(kit.biomes, {.seed = seed, .biome = seed % 2, .locks = 3, .storeys = 1});
        bool has_energy_wall = false;
        for (const Lock& lock : level.locks) {
            if (lock.kind != lock_kind::switch_wall) continue;
            has_energy_wall = true;
            EXPECT_EQ(kit.info(lock.door_shape)->flags & shape_flag::solid, 0u) << "seed " << seed;
        }
        if (!has_energy_wall) continue;
        ++levels;
        EXPECT_EQ(check_walkable(level, kit), "") << "seed " << seed;
    }
    EXPECT_EQ(levels, 5);
}

TEST(BiomeLevel, ReportSumsTheLevelUp) {
    const Result level = generate_biome_level(
        biome_catalogue(), {.seed = 12, .biome = 0, .rooms = 8, .locks = 2, .storeys = 2, .guards = 1});
    ASSERT_EQ(level.report.size(), 1 + level.locks.size() + level.lifts.size());
    const std::string head = "seed 12: floor 0x0CC, walls 0x5E0 / 0x5E5 (maps 3 7), 8 rooms, ";
    EXPECT_EQ(level.report[0].substr(0, head.size()), head);
    EXPECT_NE(level.report[0].find(std::to_string(level.items.size()) + " items"), std::string::npos);
    const Lock& lock = level.locks.front();
    EXPECT_EQ(level.report[1].find("  "), 0u);
    EXPECT_NE(level.report[1].find(": passage to room " + std::to_string(lock.room) + ", key in room " +
                                   std::to_string(lock.key_room)),
              std::string::npos);
    if (!level.lifts.empty()) {
        const Lift& lift = level.lifts.front();
        EXPECT_EQ(level.report[1 + level.locks.size()], "  lift " + std::to_string(lift.number) + ": from room " +
                                                            std::to_string(lift.lower_room) + " up to room " +
                                                            std::to_string(lift.upper_room));
    }

    // A long biome description: the summary line is cut to 199 characters.
    std::vector<Biome> catalogue = biome_catalogue();
    catalogue[0].maps.assign(4, 2147483647);
    const Result cut = generate_biome_level(catalogue, {.seed = -1, .biome = 0, .rooms = 16});
    EXPECT_EQ(cut.report[0].size(), 199u);
    EXPECT_EQ(cut.report[0].substr(0, 29), "seed 4294967295: floor 0x0CC,");
}

}  // namespace
}  // namespace halvrost::editor::gen
