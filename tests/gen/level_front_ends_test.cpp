// The front ends between the biome generator and a mod: a chain of levels on the free maps, and
// recorded levels rebuilt (biome and mission levels alike), with their refusals.
#include "gen/level_front_ends.h"

#include <gtest/gtest.h>

#include <memory>

#include "gen/map_items.h"
#include "gen/mod_data.h"
#include "gen/room_graph.h"
#include "support/gen_kit.h"
#include "support/temp_dir.h"

namespace halvrost::editor::gen {
namespace {

namespace fs = std::filesystem;

// Game data with biomes is built once for the whole suite and shared read-only by every test,
// while each test gets its own temporary folder.
class LevelFrontEnds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data_ = std::make_unique<GameData>(testing::kit_game_data_with_biomes()); }
    // Releasing the data here keeps it from outliving the suite.
    static void TearDownTestSuite() { data_.reset(); }
    static const GameData& data() { return *data_; }

    // A mod of `entries` maps held in memory, every one filled but those of `free`.
    std::unique_ptr<ModData> mod(std::size_t entries, const std::vector<std::int32_t>& free) {
        // Each call makes a new numbered folder, so one test may make several mods without one
        // overwriting another.
        const fs::path folder = dir / std::to_string(++mods_);
        testing::write_map_archives(folder, entries, free);
        // Only a mod folder is given; the second path is left empty.
        return std::make_unique<ModData>(folder, fs::path());
    }

    halvrost::testing::TempDir dir;

private:
    static inline std::unique_ptr<GameData> data_;
    int mods_ = 0;
};

TEST_F(LevelFrontEnds, AChainOfLevelsOnTheFreeMaps) {
    const auto mod = this->mod(14, {5, 9, 12});
    std::string error;
    // The largest 32-bit seed is the starting seed, so the following levels show the wrap.
    const std::vector<GeneratedLevel> levels = generate_levels(*mod, data(), 4294967295u, 3, -1, error);
    ASSERT_EQ(levels.size(), 3u) << error;
    struct Expected {
        std::int32_t map, next_map, first_card;
        std::uint32_t seed;
    };
    // The levels take the free maps in order, each pointing to the next and the last back to map
    // 5; seeds step by one and wrap from 4294967295 to 0; first_card steps by 3 in this run.
    const Expected expected[] = {{5, 9, 1, 4294967295u}, {9, 12, 4, 0}, {12, 5, 7, 1}};
    for (std::size_t k = 0; k < 3; ++k) {
        const GeneratedLevel& level = levels[k];
        const LevelRecord& record = level.record;
        EXPECT_EQ(level.map, expected[k].map);
        EXPECT_EQ(std::tuple(record.map, record.next_map, record.first_card, record.seed),
                  std::tuple(expected[k].map, expected[k].next_map, expected[k].first_card, expected[k].seed));
        // What was asked for is recorded as asked: every choice is drawn again on a rebuild.
        EXPECT_EQ(
            std::tuple(record.biome, record.rooms, record.locks, record.storeys, record.guards, record.source_map),
            std::tuple(-1, 0, -1, -1, -1, 0));
        // The name recorded is the description of the biome actually drawn, while the record keeps
        // -1 as the biome asked for.
        EXPECT_EQ(record.biome_name, data().biomes.at(static_cast<std::size_t>(level.result.biome)).describe());
        EXPECT_EQ(record.room_count, static_cast<std::int32_t>(level.result.rooms.size()));
        // An empty text from check_room_graph means the layout passed its checks.
        EXPECT_EQ(check_room_graph(level.result), "");
        // What the mod now holds for the map matches the generated items byte for byte once
        // encoded.
        EXPECT_EQ(encode_map_items(mod->map_items(level.map)), encode_map_items(level.result.items));
    }
}

TEST_F(LevelFrontEnds, GenerationRefusalsStoreNothing) {
    struct Case {
        std::size_t entries;
        std::vector<std::int32_t> free;
        std::int32_t count;
        const char* error;
    };
    // Each case is refused with the message given; the last two show that entries past 255 are not
    // counted as free and that a count of 0 is refused on its own.
    const std::vector<Case> cases{
        {11, {9, 10}, 3, "FIXED.DAT has only 2 free maps"},
        {11, {}, 1, "FIXED.DAT has only 0 free maps"},
        // Entries past 255 cannot be stored, so they are not free.
        {300, {256, 257}, 1, "FIXED.DAT has only 0 free maps"},
        {11, {9, 10}, 0, "no level asked for"},
    };
    for (const Case& c : cases) {
        const auto mod = this->mod(c.entries, c.free);
        std::string error;
        EXPECT_TRUE(generate_levels(*mod, data(), 7, c.count, -1, error).empty());
        EXPECT_EQ(error, c.error);
        // A refused run leaves the mod's maps unchanged.
        EXPECT_FALSE(mod->maps_changed());
    }
}

