// The Display on SDL's dummy video driver with the software renderer; pixels read back with
// SDL_RenderReadPixels.
#include <gtest/gtest.h>

#include <vector>

#include "game/display.h"
#include "sdl_video.h"

namespace halvrost {
namespace {

using testing::SdlDummyTest;

class DisplayTest : public SdlDummyTest {};

// ARGB pixels of the renderer's whole output.
std::vector<std::uint32_t> read_back(const Display& display) {
    const auto [width, height] = display.output_size();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    // The pitch is width * 4 because each ARGB8888 pixel is four bytes; any other pitch would skew
    // every row after the first.
    EXPECT_EQ(SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0)
        << SDL_GetError();
    return pixels;
}

// Scale 2 gives a 1280 by 960 window for a 640 by 480 frame, while the logical size and the
// streaming texture stay at the frame size. The title is compared as UTF-8 bytes, the form SDL
// returns titles in.
TEST_F(DisplayTest, OpensAWindowTwiceTheFrameWithTheFrameAsTextureAndLogicalSize) {
    Display display("Halvrost: Ashgrave \u2014 TERVAL", 640, 480, 2, false);
    int width = 0, height = 0;
    SDL_GetWindowSize(display.window(), &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);
    EXPECT_STREQ(SDL_GetWindowTitle(display.window()), "Halvrost: Ashgrave \xE2\x80\x94 TERVAL");
    EXPECT_NE(SDL_GetWindowFlags(display.window()) & SDL_WINDOW_RESIZABLE, 0u);
    int logical_w = 0, logical_h = 0;
    SDL_RenderGetLogicalSize(display.renderer(), &logical_w, &logical_h);
    EXPECT_EQ(logical_w, 640);
    EXPECT_EQ(logical_h, 480);
    int texture_w = 0, texture_h = 0;
    Uint32 format = 0;
    int access = 0;
    SDL_QueryTexture(display.texture(), &format, &access, &texture_w, &texture_h);
    EXPECT_EQ(format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STREAMING);
    EXPECT_EQ(texture_w, 640);
    EXPECT_EQ(texture_h, 480);
}

// Resizing to the current size must keep the same texture pointer, while a new size gives a
// texture and a logical size of that size.
TEST_F(DisplayTest, ResizeToTheSameSizeKeepsTheTexture) {
    Display display("t", 640, 480, 1, false);
    SDL_Texture* const first = display.texture();
    display.resize(640, 480);
    EXPECT_EQ(display.texture(), first);
    display.resize(960, 540);
    EXPECT_EQ(display.texture_size(), std::make_pair(960, 540));
    int logical_w = 0, logical_h = 0;
    SDL_RenderGetLogicalSize(display.renderer(), &logical_w, &logical_h);
    EXPECT_EQ(logical_w, 960);
    EXPECT_EQ(logical_h, 540);
}

// Palette holds RGB triples, so entry 7 starts at 3 * 7, and pixel (5, 10) of a 64-wide frame sits
// at 10 * 64 + 5. The expected colour fits 255 * (v / 255) ^ (1 / gamma), rounded: with gamma 2,
// 64 gives 127.7, so 128, and 128 gives 180.7, so 181.
TEST_F(DisplayTest, PresentsTheFrameThroughPaletteAndGamma) {
    Display display("t", 64, 48, 1, false);
    Palette palette{};
    palette[3 * 7] = 64;
    palette[3 * 7 + 1] = 128;
    palette[3 * 7 + 2] = 255;
    Surface8 frame(64, 48, 0);
    frame.pixels[static_cast<std::size_t>(10 * 64 + 5)] = 7;
    display.set_gamma(2.0);
    display.present_indexed(frame, palette);
    const auto pixels = read_back(display);
    EXPECT_EQ(pixels[10 * 64 + 5], 0xFF80B5FFu);  // 64 -> 128, 128 -> 181, 255 -> 255
    // Index 0 maps to the zeroed palette entry, so the rest is black with full alpha.
    EXPECT_EQ(pixels[0], 0xFF000000u);
}

// With gamma 0.5 the same formula squares: 64 gives 16.06, so 16, and 128 gives 64.25, so 64. The
// source alpha is 0, yet FF is read back.
TEST_F(DisplayTest, PresentsRgbPixelsThroughGamma) {
    Display display("t", 8, 4, 1, false);
    std::vector<std::uint32_t> pixels(32, 0x00404080u);
    display.set_gamma(0.5);
    display.present_rgb(pixels, 8, 4);
    // Index 9 is column 1 of row 1 in the 8-wide frame.
    EXPECT_EQ(read_back(display)[9], 0xFF101040u);  // 64 -> 16, 128 -> 64
}

// mode starts at SDL_ScaleModeBest, so a failing query cannot pass as nearest. Calling set_smooth
// before resize checks that the new texture keeps linear scaling.
TEST_F(DisplayTest, SmoothScalingFollowsTheFlagAndSurvivesAResize) {
    Display display("t", 32, 24, 1, false);
    SDL_ScaleMode mode = SDL_ScaleModeBest;
    SDL_GetTextureScaleMode(display.texture(), &mode);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
    display.set_smooth(true);
    display.resize(40, 30);
    SDL_GetTextureScaleMode(display.texture(), &mode);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
}

}  // namespace
}  // namespace halvrost
