// The editor program's jobs without a window, run as a child process on the generator kit: their
// exact output, their exit codes and what they leave in the mod folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gen/flex_entries.h"
#include "gen/game_data.h"
#include "gen/glob_items.h"
#include "gen/level_records.h"
#include "gen/map_items.h"
#include "sample-data/editor_kit_data.h"
#include "sample-data/generator_mods_data.h"
#include "support/child_program.h"
#include "support/file_text.h"
#include "support/gen_kit.h"
#include "support/temp_dir.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;
namespace mods = sample::generator_mods;
using halvrost::testing::ChildRun;
using halvrost::testing::read_text;

class EditorJobs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<halvrost::testing::TempDir>();
        sample::write_editor_data_folder(data());
        sample::write_generator_mods(data() / "mods");
    }
    static void TearDownTestSuite() { dir_.reset(); }
    static fs::path data() { return *dir_ / "data"; }

    static ChildRun run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"halvrost-ashgrave-editor", data().string()});
        return halvrost::testing::run_child_program(HALVROST_EDITOR_PROGRAM, arguments);
    }
    // A copy of one of the sample mod folders, which a job may write.
    fs::path copy_of(const char* mod) const {
        const fs::path copy = work / mod;
        fs::copy(data() / "mods" / mod, copy, fs::copy_options::recursive);
        return copy;
    }
    static std::string biome_list() {
        return "Halvrost: Vastmark, version 17. 3 biomes:\n"
               "   0  floor 0x0CC, walls 0x5DC / 0x5E0 (maps 1 2)\n"
               "   1  floor 0x014, walls 0x5E6 / 0x5EA (maps 3 4)\n"
               "   2  floor 0x5FC, walls 0x5FD / 0x5FE (maps 8)\n";
    }
    static std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
        std::vector<std::string> found;
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            const std::string line = text.substr(from, end - from);
            if (line.starts_with(prefix)) found.push_back(line);
            from = end + 1;
        }
        return found;
    }

    halvrost::testing::TempDir work;

private:
    static inline std::unique_ptr<halvrost::testing::TempDir> dir_;
};

TEST_F(EditorJobs, GenerateWritesAChainOfLevelsAndNamesTheFirstInThePlayLine) {
    const std::string mod = (work / "three levels").string();
    const ChildRun r = run({"--generate", "7", "--levels", "3", "--mod", mod});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with(biome_list() + "map 9:\n  seed 7: ")) << r.out;
    EXPECT_EQ(lines_starting(r.out, "map "), (std::vector<std::string>{"map 9:", "map 10:", "map 11:"}));
    EXPECT_TRUE(r.out.ends_with("written to " + mod + " (seeds in VASTMARK.JSON); play with:\n  halvrost-ashgrave " +
                                data().string() + " --mod " + mod + " --map 9\n"))
        << r.out;
    const std::string records = read_text(fs::path(mod) / "VASTMARK.JSON");
    for (const char* level : {"{\"map\": 9, \"seed\": 7,", "{\"map\": 10, \"seed\": 8,", "{\"map\": 11, \"seed\": 9,"})
        EXPECT_NE(records.find(level), std::string::npos) << level;
    EXPECT_TRUE(fs::exists(fs::path(mod) / "STATIC" / "FIXED.DAT"));
}

