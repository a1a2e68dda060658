// The generate dialog on the editor kit's mod (maps 1, 2 and 4 stored, map 3 free, one level
// recorded): a level generated onto the free map, recorded with its first key card, opened and
// reported; and the cases that store nothing.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "editor/editor_app.h"
#include "editor/level_check.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "frame_driver.h"
#include "gen/biome_level.h"
#include "gen/room_graph.h"
#include "support/file_text.h"
#include "support/gen_kit.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;

TEST(GenerateDialog, TheLevelGoesOntoTheFirstFreeMapWithItsRecord) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    struct Case {
        std::size_t recorded;  // levels already in the mod's record
        bool guards;
        std::int32_t first_card;
    };
    for (const Case c : {Case{1, true, 4}, Case{3, false, 10}, Case{10, true, 1}}) {
        EditorApp& app = harness.open();
        gen::LevelRecords& records = app.mod_level_records();
        while (records.levels.size() < c.recorded)
            records.put({.map = 100 + static_cast<std::int32_t>(records.levels.size())});
        app.gen_seed = 12;
        app.gen_guards = c.guards;
        app.generate_level_dialog();

        EXPECT_EQ(app.map_number, 3);
        EXPECT_TRUE(app.mod_data.has_map(3));
        EXPECT_TRUE(app.records_changed);
        ASSERT_EQ(records.levels.size(), c.recorded + 1);
        const gen::LevelRecord& record = records.levels.back();
        EXPECT_EQ(std::tuple(record.map, record.next_map, record.seed, record.first_card, record.guards, record.biome),
                  std::tuple(3, 3, 12u, c.first_card, c.guards ? -1 : 0, -1));
        // The recorded options rebuild the level that was stored.
        const gen::Result again = gen::generate_biome_level(app.gen_data->biomes, record.biome_options());
        EXPECT_EQ(gen::check_room_graph(again), "");
        EXPECT_EQ(app.items.size(), again.items.size());
        EXPECT_EQ(app.status, "Level generated on map 3 (" + again.report.front() + ")");

        // Every map slot is now taken.
        app.generate_level_dialog();
        EXPECT_EQ(app.status, "No free map slot left.");
        EXPECT_EQ(records.levels.size(), c.recorded + 1);
    }
}

// Whatever the dialog asks for, the kit holds a script class for every trigger the generator places,
// so the level check of a fresh level finds no error.
TEST(GenerateDialog, AFreshLevelChecksWithoutErrors) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    struct Case {
        std::int32_t seed, locks, storeys;
    };
    for (const Case c : {Case{1, -1, -1}, Case{7, 4, 1}, Case{12, 4, 2}, Case{31, 0, 1}, Case{99, -1, 2}}) {
        EditorApp& app = harness.open();
        app.gen_seed = c.seed;
        app.gen_locks = c.locks;
        app.gen_storeys = c.storeys;
        app.generate_level_dialog();
        ASSERT_EQ(app.map_number, 3) << app.status;
        app.run_checks();
        for (const LevelProblem& problem : app.problems)
            EXPECT_NE(problem.level, problem_level::error) << "seed " << c.seed << ": " << problem.text;
    }
}

TEST(GenerateDialog, TheNextSaveWritesTheRecordBesideTheMod) {
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    app.gen_seed = 99;
    app.generate_level_dialog();
    ASSERT_TRUE(app.records_changed);
    ASSERT_TRUE(app.save()) << app.status;
    const std::optional<gen::LevelRecords> saved = gen::read_level_records(harness.mod());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->levels.size(), 2u);
    EXPECT_EQ(std::pair(saved->levels[1].map, saved->levels[1].seed), std::pair(3, 99u));
    EXPECT_TRUE(gen::ModData(harness.data(), harness.mod()).has_map(3));
}

TEST(GenerateDialog, GameDataThatCannotBeReadLeavesTheEditorRunning) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    // The editor reads its globs from the mod; the generator reads the shipped ones.
    fs::remove(harness.data() / "STATIC" / "GLOB.FLX");
    EditorApp& app = harness.open();
    app.map_changed = true;
    app.generate_level_dialog();
    EXPECT_TRUE(app.status.starts_with("Generation failed: cannot open ")) << app.status;
    EXPECT_FALSE(app.mod_data.has_map(3));
    EXPECT_FALSE(app.records_changed);
    EXPECT_EQ(app.gen_data, nullptr);
}