TEST_F(LevelFrontEnds, RecordedLevelsAreRebuiltItemForItem) {
    const auto generated = mod(16, {9, 10, 11});
    std::string error;
    const std::vector<GeneratedLevel> levels = generate_levels(*generated, data(), 40, 2, -1, error);
    ASSERT_EQ(levels.size(), 2u) << error;
    LevelRecords records;
    for (const GeneratedLevel& level : levels) records.put(level.record);
    // A mission level from the kit's furnished map 1 joins them.
    records.put({.map = 11, .seed = 4, .source_map = 1, .next_map = 11});
    // The records go through their JSON text, as a rebuild would read them from a file.
    const std::optional<LevelRecords> read = parse_level_records(records.to_json());
    ASSERT_TRUE(read);

    // A fresh mod of the same shape, so the rebuild cannot draw on maps the first run stored.
    const auto rebuilt_mod = mod(16, {9, 10, 11});
    const std::vector<GeneratedLevel> rebuilt = regenerate_levels(*rebuilt_mod, data(), *read, error);
    ASSERT_EQ(rebuilt.size(), 3u) << error;
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(rebuilt[k].map, levels[k].map);
        // Records keep -1 for the biome, so the same biome must come back from the seed alone.
        EXPECT_EQ(rebuilt[k].result.biome, levels[k].result.biome) << "the random biome is drawn again";
        EXPECT_EQ(rebuilt[k].record, levels[k].record);
        EXPECT_EQ(encode_map_items(rebuilt_mod->map_items(levels[k].map)), encode_map_items(levels[k].result.items));
    }
    // The mission record is rebuilt from its source map and stored on map 11, its record
    // unchanged.
    EXPECT_EQ(rebuilt[2].record, read->levels[2]) << "a mission level keeps its record as read";
    EXPECT_FALSE(rebuilt[2].result.rooms.empty());
    EXPECT_EQ(encode_map_items(rebuilt_mod->map_items(11)), encode_map_items(rebuilt[2].result.items));
}

TEST_F(LevelFrontEnds, RegenerationRefusalsStoreNothing) {
    // Map 9 is free in every mod below, so this record on its own would be rebuilt.
    const LevelRecord good{.map = 9, .seed = 3};
    struct Case {
        std::int32_t version;
        std::vector<LevelRecord> levels;
        std::size_t entries;
        const char* error;
    };
    // Maps must lie between 1 and one below the entry count and never past 255; a version other
    // than 17 is refused; a mission from map 9, which is free, fails with a message starting with
    // its seed.
    const std::vector<Case> cases{
        {16,
         {good},
         16,
         "VASTMARK.JSON comes from generator version 16, this is version 17: its seeds would give other levels"},
        {17, {good, {.map = 0}}, 16, "map 0 does not fit FIXED.DAT"},
        {17, {good, {.map = 16}}, 16, "map 16 does not fit FIXED.DAT"},
        {17, {good, {.map = 256}}, 300, "map 256 does not fit FIXED.DAT"},
        {17, {good, {.map = 10, .seed = 4, .source_map = 9}}, 16, nullptr},  // map 9 holds no rooms
        // As many records as a mod has maps are rebuilt in turn; one more is refused before any.
        {17, std::vector<LevelRecord>(255, {.map = 16}), 16, "map 16 does not fit FIXED.DAT"},
        {17, std::vector<LevelRecord>(256, good), 16,
         "VASTMARK.JSON records 256 levels, more than the 255 maps of a mod"},
    };
    for (const Case& c : cases) {
        const auto mod = this->mod(c.entries, {9, 10});
        std::string error;
        // The braces build a LevelRecords of the given version and records.
        EXPECT_TRUE(regenerate_levels(*mod, data(), {c.version, c.levels}, error).empty());
        if (c.error != nullptr)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_TRUE(error.starts_with("seed 4: no layout of the mission can be walked through: ")) << error;
        // Rebuilding is all or nothing: even the good record that comes first is not written.
        EXPECT_FALSE(mod->maps_changed()) << "the good record before the bad one is not stored either";
    }
}

}  // namespace
}  // namespace halvrost::editor::gen