TEST_F(EditorJobs, RegenerateRebuildsARecordedBiomeAndMissionLevelInPlace) {
    const fs::path mod = copy_of(mods::regenerate);
    const ChildRun r = run({"--regenerate", mod.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(lines_starting(r.out, "map "), (std::vector<std::string>{"map 9:", "map 10:"}));
    EXPECT_TRUE(r.out.ends_with("--mod " + mod.string() + " --map 9\n")) << r.out;
    const fs::path first = work / "first.dat";
    fs::copy_file(mod / "STATIC" / "FIXED.DAT", first);
    EXPECT_EQ(run({"--regenerate", mod.string()}).exit_code, 0);
    EXPECT_EQ(read_text(mod / "STATIC" / "FIXED.DAT"), read_text(first)) << "the same levels item for item";
}

TEST_F(EditorJobs, GenerationFailuresWriteNothing) {
    struct Case {
        const char* mod;                     // the sample mod folder copied, or nullptr for an empty one
        std::vector<std::string> arguments;  // the mod folder's path is appended
        std::string err;
    };
    const std::vector<Case> cases{
        {mods::old_version,
         {"--regenerate"},
         "generation failed: VASTMARK.JSON comes from generator version 16, this is version 17: its seeds would "
         "give other levels\n"},
        {mods::map_out_of_range, {"--regenerate"}, "generation failed: map 40 does not fit FIXED.DAT\n"},
        {nullptr, {"--regenerate"}, "generation failed: no VASTMARK.JSON\n"},
        {mods::no_level, {"--regenerate"}, "generation failed: VASTMARK.JSON records no level\n"},
        {mods::not_an_object, {"--regenerate"}, "generation failed: VASTMARK.JSON: not a JSON object\n"},
        {mods::bad_json,
         {"--regenerate"},
         "generation failed: VASTMARK.JSON: line 1, column 49: a key (a string) expected\n"},
        {mods::two_free,
         {"--generate", "3", "--levels", "3", "--mod"},
         "generation failed: FIXED.DAT has only 2 free maps\n"},
    };
    for (const Case& c : cases) {
        const fs::path mod = c.mod != nullptr ? copy_of(c.mod) : work / "empty";
        fs::create_directories(mod);
        const std::string before = read_text(mod / "STATIC" / "FIXED.DAT");
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(mod.string());
        const ChildRun r = run(arguments);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, biome_list()) << "the biome list comes before any generation";
        EXPECT_EQ(read_text(mod / "STATIC" / "FIXED.DAT"), before);
        fs::remove_all(mod);
    }
}

TEST_F(EditorJobs, RoomPiecesOfAShippedMap) {
    const ChildRun r = run({"--pieces", "1"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with(" 0  map 1 (1040..2080, 1040..2048, z 0) ")) << r.out;
    EXPECT_FALSE(lines_starting(r.out, "      N  1280.. 1408 at  1040 cut").empty()) << r.out;
    EXPECT_FALSE(lines_starting(r.out, "      S  3856.. 3952 at  1536 door").empty()) << r.out;
    const ChildRun none = run({"--pieces", "99"});
    EXPECT_EQ(none.exit_code, 0);
    EXPECT_EQ(none.out, "");
}

TEST_F(EditorJobs, MissionIsWrittenOrRefusedWithoutWriting) {
    const fs::path mod = work / "mission";
    const ChildRun r = run({"--mission", "5", "--mod", mod.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("mission ")) << r.out;
    EXPECT_TRUE(r.out.ends_with("written to " + mod.string() + "; play with:\n  halvrost-ashgrave " + data().string() +
                                " --mod " + mod.string() + " --map 9\n"))
        << r.out;
    EXPECT_TRUE(fs::exists(mod / "STATIC" / "FIXED.DAT"));

    const fs::path refused = work / "refused";
    const ChildRun failed = run({"--mission", "4", "--source", "9", "--mod", refused.string()});
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_TRUE(failed.err.starts_with("mission failed: no layout of the mission can be walked through: "))
        << failed.err;
    EXPECT_FALSE(fs::exists(refused));
}

// Maps of a data folder whose items spread wider than the world are refused with one clear error
// before any grid is made, by the room pieces and by a mission cut from them; a map standing at the
// far end of the map format gives the pieces it gives anywhere else, where it stands.
TEST_F(EditorJobs, MapsSpreadWiderThanTheWorldAreRefused) {
    const fs::path folder = work / "hostile data";
    fs::copy(data(), folder, fs::copy_options::recursive);
    const fs::path fixed = folder / "STATIC" / "FIXED.DAT";
    gen::FlexEntries maps = gen::read_flex_entries(fixed);
    const std::vector<gen::MapItem> source = gen::parse_map_items(maps[1]);
    const auto at = [&](std::int32_t x, std::int32_t y) {
        gen::MapItem item = source.front();
        item.x = x;
        item.y = y;
        return item;
    };
    std::vector<gen::MapItem> cornered = source, moved = source;
    cornered.push_back(at(65535, 65535));
    constexpr std::int32_t far = 117 * 512;  // whole chunks, so that glob items move with their eggs
    for (gen::MapItem& item : moved) {
        item.x += far;
        item.y += far;
    }
    maps.resize(73);  // past the maps that mission building compares with its source
    maps[70] = gen::encode_map_items(cornered);
    maps[71] = gen::encode_map_items({at(0, 0), at(65535, 65535)});
    maps[71].push_back(0);  // 33 bytes
    maps[72] = gen::encode_map_items(moved);
    gen::write_flex_entries(maps, fixed);
    const auto run_on = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"halvrost-ashgrave-editor", folder.string()});
        return halvrost::testing::run_child_program(HALVROST_EDITOR_PROGRAM, arguments);
    };

    const fs::path mod = work / "mission";
    for (const std::vector<std::string>& job : {std::vector<std::string>{"--pieces", "70"},
                                                {"--pieces", "71"},
                                                {"--mission", "5", "--source", "70", "--mod", mod.string()},
                                                {"--mission", "5", "--source", "71", "--mod", mod.string()}}) {
        const ChildRun r = run_on(job);
        EXPECT_EQ(r.exit_code, 1) << job[0] << " " << job[1];
        EXPECT_EQ(r.err, "error: map items spread over more than 32768 units\n") << job[0] << " " << job[1];
        EXPECT_EQ(r.out, "") << job[0] << " " << job[1];
    }
    EXPECT_FALSE(fs::exists(mod));

    const ChildRun near = run_on({"--pieces", "1"}), far_end = run_on({"--pieces", "72"});
    ASSERT_EQ(far_end.exit_code, 0) << far_end.err;
    const std::string first = " 0  map 1 (1040..2080, 1040..2048, z 0) ";
    ASSERT_TRUE(near.out.starts_with(first)) << near.out;
    EXPECT_EQ(far_end.out.substr(0, far_end.out.find('\n')),
              " 0  map 72 (60944..61984, 60944..61952, z 0) " +
                  near.out.substr(first.size(), near.out.find('\n') - first.size()));
    EXPECT_EQ(std::count(far_end.out.begin(), far_end.out.end(), '\n'),
              std::count(near.out.begin(), near.out.end(), '\n'));
}

