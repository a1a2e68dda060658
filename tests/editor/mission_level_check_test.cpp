// Mission levels as the editor's mission job writes them, opened in the editor: the level check
// finds no error in them, their steam's damage egg included, and still finds a trigger egg placed
// with a type that no script class handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "editor/editor_app.h"
#include "editor/editor_jobs.h"
#include "editor/level_check.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "gen/mission_steam.h"

namespace halvrost::editor {
namespace {

std::vector<std::string> error_texts(const EditorApp& app) {
    std::vector<std::string> errors;
    for (const LevelProblem& problem : app.problems)
        if (problem.level == problem_level::error) errors.push_back(problem.text);
    return errors;
}

TEST(MissionLevelCheck, FreshMissionLevelsWithSteamCheckWithoutErrors) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    for (const std::uint32_t seed : {0u, 1u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        const std::filesystem::path mod = harness.dir() / ("mission-" + std::to_string(seed));
        std::ostringstream out, err;
        ASSERT_EQ(run_mission_job(harness.data(), mod, seed, 1, {out, err}), 0) << err.str();
        const std::string printed = out.str();
        EditorOptions options = harness.options();
        options.mod_folder = mod;
        options.start_map = std::stoi(printed.substr(printed.rfind("--map ") + 6));
        EditorApp& app = harness.open(options);
        ASSERT_EQ(app.map_number, options.start_map);
        const auto steam = std::ranges::find(app.items, gen::steam_shape, &MapItem::shape);
        ASSERT_NE(steam, app.items.end()) << "every kit mission has steam";
        const MapItem at = *steam;
        app.run_checks();
        EXPECT_EQ(error_texts(app), std::vector<std::string>{});

        // A trigger egg of the steam's link still has no class that handles it.
        app.tool = trigger_tool;
        app.tool_value = gen::item_link(at);
        app.place_with_tool(at.x + 200, at.y);
        app.run_checks();
        EXPECT_EQ(error_texts(app), std::vector<std::string>{"Trigger egg of type " + hex_byte(gen::item_link(at)) +
                                                             ": no usecode class handles it."});
    }
}

}  // namespace
}  // namespace halvrost::editor
