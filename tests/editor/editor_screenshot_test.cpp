// The editor program end to end without a display: a screenshot run writes the window's third
// frame as a 1600 x 900 BMP whose view shows the map's picture, pixel for pixel where the view
// draws nothing over it.
#include <SDL.h>
#include <imgui.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_app.h"
#include "editor/ui_font.h"
#include "editor_harness.h"
#include "platform/start_program.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;

int run_editor(const std::vector<std::string>& arguments) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<std::string> argv{"halvrost-ashgrave-editor"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto child = start_program(HALVROST_EDITOR_PROGRAM, argv);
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

}  // namespace
}  // namespace halvrost::editor
