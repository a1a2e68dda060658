// "Test in game": the save before the start, the arrival egg chosen, and the game program started
// with exactly its four arguments (a fake program records them), through paths with spaces and
// quotes and no shell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor/editor_app.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "gamedata/file_io.h"
#include "map_item_maker.h"
#include "platform/start_program.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;
using test::make_item;

constexpr std::uint16_t egg = 404;  // family 8: frame 0 departure, frame 1 arrival

// The fake game's arguments once its record appears; nothing after 20 seconds.
std::optional<std::vector<std::string>> recorded_arguments(const fs::path& record) {
    for (int tries = 0; tries < 2000 && !fs::exists(record); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    reap_detached_programs();
    if (!fs::exists(record)) return std::nullopt;
    const Bytes bytes = read_whole_file(record);
    fs::remove(record);
    std::vector<std::string> arguments(1);
    for (std::uint8_t b : bytes) {
        if (b == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(b);
    }
    arguments.pop_back();
    return arguments;
}

class TestInGame : public ::testing::Test {
protected:
    TestInGame() : root_(harness_.dir() / "a b \"c\" 'd'") {
        test::write_editor_data(root_ / "data");
        setenv("HALVROST_FAKE_GAME_RECORD", record().c_str(), 1);
    }

    EditorApp& open(fs::path game_program = HALVROST_FAKE_GAME, std::optional<fs::path> mod_folder = {}) {
        EditorOptions options;
        options.data_folder = root_ / "data";
        options.mod_folder = mod_folder.value_or(mod());
        options.game_program = std::move(game_program);
        return harness_.open(options);
    }
    fs::path mod() const { return root_ / "my mod"; }
    // The sample mod folder whose maps hold a mission start and a contained one.
    fs::path start_maps_mod() const { return root_ / "data" / "mods" / "view"; }
    fs::path record() const { return harness_.dir() / "record"; }

private:
    test::EditorHarness harness_;
    fs::path root_;
    test::InLanguage english_{test::english};
};

TEST_F(TestInGame, StartsTheGameOnTheFramedArrivalEgg) {
    EditorApp& app = open();
    app.items = {make_item(9001, egg, 1, 0x0203), make_item(9002, egg, 1, 0x0103), make_item(9003, egg, 0, 0x0105),
                 make_item(9004, egg, 1, 0x001E)};
    const std::vector<std::int32_t> maps = app.map_numbers();
    ASSERT_FALSE(fs::exists(mod()));

    // Framed arrival 0x0103: egg 3, which another arrival's low byte (0x0203) also satisfies.
    app.framed_id = 9002;
    app.test_in_game();
    EXPECT_TRUE(app.status.starts_with("Starting: \"" HALVROST_FAKE_GAME "\" \"")) << app.status;
    const std::vector<std::string> expected{fs::absolute(app.data_folder).string(), "--mod",
                                            fs::absolute(mod()).string(),           "--map",
                                            std::to_string(app.map_number),         "--egg"};
    auto with_egg = [&](std::string e) {
        auto full = expected;
        full.push_back(std::move(e));
        return full;
    };
    EXPECT_EQ(recorded_arguments(record()), with_egg("3"));
    // Nothing had changed, yet the new mod got a complete FIXED.DAT.
    ASSERT_TRUE(fs::exists(mod() / "STATIC" / "FIXED.DAT"));
    EXPECT_EQ(gen::ModData(app.data_folder, mod()).map_numbers(), gen::ModData(app.data_folder, "").map_numbers());
    EXPECT_EQ(app.map_numbers(), maps);

    // A framed departure egg is ignored: the mission start.
    app.framed_id = 9003;
    app.test_in_game();
    EXPECT_EQ(recorded_arguments(record()), with_egg("30"));

    // The sample map of a mission start (this replaces `app`).
    EditorApp& sample = open(HALVROST_FAKE_GAME, start_maps_mod());
    sample.open_map(sample::editor_mod::mission_start_map);
    sample.test_in_game();
    EXPECT_EQ(recorded_arguments(record()),
              (std::vector<std::string>{expected[0], "--mod",
                                        fs::absolute(start_maps_mod()).string(), "--map", "29", "--egg", "30"}));
}

TEST_F(TestInGame, RefusalsStartNothing) {
    struct Case {
        const char* name;
        std::vector<gen::MapItem> items;
        std::string mod_text;  // "=" keeps the mod folder
        bool changed;
        fs::path game_program;
        std::string status;
        bool saved;
    };
    const std::vector<gen::MapItem> start{make_item(9001, egg, 1, 0x1E)};
    const std::vector<gen::MapItem> contained =
        gen::ModData(start_maps_mod().parent_path().parent_path(), start_maps_mod())
            .map_items(sample::editor_mod::contained_start_map);
    const std::string no_start =
        "No mission start on the map: Eggs tab > Mission start, then click in the view (or select an arrival egg).";
    const std::vector<Case> cases{
        {"contained start", contained, "=", false, HALVROST_FAKE_GAME, no_start, false},
        {"departure only", {make_item(9001, egg, 0, 0x1E)}, "=", true, HALVROST_FAKE_GAME, no_start, false},
        {"empty mod text, edits", start, "", true, HALVROST_FAKE_GAME, "Set a mod folder before saving.", false},
        {"empty mod text, none", start, "", false, HALVROST_FAKE_GAME, "Set a mod folder before saving.", false},
        {"no game program", start, "=", true, "", "halvrost not found next to the editor.", true},
        {"missing game program", start, "=", true, mod() / "nothing-here", "halvrost not found next to the editor.",
         true},
    };
    for (const Case& c : cases) {
        fs::remove_all(mod());
        EditorApp& app = open(c.game_program);
        app.items = c.items;
        app.map_changed = c.changed;
        if (c.mod_text != "=") app.mod_folder_text = c.mod_text;
        app.test_in_game();
        EXPECT_EQ(app.status, c.status) << c.name;
        EXPECT_EQ(fs::exists(mod() / "STATIC" / "FIXED.DAT"), c.saved) << c.name;
        EXPECT_FALSE(fs::exists(record())) << c.name;
    }
}

}  // namespace
}  // namespace halvrost::editor
