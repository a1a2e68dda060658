// The shell's notices: the nearest palette colour, the autosave icon and the display-mode notice.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell_notices.h"
#include "game_fixture.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::GameFolder;

// A palette is a flat run of r, g, b triples, so entry i starts at byte 3 * i.
void set_palette_entry(Palette& palette, std::size_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    palette[3 * index] = r;
    palette[3 * index + 1] = g;
    palette[3 * index + 2] = b;
}

// Pixels are stored row by row, so (x, y) sits at y * width + x.
std::uint8_t pixel_at(const Surface8& surface, std::int32_t x, std::int32_t y) {
    return surface.pixels[static_cast<std::size_t>(y * surface.width + x)];
}

TEST(ShellNotices, NearestColourSkipsTheFixedIndicesAndTakesTheFirstOnATie) {
    Palette palette{};
    palette.fill(128);
    set_palette_entry(palette, 3, 10, 20, 30);    // exact, but below 15
    set_palette_entry(palette, 255, 10, 20, 30);  // exact, but past 254
    set_palette_entry(palette, 40, 11, 20, 30);
    set_palette_entry(palette, 30, 10, 21, 30);  // the same distance, earlier
    // Entries 40 and 30 are both one step from (10, 20, 30), so the earlier index, 30, wins.
    EXPECT_EQ(nearest_palette_index(palette, 10, 20, 30), 30);
    // Every entry is 128, so the tie goes to 15, the first index allowed. Entry 3 lies below that.
    EXPECT_EQ(nearest_palette_index(palette, 128, 128, 128), 15);
}

TEST(ShellNotices, IconPixelsBecomeIndicesAndAreDrawnDoubled) {
    Palette palette{};
    palette.fill(0);
    std::array<std::uint32_t, autosave_icon_size> picture{};
    // Pixels are 0xRRGGBBAA. A zero alpha byte makes a pixel transparent whatever its colour,
    // while any other alpha maps to the nearest colour.
    picture[0] = 0xFF000080;                   // red, half opaque
    picture[1] = 0xFF000000;                   // red, but alpha 0
    picture[autosave_icon_width] = 0x00FF00FF;  // green, second row
    set_palette_entry(palette, 20, 250, 0, 0);
    set_palette_entry(palette, 21, 0, 250, 0);
    const std::vector<std::uint8_t> indices = autosave_icon_indices(picture, palette);
    EXPECT_EQ(indices[0], 20);
    EXPECT_EQ(indices[1], icon_transparent);
    EXPECT_EQ(indices[autosave_icon_width], 21);

    // The layer is filled with 7, so a pixel the icon leaves untouched still reads 7.
    Surface8 layer(640, 480, 7);
    draw_autosave_icon(layer, indices);
    // Icon pixel (0, 0) covers the 2 x 2 block at x 588 to 589, y 8 to 9.
    for (const auto& [x, y] : {std::pair{588, 8}, {589, 8}, {588, 9}, {589, 9}}) EXPECT_EQ(pixel_at(layer, x, y), 20);
    EXPECT_EQ(pixel_at(layer, 590, 8), 7);  // transparent
    // The icon's second row lands at y 10 to 11.
    EXPECT_EQ(pixel_at(layer, 588, 10), 21);
    EXPECT_EQ(pixel_at(layer, 589, 11), 21);
    // The picture itself: 22 x 21 with transparent corners.
    EXPECT_EQ(autosave_icon_picture()[0] & 0xFF, 0u);
}

TEST(ShellNotices, GameIconKeepsItsFirstColoursAndTheNoticeFollowsTheDisplay) {
    const GameFolder folder;
    const auto game = folder.make_started_game(true);
    game->autosave();
    ASSERT_GT(game->autosave_icon_left(), 0u);
    Surface8 first(640, 480, 0), second(640, 480, 0);
    game->draw_autosave_icon(first);
    // The base palette is reversed after the first draw. The icon must still draw the same
    // indices, because they are not worked out again from the changed palette.
    std::reverse(game->world().base_palette.begin(), game->world().base_palette.end());
    game->draw_autosave_icon(second);
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_NE(first.pixels, Surface8(640, 480, 0).pixels);

    EXPECT_EQ(game->display_notice_left(), 0u);
    Surface8 frame(640, 480, 0);
    game->draw_display_notice(frame);
    // The notice draws nothing while no time is left on it.
    EXPECT_EQ(frame.pixels, Surface8(640, 480, 0).pixels);  // not shown
    game->toggle_original_display();
    EXPECT_TRUE(game->original_display());
    // Toggling the display starts the notice at 2,000,000, and a single tick of that length below
    // counts it down to 0.
    EXPECT_EQ(game->display_notice_left(), 2'000'000u);
    game->draw_display_notice(frame);
    const std::uint8_t light = nearest_palette_index(game->world().palette, 255, 255, 255);
    const std::uint8_t dark = nearest_palette_index(game->world().palette, 0, 0, 0);
    // Each text pixel has its shadow one pixel down and right, unless text covers it.
    std::size_t text_pixels = 0;
    // Both loops stop one short of the edge, so the shadow pixel at (x + 1, y + 1) is always
    // inside the frame.
    for (std::int32_t y = 0; y + 1 < frame.height; ++y)
        for (std::int32_t x = 0; x + 1 < frame.width; ++x) {
            if (pixel_at(frame, x, y) != light) continue;
            ++text_pixels;
            EXPECT_TRUE(pixel_at(frame, x + 1, y + 1) == dark || pixel_at(frame, x + 1, y + 1) == light)
                << x << "," << y;
        }
    EXPECT_GT(text_pixels, 0u);
    game->tick(2'000'000);
    EXPECT_EQ(game->display_notice_left(), 0u);
}

}  // namespace
}  // namespace halvrost