// Maps of a data folder whose glob eggs would place items over more cells than the bound are
// refused with one error naming the map, before their items are made, by the room pieces, by a
// mission cut from them and by the rebuilding of a recorded mission cut from them; nothing is
// written.
TEST_F(EditorJobs, MapsWhoseGlobsExpandPastTheBoundAreRefused) {
    const fs::path folder = work / "hostile data";
    fs::copy(data(), folder, fs::copy_options::recursive);
    const fs::path globs_file = folder / "STATIC" / "GLOB.FLX", maps_file = folder / "STATIC" / "FIXED.DAT";
    gen::FlexEntries globs = gen::read_flex_entries(globs_file), maps = gen::read_flex_entries(maps_file);
    gen::GameData kit;
    for (const Bytes& glob : globs) kit.globs.push_back(gen::parse_glob_items(glob));
    const auto tiles = static_cast<std::uint16_t>(globs.size());
    globs.push_back(gen::encode_glob_items(gen::testing::tile_glob_of_64_kb()));
    ASSERT_EQ(globs.back().size(), 65528u);
    maps.resize(73);  // past the maps that mission building compares with its source
    maps[70] = gen::encode_map_items(gen::testing::glob_eggs_over_the_world(tiles, 256));
    maps[71] = gen::encode_map_items(gen::testing::glob_eggs_over_the_world(tiles, 4096));
    maps[72] = gen::encode_map_items(gen::testing::glob_eggs_over_the_world(gen::testing::kit_largest_glob(kit), 4096));
    ASSERT_EQ(maps[71].size(), 65536u);
    gen::write_flex_entries(globs, globs_file);
    gen::write_flex_entries(maps, maps_file);
    const auto run_on = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"halvrost-ashgrave-editor", folder.string()});
        return halvrost::testing::run_child_program(HALVROST_EDITOR_PROGRAM, arguments);
    };

    const fs::path mod = work / "mission";
    for (const std::string map : {"70", "71", "72"}) {
        const fs::path recorded = work / ("recorded " + map);
        gen::LevelRecords records;
        records.put({.map = 9, .seed = 5, .source_map = std::stoi(map), .next_map = 9});
        fs::create_directories(recorded);
        halvrost::testing::write_text(recorded / gen::level_records_file, records.to_json());
        for (const std::vector<std::string>& job : {std::vector<std::string>{"--pieces", map},
                                                    {"--mission", "5", "--source", map, "--mod", mod.string()},
                                                    {"--regenerate", recorded.string()}}) {
            const ChildRun r = run_on(job);
            EXPECT_EQ(r.exit_code, 1) << job[0] << " " << map;
            EXPECT_EQ(r.err, "error: map " + map + ": its items and globs cover more than 1048576 cells\n") << job[0];
            if (job[0] == "--pieces") { EXPECT_EQ(r.out, "") << map; }
        }
        EXPECT_FALSE(fs::exists(recorded / "STATIC")) << map;
    }
    EXPECT_FALSE(fs::exists(mod));
}

