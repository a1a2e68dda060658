// "Test in game": the save before the start, the arrival egg chosen, and the game program started
// with exactly its four arguments (a fake program records them), through paths with spaces and
// quotes and no shell; and the README's first editor command, played from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/editor_app.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "gamedata/file_io.h"
#include "map_item_maker.h"
#include "platform/start_program.h"
#include "sample-data/sample_data.h"
#include "support/child_program.h"
#include "support/file_text.h"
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

// The README's first editor command: the words after the program, the sample data's place in it
// ("build/demo/sample-data") standing for `sample`.
std::vector<std::string> readme_editor_command(const fs::path& sample) {
    constexpr std::string_view program = "build/release/bin/halvrost-ashgrave-editor ";
    constexpr std::string_view sample_place = "build/demo/sample-data";
    std::istringstream readme(testing::read_text(HALVROST_README));
    for (std::string line; std::getline(readme, line);) {
        const std::size_t at = line.find(program);
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + program.size()));
        std::vector<std::string> command;
        for (std::string word; words >> word;)
            command.push_back(word.starts_with(sample_place) ? (sample / word.substr(sample_place.size() + 1)).string()
                                                             : word);
        return command;
    }
    return {};
}

// The value after the option in the command, "" without one.
std::string option_value(const std::vector<std::string>& command, std::string_view option) {
    const auto found = std::find(command.begin(), command.end(), option);
    return found != command.end() && found + 1 != command.end() ? *(found + 1) : "";
}

// The README's first editor command on the sample data: the map opens with no error or warning in
// the level check, and Test in game from it starts the game on the map's floor, not in the black
// around it: more than the player is drawn.
TEST(ReadmeEditorCommand, OpensAMapThatChecksCleanAndPlaysOnAFloor) {
    test::EditorHarness harness;
    const fs::path sample = harness.dir() / "sample-data";
    sample::write_sample_data(sample);
    const std::vector<std::string> command = readme_editor_command(sample);
    ASSERT_GE(command.size(), 5u) << "the README's editor command with --mod and --map";

    EditorOptions options;
    options.data_folder = command.front();
    options.mod_folder = option_value(command, "--mod");
    options.start_map = std::stoi(option_value(command, "--map"));
    options.game_program = HALVROST_FAKE_GAME;
    EditorApp& app = harness.open(options);
    ASSERT_EQ(app.map_number, options.start_map);
    app.run_checks();
    for (const LevelProblem& problem : app.problems)
        EXPECT_EQ(problem.level, problem_level::note) << problem.text;

    const fs::path record = harness.dir() / "record";
    setenv("HALVROST_FAKE_GAME_RECORD", record.c_str(), 1);
    app.test_in_game();
    const auto arguments = recorded_arguments(record);
    ASSERT_TRUE(arguments);
    std::vector<std::string> capture = *arguments;
    capture.insert(capture.begin(), "halvrost-ashgrave");
    const fs::path picture = harness.dir() / "first frame.png";
    capture.insert(capture.end(), {"--frames", "10", "--png", picture.string()});
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const testing::ChildRun run = testing::run_child_program(HALVROST_GAME_PROGRAM, capture);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::smatch drawn;
    ASSERT_TRUE(std::regex_search(run.out, drawn, std::regex(R"(drawn (\d+))"))) << run.out;
    EXPECT_GT(std::stoi(drawn[1]), 1) << run.out;
}

}  // namespace
}  // namespace halvrost::editor
