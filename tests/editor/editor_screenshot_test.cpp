// The editor program end to end without a display: a screenshot run writes the window's third
// frame as a 1600 x 900 BMP whose view shows the map's picture, pixel for pixel where the view
// draws nothing over it; a screenshot named at /dev/stdout goes where standard output leads, or
// the run says why not.
#include <SDL.h>
#include <imgui.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_app.h"
#include "editor/ui_font.h"
#include "editor_harness.h"
#include "platform/start_program.h"
#include "support/child_program.h"
#include "support/child_work.h"
#include "support/file_text.h"
#include "support/fnv1a.h"
#include "support/ordinary_user.h"
#include "support/private_dev.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> editor_argv(const std::vector<std::string>& arguments) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<std::string> argv{"halvrost-ashgrave-editor"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

int run_editor(const std::vector<std::string>& arguments) {
    const auto child = start_program(HALVROST_EDITOR_PROGRAM, editor_argv(arguments));
    return child ? wait_for_program(*child) : -1;
}

std::uint32_t rgb_at(const SDL_Surface& surface, int x, int y) {
    std::uint8_t r = 0, g = 0, b = 0;
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * surface.format->BytesPerPixel, sizeof pixel);
    SDL_GetRGB(pixel, surface.format, &r, &g, &b);
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

TEST(EditorScreenshot, ThirdFrameShowsTheMapView) {
    test::EditorHarness harness;
    const fs::path mod = harness.data() / "mods" / "view";
    const fs::path shot = harness.dir() / "shot one.bmp";
    ASSERT_EQ(run_editor({harness.data().string(), "--mod", mod.string(), "--map", "36", "--screenshot",
                          shot.string(), "--frames", "3"}),
              0);
    SDL_Surface* picture = SDL_LoadBMP(shot.c_str());
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    EXPECT_EQ(std::pair(picture->w, picture->h), std::pair(1600, 900));

    // The same editor in this process, with the same font and three frames of the same size.
    find_ui_font();
    test::set_up_imgui_frames({1600, 900});
    EditorOptions options = harness.options();
    options.mod_folder = mod;
    options.start_map = 36;
    EditorApp& app = harness.open(options);
    for (int n = 0; n < 3; ++n) {
        ImGui::NewFrame();
        app.frame();
        ImGui::EndFrame();
    }
    ASSERT_GT(app.picture_w, 0);
    int drawn = 0, matching = 0;
    for (std::int32_t y = 0; y < app.picture_h; ++y)
        for (std::int32_t x = 0; x < app.picture_w; ++x) {
            const std::uint8_t index = app.view_picture.pixels[static_cast<std::size_t>(y) * app.picture_w + x];
            if (index == 0) continue;
            const std::size_t at = std::size_t{index} * 3;
            const std::uint32_t expected =
                (std::uint32_t{app.palette[at]} << 16) | (std::uint32_t{app.palette[at + 1]} << 8) | app.palette[at + 2];
            ++drawn;
            if (rgb_at(*picture, static_cast<int>(app.view_x) + x, static_cast<int>(app.view_y) + y) == expected)
                ++matching;
        }
    SDL_FreeSurface(picture);
    EXPECT_GT(drawn, 100);
    // The markers and outlines over the picture cover a few of the points.
    EXPECT_GE(matching, drawn * 9 / 10) << matching << " of " << drawn;
}

// The error lines of a program's standard error: what it says beside any notes of the libraries.
std::string error_lines(const std::string& err) {
    std::string lines;
    for (std::size_t at = 0; at < err.size();) {
        const std::size_t end = std::min(err.find('\n', at), err.size());
        if (err.compare(at, 7, "error: ") == 0) lines += err.substr(at, end - at) + "\n";
        at = end + 1;
    }
    return lines;
}

// `--screenshot /dev/stdout`, by root and by an ordinary user in a /dev of the test's own: into a
// file (`> file`) or a pipe left non-blocking that fills before its reader takes anything, exactly
// the picture a run writes to a plain file arrives; a reader that goes early, and standard output
// closed at the start (where the editor's first socket would take its number), end the run with
// why. /dev/stdout stays a link.
TEST(EditorScreenshot, AScreenshotAtDevStdoutGoesIntoWhatStandardOutputHasOpen) {
    namespace support = halvrost::testing;
    struct Case {
        const char* name;
        support::StandardOutput out;
        bool picture;        // standard output gets the picture, and the run ends well
        std::string errors;  // otherwise its error line
    };
    const Case cases[] = {
        {"into a file", support::StandardOutput::file, true, ""},
        {"into a non-blocking pipe that fills", support::StandardOutput::non_blocking_pipe, true, ""},
        {"into a pipe whose reader has gone", support::StandardOutput::broken_pipe, false,
         "error: cannot write /dev/stdout: Broken pipe\n"},
        {"with standard output closed", support::StandardOutput::closed, false,
         "error: cannot write /dev/stdout: standard output was closed when the program started\n"},
    };
    test::EditorHarness harness;
    const fs::path shot = harness.dir() / "shot.bmp";
    const auto arguments = [&](const std::string& file) {
        return editor_argv(
            {harness.data().string(), "--mod", harness.mod().string(), "--screenshot", file, "--frames", "1"});
    };
    const support::ChildRun reference = support::run_child_program(HALVROST_EDITOR_PROGRAM, arguments(shot.string()));
    ASSERT_EQ(reference.exit_code, 0) << reference.err;
    const std::string picture = support::size_and_hash(support::read_text(shot));
    for (const Case& c : cases) {
        for (const bool ordinary_user : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ordinary_user ? ", an ordinary user" : ", root"));
            const support::ChildWork run = support::run_child_work(
                [&] {
                    const std::string why_not = support::enter_private_dev();
                    return why_not.empty() && ordinary_user ? support::become_ordinary_user(harness.dir().path())
                                                            : why_not;
                },
                [&] {
                    const support::ChildRun editor =
                        support::run_child_program(HALVROST_EDITOR_PROGRAM, arguments("/dev/stdout"), c.out);
                    return "exit " + std::to_string(editor.exit_code) + ", out " + support::size_and_hash(editor.out) +
                           ", " + error_lines(editor.err) + (fs::is_symlink("/dev/stdout") ? "a link" : "no link");
                });
            if (!run.ran) GTEST_SKIP() << "no /dev of the test's own here: " << run.why_not;
            EXPECT_EQ(run.result, c.picture ? "exit 0, out " + picture + ", a link"
                                            : "exit 1, out " + support::size_and_hash("") + ", " + c.errors + "a link");
        }
    }
}

}  // namespace
}  // namespace halvrost::editor
