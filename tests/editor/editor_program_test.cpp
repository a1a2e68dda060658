// The editor program's start-up without a window: usage (also from the built program), refused
// values, the data check and the interface language, each before any window would open.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_command_line.h"
#include "editor/editor_program.h"
#include "editor_language.h"
#include "gamedata/languages.h"
#include "sample-data/editions.h"
#include "support/child_program.h"
#include "support/temp_dir.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int code = -1;
    std::string out, err;
    std::optional<EditorOptions> window;  // the options the window got, when it opened
    int language = -1;                    // the interface language when it opened
};

ProgramRun run_program(const std::vector<std::string_view>& args) {
    ProgramRun result;
    std::ostringstream out, err;
    const EditorHost host{.game_program = "/opt/halvrost/halvrost-ashgrave",
                          .run_window =
                              [&result](EditorOptions options, const ScreenshotRequest&) {
                                  result.window = std::move(options);
                                  result.language = game_data_language();
                                  return 0;
                              },
                          .out = out,
                          .err = err};
    result.code = run_editor_program(args, host);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// A data folder that passes the check: an empty STATIC/FIXED.DAT and the edition's files.
fs::path data_folder(const testing::TempDir& dir, std::string_view name, sample::Edition edition) {
    const fs::path folder = dir / name;
    fs::create_directories(folder / "STATIC");
    std::ofstream(folder / "STATIC" / "FIXED.DAT").put('\0');
    sample::write_edition(folder, edition);
    return folder;
}

TEST(EditorProgram, RefusalsEndBeforeAnyWindow) {
    const testing::TempDir dir;
    const std::string no_data = (dir / "no data").string();
    fs::create_directories(no_data);
    const std::string too_long = (dir / std::string(300, 'a')).string();
    struct Case {
        std::vector<std::string_view> args;
        std::string err;
    };
    const std::vector<Case> cases{
        {{no_data}, "no game data in '" + no_data + "' (STATIC/FIXED.DAT): give the game's data folder\n"},
        {{no_data, "--mod"}, "no game data in '--mod' (STATIC/FIXED.DAT): give the game's data folder\n"},
        {{no_data, "--generate", "7"},
         "no game data in '" + no_data + "' (STATIC/FIXED.DAT): give the game's data folder\n"},
        {{no_data, "--map", "many"}, "error: --map: 'many' is not a number\n"},
        {{no_data, "--mission", "12x"}, "error: --mission: '12x' is not a number\n"},
        {{too_long}, ""},  // the existence test fails with "name too long", not "not found"
    };
    for (const Case& c : cases) {
        const ProgramRun r = run_program(c.args);
        EXPECT_EQ(r.code, 1) << c.args.back();
        EXPECT_FALSE(r.window) << c.args.back();
        if (c.err.empty())
            EXPECT_TRUE(r.err.starts_with("error: ")) << r.err;
        else
            EXPECT_EQ(r.err, c.err);
    }
}

TEST(EditorProgram, HelpPrintsTheUsageWithoutTheDataCheck) {
    for (const auto& args : {std::vector<std::string_view>{"--help"}, {"/nowhere", "stray", "-h", "--map", "x"}}) {
        const ProgramRun r = run_program(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, editor_usage_text());
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(r.window);
    }
}

// The built program answers --help the same way: the usage on standard output, exit code 0.
TEST(EditorProgram, TheBuiltProgramPrintsTheUsage) {
    const halvrost::testing::ChildRun run =
        halvrost::testing::run_child_program(HALVROST_EDITOR_PROGRAM, {"halvrost-ashgrave-editor", "--help"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, editor_usage_text());
    EXPECT_EQ(run.err, "");
}

TEST(EditorProgram, LanguageFromTheEditionAndTheWindowsOptions) {
    const test::InLanguage restore(test::english);
    const testing::TempDir dir;
    struct Case {
        sample::Edition edition;
        int language;
    };
    for (const Case c : {Case{sample::Edition::Us123, 1}, Case{sample::Edition::French108, 0},
                         Case{sample::Edition::German107, 2}}) {
        const fs::path data = data_folder(dir, std::to_string(static_cast<int>(c.edition)), c.edition);
        const ProgramRun r = run_program({data.native(), "--map", "3", "--center", "5,6"});
        ASSERT_TRUE(r.window);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.language, c.language);
        EXPECT_EQ(r.window->data_folder, data);
        EXPECT_EQ(r.window->mod_folder, "mods/mon-niveau");
        EXPECT_EQ(r.window->start_map, 3);
        EXPECT_EQ(r.window->game_program, "/opt/halvrost/halvrost-ashgrave");
        EXPECT_EQ(std::pair(r.window->center_x, r.window->center_y), std::pair(5, 6));
    }
}

// F5 started from the build's output folder, as the README starts the editor: the game program
// it looks for beside itself is the one the build made.
TEST(EditorProgram, TestInGameFindsTheGameBesideTheBuiltEditor) {
    const fs::path looked_for = game_program_beside(fs::path(HALVROST_EDITOR_PROGRAM).parent_path());
    ASSERT_TRUE(fs::exists(looked_for)) << looked_for;
    EXPECT_TRUE(fs::equivalent(looked_for, HALVROST_GAME_PROGRAM));
    EXPECT_EQ(game_program_beside({}), "halvrost-ashgrave");
}

}  // namespace
}  // namespace halvrost::editor