// A mod whose record is larger than a record file may be: the editor shows it without records, the
// dialog refuses naming the file, and a save leaves the file as it was.
TEST(GenerateDialog, ARecordFileLargerThanAnyModsIsRefusedAndKept) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    const fs::path file = harness.mod() / "VASTMARK.JSON";
    std::string too_large = halvrost::testing::read_text(file);
    too_large.resize(gen::level_records_file_bound() + 1, ' ');
    halvrost::testing::write_text(file, too_large);
    EditorApp& app = harness.open();
    test::set_up_imgui_frames({1600, 900});
    test::run_frame(app);
    app.generate_level_dialog();
    EXPECT_EQ(app.status, "Generation failed: " + file.string() +
                              " is 376717 bytes, larger than a record file may be (376716 bytes)");
    EXPECT_FALSE(app.mod_data.has_map(3));
    EXPECT_FALSE(app.records_changed);
    app.map_changed = true;
    EXPECT_TRUE(app.save()) << app.status;
    EXPECT_EQ(halvrost::testing::read_text(file), too_large);
}

// A record kept by hand near its bound: a full one indented anew with a key a line is read, and the
// level generated onto it is recorded and saved; one whose long biome name leaves no room for the
// new record refuses the level, naming the file and the bound, stores nothing and is kept.
TEST(GenerateDialog, ARecordNearItsBoundTakesTheLevelsThatFit) {
    const test::InLanguage english(test::english);
    struct Case {
        const char* name;
        std::string records;
        bool generated;
    };
    const Case cases[] = {
        {"a full record indented by hand", gen::testing::records_indented_by_hand(246), true},
        {"a long name just under the bound", gen::testing::record_with_long_name(gen::level_records_file_bound() - 10),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::EditorHarness harness;
        const fs::path file = harness.mod() / "VASTMARK.JSON";
        halvrost::testing::write_text(file, c.records);
        EditorApp& app = harness.open();
        app.gen_seed = 12;
        app.generate_level_dialog();
        if (!c.generated) {
            EXPECT_TRUE(app.status.starts_with("Generation failed: " + file.string() + " would be ")) << app.status;
            EXPECT_TRUE(app.status.ends_with(" bytes, larger than a record file may be (376716 bytes)")) << app.status;
        }
        EXPECT_EQ(app.mod_data.has_map(3), c.generated);
        EXPECT_EQ(app.records_changed, c.generated);
        app.map_changed = true;
        ASSERT_TRUE(app.save()) << app.status;
        if (c.generated) {
            const std::optional<gen::LevelRecords> saved = gen::read_level_records(harness.mod());
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->levels.size(), 247u);
            EXPECT_EQ(saved->levels.back().map, 3);
            continue;
        }
        EXPECT_EQ(halvrost::testing::read_text(file), c.records);
    }
}

TEST(GenerateDialog, TheMenuSeedsFromTheTicksAndTheSeedStaysPositive) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    std::uint32_t ticks = 0;
    EditorApp& app = harness.open(harness.options(), [&ticks] { return ticks; });
    test::set_up_imgui_frames({1600, 900});
    struct Case {
        std::uint32_t ticks;
        std::int32_t seed;  // (ticks mod 100000) + 1
    };
    for (const Case c : {Case{0, 1}, Case{99999, 100000}, Case{100000, 1}, Case{123456, 23457},
                         Case{4294967295u, 67296}}) {
        ticks = c.ticks;
        const std::vector<Menu> menus = editor_menus(app);
        const Menu& map = menus[test::menu_index(menus, "Map")];
        map.entries[test::entry_index(map, "Generate a level (Halvrost: Vastmark)...")].choose();
        EXPECT_TRUE(app.generate_requested);
        EXPECT_EQ(app.gen_seed, c.seed) << c.ticks;
    }
    app.gen_seed = -5;
    for (int n = 0; n < 3; ++n) test::run_frame(app);
    EXPECT_FALSE(app.generate_requested);
    const ImGuiWindow* popup = ImGui::FindWindowByName("Halvrost: Vastmark###generate_level");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Active);
    EXPECT_EQ(app.gen_seed, 0);
    EXPECT_NE(app.gen_data, nullptr);
}

}  // namespace
}  // namespace halvrost::editor
