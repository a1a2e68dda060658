// Mission levels end to end on the generator kit's data folder: generated into a mod, saved,
// recorded, rebuilt from the record, and the front end's failures.
#include "gen/generate_mission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "gen/game_data.h"
#include "gen/level_records.h"
#include "gen/map_items.h"
#include "gen/mission_layout.h"
#include "gen/mission_report.h"
#include "gen/mod_data.h"
#include "gen/room_graph.h"
#include "gen/room_piece_cache.h"
#include "gen/walk_check.h"
#include "sample-data/flex_image.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/sample_data.h"
#include "support/file_text.h"
#include "support/gen_kit.h"
#include "support/temp_dir.h"

namespace halvrost::editor::gen {
namespace {

namespace fs = std::filesystem;

// The kit's data folder and its loaded GameData are made once for the suite and shared by every
// test; only the mods folder is new per test.
class GenerateMission : public ::testing::Test {
protected:
    // Files must be written before GameData::load reads them.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<halvrost::testing::TempDir>();
        sample::write_generator_kit_files(data_folder());
        data_ = std::make_unique<GameData>(GameData::load(data_folder()));
    }
    // The data is released before the temporary folder holding the kit is removed.
    static void TearDownTestSuite() {
        data_.reset();
        folder_.reset();
    }
    static fs::path data_folder() { return *folder_ / "data"; }
    static const GameData& data() { return *data_; }

