/*
 * Checks the program's fixed texts and exit codes by calling them directly: the version line,
 * refusing a data folder that has no STATIC folder, a fatal error written to a stream and handed
 * to an optional box callback, mapping script faults to an exit code, and the status line's
 * figures and length.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/program_messages.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

TEST(ProgramMessages, VersionLineIsTheBuiltInText) { EXPECT_EQ(version_line(), "halvrost-ashgrave v1.96.0\n"); }

TEST(ProgramMessages, RequiresAStaticFolderAndNamesTheFolderAsTyped) {
    testing::TempDir dir;
    const std::string expected =
        "no game data in 'my data/é': copy the files of an install of the game (French 1.08, US 1.23 or English "
        "1.01) there, or its .iso image (GAME.GOG in the GOG release)";
    // The temporary folder starts empty; the message quotes the name as passed, not the real path.
    EXPECT_EQ(testing::error_text([&] { require_game_data(dir.path(), "my data/é"); }), expected);
    // A plain file called STATIC is refused just like a missing one.
    std::ofstream(dir / "STATIC") << "a file, not a folder";
    EXPECT_EQ(testing::error_text([&] { require_game_data(dir.path(), "my data/é"); }), expected);
    std::filesystem::remove(dir / "STATIC");
    std::filesystem::create_directory(dir / "STATIC");
    // With STATIC now a folder nothing is thrown, so the captured text is empty whatever name is
    // given.
    EXPECT_EQ(testing::error_text([&] { require_game_data(dir.path(), "x"); }), "");
}

TEST(ProgramMessages, FatalErrorGoesToStandardErrorAndTheReplaceableBox) {
    std::ostringstream err;
    std::vector<std::string> shown;
    const int code = report_fatal_error(err, "cannot write out.png", [&](std::string_view title, std::string_view text) {
        shown.push_back(std::string(title) + "|" + std::string(text));
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.str(), "error: cannot write out.png\n");
    EXPECT_EQ(shown, std::vector<std::string>{"halvrost-ashgrave|cannot write out.png"});
    std::ostringstream quiet;
    // An empty callback still writes the stream line and returns 1.
    EXPECT_EQ(report_fatal_error(quiet, "x", {}), 1);
    EXPECT_EQ(quiet.str(), "error: x\n");
}

TEST(ProgramMessages, CaptureExitCodeSaysWhetherScriptsFaulted) {
    EXPECT_EQ(capture_exit_code(0), 0);
    // Any nonzero fault count, here 1 or 2, gives exit code 2.
    EXPECT_EQ(capture_exit_code(1), 2);
    EXPECT_EQ(capture_exit_code(2), 2);
}

TEST(ProgramMessages, StatusLineShowsEveryFigure) {
    const StatusFigures figures{.camera_x = 1024, .camera_y = -8, .camera_z = 16, .frame_rate = 0, .processes = 7,
                                .items = 312, .drawn = 95, .script_faults = 2, .missing_intrinsic_calls = 3};
    EXPECT_EQ(status_line(figures),
              "halvrost  camera (1024, -8, 16)  0 fps  processes 7  items 312 drawn 95  usecode faults 2  "
              "missing intrinsic calls 3");
    // A frame rate of 1e300 would need about 300 digits, yet the line stays at 255 characters.
    const StatusFigures huge{.frame_rate = 1e300};
    EXPECT_EQ(status_line(huge).size(), 255u);
}

}  // namespace
}  // namespace halvrost