// A VASTMARK.JSON of more records than a mod has maps, as a hostile file may hold, is refused
// before any level is laid out, and nothing is written: a file of far more, larger than a record
// file may be, before it is read.
TEST_F(EditorJobs, RegeneratingMoreRecordsThanAModHasMapsIsRefused) {
    for (const std::size_t count : {std::size_t{170'000}, std::size_t{256}}) {
        const fs::path mod = work / ("records " + std::to_string(count));
        fs::create_directories(mod);
        const std::string json = gen::testing::mission_records_json(count);
        halvrost::testing::write_text(mod / "VASTMARK.JSON", json);
        const ChildRun r = run({"--regenerate", mod.string()});
        EXPECT_EQ(r.exit_code, 1);
        if (json.size() > gen::level_records_file_bound()) {
            EXPECT_EQ(r.err, "error: " + (mod / "VASTMARK.JSON").string() + " is " + std::to_string(json.size()) +
                                 " bytes, larger than a record file may be (376716 bytes)\n");
        } else {
            EXPECT_EQ(r.err, "generation failed: VASTMARK.JSON records " + std::to_string(count) +
                                 " levels, more than the 255 maps of a mod\n");
        }
        EXPECT_EQ(r.out, biome_list());
        EXPECT_FALSE(fs::exists(mod / "STATIC"));
        EXPECT_EQ(halvrost::testing::read_text(mod / "VASTMARK.JSON"), json);
    }
}

// A mod's record one byte larger than a record file may be is refused by the job that merges new levels
// into it and by the one that rebuilds from it, before the maps are written: the file and the maps
// stay as they were.
TEST_F(EditorJobs, ARecordFileLargerThanAnyModsIsRefusedAndKept) {
    const std::string records = read_text(data() / "mods" / mods::regenerate / "VASTMARK.JSON");
    const std::string too_large = records + std::string(gen::level_records_file_bound() + 1 - records.size(), ' ');
    for (const std::vector<std::string>& job :
         {std::vector<std::string>{"--generate", "7", "--levels", "2", "--mod"}, {"--regenerate"}}) {
        const fs::path mod = work / job[0].substr(2);
        fs::create_directories(mod);
        halvrost::testing::write_text(mod / "VASTMARK.JSON", too_large);
        std::vector<std::string> arguments = job;
        arguments.push_back(mod.string());
        const ChildRun r = run(arguments);
        EXPECT_EQ(r.exit_code, 1) << job[0];
        EXPECT_EQ(r.err, "error: " + (mod / "VASTMARK.JSON").string() +
                             " is 376717 bytes, larger than a record file may be (376716 bytes)\n");
        EXPECT_EQ(r.out, biome_list()) << job[0];
        EXPECT_FALSE(fs::exists(mod / "STATIC")) << job[0];
        EXPECT_EQ(read_text(mod / "VASTMARK.JSON"), too_large) << job[0];
    }
}

// --generate never leaves a record file that its reader refuses: merged into a record whose one
// long biome name makes it as large as the generators' largest, its levels make a larger file that
// is read again; into one just under the bound, they would make a file past it, which the job
// refuses before writing anything, naming the file and the bound.
TEST_F(EditorJobs, GenerateNeverWritesARecordFileItsReaderRefuses) {
    struct Case {
        const char* name;
        std::uintmax_t size;
        bool written;
    };
    for (const Case& c : {Case{"as large as the largest generated record", gen::largest_level_records_file(), true},
                          Case{"just under the bound", gen::level_records_file_bound() - 10, false}}) {
        SCOPED_TRACE(c.name);
        const fs::path mod = work / c.name;
        fs::create_directories(mod);
        const std::string records = gen::testing::record_with_long_name(c.size);
        halvrost::testing::write_text(mod / "VASTMARK.JSON", records);
        const ChildRun r = run({"--generate", "7", "--levels", "2", "--mod", mod.string()});
        EXPECT_EQ(r.exit_code, c.written ? 0 : 1) << r.err;
        if (c.written) {
            EXPECT_GT(fs::file_size(mod / "VASTMARK.JSON"), gen::largest_level_records_file());
            const std::optional<gen::LevelRecords> read = gen::read_level_records(mod);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->levels.size(), 3u);
            continue;
        }
        const std::string file = (mod / "VASTMARK.JSON").string();
        EXPECT_TRUE(r.err.starts_with("error: " + file + " would be ")) << r.err;
        EXPECT_TRUE(r.err.ends_with(" bytes, larger than a record file may be (376716 bytes)\n")) << r.err;
        EXPECT_EQ(r.out, biome_list());
        EXPECT_FALSE(fs::exists(mod / "STATIC"));
        EXPECT_EQ(read_text(mod / "VASTMARK.JSON"), records);
    }
}

// --generate writes the records before the maps. A run whose maps fail to be written, as a kill
// between the two writes would leave it, keeps the old maps beside new records, from which
// --regenerate rebuilds exactly the maps of a whole run; a run whose records fail writes no map.
TEST_F(EditorJobs, GenerateWritesTheRecordsBeforeTheMaps) {
    const std::vector<std::string> generate{"--generate", "7", "--levels", "2", "--mod"};
    const auto generated = [&](const fs::path& mod) {
        std::vector<std::string> arguments = generate;
        arguments.push_back(mod.string());
        return run(arguments);
    };
    const fs::path whole = work / "whole";
    ASSERT_EQ(generated(whole).exit_code, 0);

    const fs::path maps_failed = work / "maps failed";
    fs::create_directories(maps_failed / "STATIC/FIXED.DAT.tmp");
    const ChildRun cut = generated(maps_failed);
    EXPECT_EQ(cut.err, "error: cannot write " + (maps_failed / "STATIC/FIXED.DAT.tmp").string() + "\n");
    EXPECT_FALSE(fs::exists(maps_failed / "STATIC/FIXED.DAT"));
    EXPECT_EQ(read_text(maps_failed / "VASTMARK.JSON"), read_text(whole / "VASTMARK.JSON"));
    fs::remove(maps_failed / "STATIC/FIXED.DAT.tmp");
    EXPECT_EQ(run({"--regenerate", maps_failed.string()}).exit_code, 0);
    EXPECT_EQ(read_text(maps_failed / "STATIC/FIXED.DAT"), read_text(whole / "STATIC/FIXED.DAT"));

    const fs::path records_failed = work / "records failed";
    fs::create_directories(records_failed / "VASTMARK.JSON.tmp");
    const ChildRun refused = generated(records_failed);
    EXPECT_EQ(refused.err, "error: cannot write " + (records_failed / "VASTMARK.JSON.tmp").string() + "\n");
    EXPECT_FALSE(fs::exists(records_failed / "STATIC"));
}

TEST_F(EditorJobs, UnreadableGameDataIsAnError) {
    const fs::path broken = work / "broken";
    fs::create_directories(broken / "STATIC");
    halvrost::testing::write_text(broken / "STATIC" / "FIXED.DAT", "not an archive");
    for (const std::vector<std::string>& job : {std::vector<std::string>{"--pieces", "1"},
                                                {"--generate", "1"},
                                                {"--mission", "1", "--mod", (work / "m").string()}}) {
        std::vector<std::string> argv{"halvrost-ashgrave-editor", broken.string()};
        argv.insert(argv.end(), job.begin(), job.end());
        const ChildRun r = halvrost::testing::run_child_program(HALVROST_EDITOR_PROGRAM, argv);
        EXPECT_EQ(r.exit_code, 1) << job[0];
        EXPECT_TRUE(r.err.starts_with("error: ")) << r.err;
        EXPECT_EQ(r.out, "") << job[0];
    }
}

}  // namespace
}  // namespace halvrost::editor