    halvrost::testing::TempDir mods;

private:
    static inline std::unique_ptr<halvrost::testing::TempDir> folder_;
    static inline std::unique_ptr<GameData> data_;
};

// An rfind starting at position 0 can only match at the start, so it tests for a prefix.
bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Pads to 22 characters, the column the expected step lines give a role name; longer text is kept
// as is.
std::string padded(const char* text) {
    std::string result = text;
    result.resize(std::max<std::size_t>(result.size(), 22), ' ');
    return result;
}

// Seeds 0, 1 and 4 choose "demo", "crossing" and "two cards".
TEST_F(GenerateMission, EachTemplateBecomesTheModsFirstFreeMapWithItsRecord) {
    // Each seed gets its own mod folder, and the error text must come back untouched on success.
    for (std::uint32_t seed : {0u, 1u, 4u}) {
        SCOPED_TRACE(seed);
        ModData mod(data_folder(), mods / std::to_string(seed));
        // Read before generation, since the level must take exactly this map.
        const std::int32_t free = mod.first_free_map();
        std::string error = "as the caller left it";
        const std::vector<GeneratedLevel> levels = generate_mission_level(mod, data(), seed, 1, error);
        ASSERT_EQ(levels.size(), 1u) << error;
        EXPECT_EQ(error, "as the caller left it");
        const GeneratedLevel& level = levels[0];
        const Result& r = level.result;
        std::string name;
        const std::vector<MissionStep> steps = mission_template(seed, &name);
        EXPECT_EQ(level.map, free);
        EXPECT_EQ(r.rooms.size(), steps.size());
        EXPECT_EQ(check_walkable(r, data()), "");
        EXPECT_EQ(check_room_graph(r), "");
        EXPECT_TRUE(mod.maps_changed());
        EXPECT_EQ(encode_map_items(mod.map_items(free)), encode_map_items(r.items));
        // The kit's rooms always yield exactly one steam valve.
        ASSERT_EQ(r.steam_valves.size(), 1u) << "the kit's rooms leave space behind their doors";
        const SteamValve& valve = r.steam_valves[0];
        // Both items of shape 1297 or 1280 sit at the steam point and carry the valve's link.
        EXPECT_EQ(std::ranges::count_if(r.items,
                                        [&](const MapItem& item) {
                                            return (item.shape == 1297 || item.shape == 1280) &&
                                                   Point3{item.x, item.y, item.z} == valve.steam &&
                                                   item_link(item) == valve.link;
                                        }),
                  2);
        const auto valve_parts_at = [&](std::uint16_t shape, const Point3& at) {
            return std::ranges::count_if(r.items, [&](const MapItem& item) {
                return item.shape == shape && Point3{item.x, item.y, item.z} == at;
            });
        };
        EXPECT_EQ(valve_parts_at(48, valve.valve), 1) << "the valve stays on its pipe";
        // The handle sits 4 z-units above the valve.
        EXPECT_EQ(valve_parts_at(1201, {valve.valve[0], valve.valve[1], valve.valve[2] + 4}), 1) << "and its handle";
        // The step after the valve's passage, at index passage + 1, must be unlocked.
        EXPECT_FALSE(steps[static_cast<std::size_t>(valve.passage + 1)].locked);
        // The record has biome, locks, storeys and guards at -1, rooms at 0 and next_map at the
        // free map. The biome name comes from describe on the biome the result chose.
        const LevelRecord expected{.map = free,
                                   .seed = seed,
                                   .biome = -1,
                                   .rooms = 0,
                                   .locks = -1,
                                   .storeys = -1,
                                   .guards = -1,
                                   .source_map = 1,
                                   .first_card = 1,
                                   .next_map = free,
                                   .biome_name = data().biomes.at(static_cast<std::size_t>(r.biome)).describe(),
                                   .room_count = static_cast<std::int32_t>(steps.size())};
        EXPECT_EQ(level.record, expected);

        // Report layout: a header line, a floor line, one line per step, one line per steam valve,
        // and no line longer than longest_report_line.
        const std::vector<std::string>& report = r.report;
        ASSERT_GE(report.size(), 2 + steps.size());
        EXPECT_TRUE(starts_with(report[0], "mission " + name + " (seed " + std::to_string(seed) +
                                               ") from map 1 (rooms of maps 1 2): " + std::to_string(steps.size()) +
                                               " rooms, "))
            << report[0];
        EXPECT_TRUE(starts_with(report[1], "  floor past the rooms: ")) << report[1];
        for (std::size_t p = 0; p < steps.size(); ++p)
            EXPECT_TRUE(starts_with(report[2 + p],
                                    "  " + std::to_string(p) + " " + padded(step_role_name(steps[p].role)) + " at ("))
                << report[2 + p];
        for (std::size_t v = 0; v < r.steam_valves.size(); ++v)
            EXPECT_TRUE(starts_with(report[2 + steps.size() + v], "  steam at the door of rooms "));
        for (const std::string& line : report) EXPECT_LE(line.size(), longest_report_line);
    }
}

// Generation with seed 4 must be repeatable: two runs give the same report and the same saved
// FIXED.DAT. The level read back from its record is then rebuilt with lay_out_mission and must
// reproduce the saved items and the report.
TEST_F(GenerateMission, TheSavedLevelIsRecordedAndRebuiltFromItsRecord) {
    std::vector<std::string> reports[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path mod_folder = mods / ("run" + std::to_string(run));
        ModData mod(data_folder(), mod_folder);
        std::string error;
        const std::vector<GeneratedLevel> levels = generate_mission_level(mod, data(), 4, 1, error);
        ASSERT_EQ(levels.size(), 1u) << error;
        mod.save();
        record_levels(mod, levels);
        reports[run] = levels[0].result.report;
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_EQ(halvrost::testing::read_text(mods / "run0/STATIC/FIXED.DAT"),
              halvrost::testing::read_text(mods / "run1/STATIC/FIXED.DAT"));

    const std::optional<LevelRecords> records = read_level_records(mods / "run0");
    ASSERT_TRUE(records);
    EXPECT_EQ(records->version, 17);
    ASSERT_EQ(records->levels.size(), 1u);
    const LevelRecord& record = records->levels[0];
    // The options come only from the record, the fixed mission_arrival_egg and the template's
    // name.
    MissionOptions options{.seed = record.seed,
                           .source_map = record.source_map,
                           .map = record.map,
                           .next_map = record.next_map,
                           .arrival_egg = mission_arrival_egg,
                           .first_card = record.first_card};
    const std::vector<MissionStep> steps = mission_template(record.seed, &options.name);
    const Result rebuilt = lay_out_mission(data(), steps, options);
    const ModData saved(data_folder(), mods / "run0");
    EXPECT_EQ(encode_map_items(rebuilt.items), encode_map_items(saved.map_items(record.map)));
    EXPECT_EQ(rebuilt.report, reports[0]);
}

// FIXED.DAT of the mod with the given entries, `filled` ones holding one item.
void write_mod_maps(const fs::path& mod_folder, std::size_t count, std::size_t filled_from, std::size_t filled_to) {
    // A filled entry holds one record of bytes of value 1, and each other entry stays empty.
    const Bytes one_item(map_record_size, 1);
    std::vector<std::optional<Bytes>> entries(count);
    for (std::size_t n = filled_from; n < filled_to && n < count; ++n) entries[n] = one_item;
    sample::write_data_file(mod_folder, "STATIC/FIXED.DAT", sample::flex_image(entries));
}

// Entry 0 is never taken, even when empty, and no map at 256 or above is taken, even past 255
// filled entries. In each such case generation returns nothing and writes only the error. With 12
// entries and 1 to 9 filled, map 10 is the first free one.
TEST_F(GenerateMission, NoFreeMapBelowTheEntryCountOr256) {
    struct Case {
        const char* name;
        std::size_t count, filled_from, filled_to;
    };
    for (const Case c : {Case{"no entry", 0, 0, 0}, Case{"entry 0 only, empty", 1, 0, 0},
                         Case{"entries 1 to 9 filled", 10, 1, 10}, Case{"the first free one is 256", 300, 1, 256}}) {
        SCOPED_TRACE(c.name);
        const fs::path mod_folder = mods / c.name;
        write_mod_maps(mod_folder, c.count, c.filled_from, c.filled_to);
        ModData mod(data_folder(), mod_folder);
        std::string error = "earlier text";
        EXPECT_TRUE(generate_mission_level(mod, data(), 4, 1, error).empty());
        EXPECT_EQ(error, "FIXED.DAT has no free map");
        EXPECT_FALSE(mod.maps_changed());
    }
    // Entries 10 and 11 are empty, so the first free map is 10.
    write_mod_maps(mods / "ten", 12, 1, 10);
    ModData mod(data_folder(), mods / "ten");
    std::string error;
    const std::vector<GeneratedLevel> levels = generate_mission_level(mod, data(), 0, 1, error);
    ASSERT_EQ(levels.size(), 1u) << error;
    EXPECT_EQ(levels[0].map, 10);
    EXPECT_EQ(levels[0].record.next_map, 10);
}

// Source map 9 holds no rooms. The default overload makes 40 attempts and a budget of 3 makes 3;
// the error has one headline plus one "tried" line per attempt, and the mod stays unchanged.
TEST_F(GenerateMission, ASourceMapWithoutRoomsReportsEveryAttempt) {
    struct Case {
        const char* name;
        std::optional<LayoutBudget> budget;  // none: the overload without a cache
        std::size_t attempts;
    };
    const Case cases[] = {
        {"the generator's own", std::nullopt, 40},
        {"a lowered budget", LayoutBudget{.attempts = 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModData mod(data_folder(), mods / "none");
        std::string error = "earlier text";
        RoomPieceCache cache(data());
        std::vector<std::uint8_t> occupancy;
        // The cache overload also takes an occupancy buffer, passed in empty.
        EXPECT_TRUE((c.budget ? generate_mission_level(mod, cache, occupancy, 4, 9, error, *c.budget)
                              : generate_mission_level(mod, data(), 4, 9, error))
                        .empty());
        std::vector<std::string> lines;
        // Splits the error at each newline, and the last piece runs to the end. The increment runs
        // once more after the final piece, but the condition then ends the loop.
        for (std::size_t from = 0, to = 0; to != std::string::npos; from = to + 1) {
            to = error.find('\n', from);
            lines.push_back(error.substr(from, to == std::string::npos ? to : to - from));
        }
        ASSERT_EQ(lines.size(), c.attempts + 1);
        EXPECT_TRUE(starts_with(lines[0], "no layout of the mission can be walked through: ")) << lines[0];
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(starts_with(lines[i], "  tried: ")) << lines[i];
        EXPECT_FALSE(mod.maps_changed());
    }
}

TEST(RoomGraphFailure, NamesThePassagesAndLocks) {
    Result level;
    level.passages = {{.room_a = 0, .room_b = 1}, {.room_a = 1, .room_b = 2, .lock = 0}};
    level.locks = {{.passage = 1, .room = 2, .key_room = 2}};
    // The seed prints as unsigned. Each passage prints as [a-b lock n], with -1 when it has no
    // lock, and each lock as {room, key, link}.
    EXPECT_EQ(room_graph_failure(4294967295u, "the exit room cannot be reached", level),
              "seed 4294967295: the exit room cannot be reached [0-1 lock -1] [1-2 lock 0] {room 2 key 2 link 1}");
}

// The game's procedural run tries 20 seeds in a row from source map 1: nearly all must give a level.
TEST(MissionSuccessRate, AtLeast95OfSeeds1To100FromMap1) {
    // Kit data built in memory with biomes, without reading files.
    const GameData data = testing::kit_game_data_with_biomes();
    int levels = 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        MissionOptions options{.seed = seed, .source_map = 1, .map = 9, .next_map = 9, .arrival_egg = 30};
        const Result result = lay_out_mission(data, mission_template(seed, &options.name), options);
        // A seed counts only if it gives rooms and its room graph passes the check.
        levels += !result.rooms.empty() && check_room_graph(result).empty();
    }
    EXPECT_GE(levels, 95);
}

}  // namespace
}  // namespace halvrost::editor::gen
