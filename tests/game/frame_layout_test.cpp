/*
 * Exercises the helpers that fit the 640 x 480 layer into frames of any size and place things on
 * screen. prepare_frame decides the layer's offset and whether the frame is larger, or swaps an
 * undersized frame for a new 640 x 480 one. copy_layer_out and copy_layer_back then move the layer
 * through a scratch surface at that offset. copy_centre copies one surface into another of a
 * different size. sprite_screen_position and reticle_screen_position project world points onto the
 * screen. frame_content and world_view_lit decide what a frame shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frame_layout.h"

namespace halvrost {
namespace {

// Row-major index y * width + x with no bounds check. The product is taken in int before the cast,
// which these test sizes keep well in range.
std::uint8_t& at(Surface8& s, std::int32_t x, std::int32_t y) { return s.pixels[static_cast<std::size_t>(y * s.width + x)]; }

// Each pixel's value tells its place, so a shifted copy shows.
Surface8 numbered(std::int32_t width, std::int32_t height) {
    Surface8 s(width, height, 0);
    for (std::int32_t y = 0; y < height; ++y) {
        // The cast keeps only the low 8 bits, so values repeat: (320, 120) holds 1801 mod 256 = 9.
        // The checks below compare positions against each other, never against unique values.
        for (std::int32_t x = 0; x < width; ++x) at(s, x, y) = static_cast<std::uint8_t>(x * 3 + y * 7 + 1);
    }
    return s;
}

TEST(FrameLayout, CentresTheLayerInLargerFramesAndReplacesSmallerOnes) {
    struct Case {
        std::int32_t width, height;
        FrameLayout layout;
        std::int32_t out_width, out_height;
        ScreenPoint status_bar;
    };
    // The offsets are half the extra size: 1280 x 720 gives ((1280 - 640) / 2, (720 - 480) / 2) =
    // (320, 120). 641 x 480 is larger but rounds to (0, 0). Frames below 640 or 480 in either
    // direction come back 640 x 480 with larger false.
    const Case cases[] = {
        {1280, 720, {320, 120, true}, 1280, 720, {320, 240}},
        {1920, 1080, {640, 300, true}, 1920, 1080, {640, 600}},
        {641, 480, {0, 0, true}, 641, 480, {0, 0}},
        {640, 480, {0, 0, false}, 640, 480, {0, 0}},
        {600, 400, {0, 0, false}, 640, 480, {0, 0}},
        {800, 400, {0, 0, false}, 640, 480, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Filled with 9 so that a replaced frame shows by its first pixel reading 0 instead.
        Surface8 frame(c.width, c.height, 9);
        const FrameLayout layout = prepare_frame(frame);
        EXPECT_EQ(layout.layer_x, c.layout.layer_x);
        EXPECT_EQ(layout.layer_y, c.layout.layer_y);
        EXPECT_EQ(layout.larger, c.layout.larger);
        EXPECT_EQ(frame.width, c.out_width);
        EXPECT_EQ(frame.height, c.out_height);
        EXPECT_EQ(frame.pixels.size(), static_cast<std::size_t>(c.out_width * c.out_height));
        const bool replaced = c.width != c.out_width || c.height != c.out_height;
        EXPECT_EQ(frame.pixels[0], replaced ? 0 : 9);
        // In each case the bar's origin is (layer_x, frame height - 480): 720 - 480 = 240 and 1080
        // - 480 = 600. It stays at the bottom edge while the layer sits in the middle.
        EXPECT_EQ(status_bar_origin(frame, layout), c.status_bar);
    }
}

TEST(FrameLayout, LayerDrawingGoesThroughTheScratchWindow) {
    Surface8 frame = numbered(1280, 720);
    // Taken before prepare_frame, so the final count also shows that a larger frame's pixels are
    // left untouched.
    const Surface8 before = frame;
    const FrameLayout layout = prepare_frame(frame);
    Surface8 scratch;
    copy_layer_out(frame, layout, scratch);
    ASSERT_EQ(scratch.width, 640);
    ASSERT_EQ(scratch.height, 480);
    // Scratch (0, 0) and (639, 479) map to frame (320, 120) and (959, 599), the corners of the
    // centred window.
    EXPECT_EQ(at(scratch, 0, 0), at(frame, 320, 120));
    EXPECT_EQ(at(scratch, 639, 479), at(frame, 959, 599));
    at(scratch, 5, 7) = 200;
    at(scratch, 639, 479) = 201;
    copy_layer_back(scratch, layout, frame);
    EXPECT_EQ(at(frame, 325, 127), 200);
    EXPECT_EQ(at(frame, 959, 599), 201);
    // Exactly two pixels differ: the untouched scratch pixels write back their own values, so
    // nothing was shifted and nothing outside the window was written.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) changed += frame.pixels[i] != before.pixels[i];
    EXPECT_EQ(changed, 2u);
}

TEST(FrameLayout, FixedViewCopiesTheCentres) {
    const Surface8 view = numbered(1280, 720);
    Surface8 frame(640, 480, 5);
    copy_centre(view, frame);
    // A larger view gives its centre, starting at (320, 120) for 1280 x 720 into 640 x 480.
    EXPECT_EQ(at(frame, 0, 0), view.pixels[120 * 1280 + 320]);
    EXPECT_EQ(at(frame, 639, 479), view.pixels[599 * 1280 + 959]);

    const Surface8 small = numbered(4, 2);
    Surface8 big(8, 7, 5);
    copy_centre(small, big);
    EXPECT_EQ(at(big, 2, 2), small.pixels[0]);  // offsets (8 - 4) / 2 and (7 - 2) / 2
    // small.pixels[7] is (3, 1) of the 4 x 2 source, which lands at (3 + 2, 1 + 2).
    EXPECT_EQ(at(big, 5, 3), small.pixels[7]);
    // big started filled with 5, yet pixels outside the copied 4 x 2 block read 0. So copy_centre
    // clears the rest of a larger destination.
    EXPECT_EQ(at(big, 0, 0), 0);
    EXPECT_EQ(at(big, 6, 3), 0);
}

TEST(FrameLayout, SpritesAndReticleUseArithmeticShifts) {
    const ScreenPoint view{100, 50};
    // The expected values fit x = ((x - y) >> 1) - view.x and y = ((x + y) >> 2) - z - view.y.
    // Here that is (200 >> 1) - 100 = 0 and (600 >> 2) - 16 - 50 = 84.
    EXPECT_EQ(sprite_screen_position(400, 200, 16, view), (ScreenPoint{0, 84}));
    EXPECT_EQ(sprite_screen_position(0, 3, 0, {0, 0}), (ScreenPoint{-2, 0}));   // -3 >> 1 is -2
    EXPECT_EQ(sprite_screen_position(-5, 0, 0, {0, 0}), (ScreenPoint{-3, -2}));  // -5 >> 2 is -2

    struct Case {
        const char* name;
        ReticleTarget target;
        ScreenPoint expected;
    };
    // The wrap case expects 98 = 150 - 2 - 50, a lift that has passed 255 and wrapped. In the
    // 16-bit case (65520 - 16) >> 1 - 100 = 32652 and (65536 >> 2) - 50 = 16334, so 0xFFF0 is not
    // taken as negative.
    const Case cases[] = {
        {"no shape information", {.x = 400, .y = 200, .z = 8}, {0, 92}},
        {"footprint moves back and up", {400, 200, 8, 4, 2, 3}, {-8, 68}},
        {"the lift wraps at 256", {.x = 400, .y = 200, .z = 250, .footprint_z = 2}, {0, 98}},
        {"16-bit positions", {.x = 0xFFF0, .y = 0x10, .z = 0}, {32652, 16334}},
    };
    for (const Case& c : cases) EXPECT_EQ(reticle_screen_position(c.target, view), c.expected) << c.name;
}

TEST(FrameLayout, ChoosesWhatTheFrameShows) {
    struct Case {
        const char* name;
        FrameState state;
        FrameContent content;
    };
    // Priority runs from a movie, to the title menu, to a modal screen that hides the world, and
    // finally to the world view. An open message box alone still gives the world view.
    const Case cases[] = {
        {"nothing open", {}, FrameContent::world_view},
        {"a message box draws over the world", {.message_box_open = true}, FrameContent::world_view},
        {"a screen that shows the world", {.modal_open = true, .modal_shows_world = true}, FrameContent::world_view},
        {"a screen that hides the world", {.modal_open = true}, FrameContent::screen_layer},
        {"the title menu", {.title_menu_open = true, .message_box_open = true}, FrameContent::screen_layer},
        {"a movie before everything", {.movie_playing = true, .title_menu_open = true}, FrameContent::movie},
    };
    for (const Case& c : cases) EXPECT_EQ(frame_content(c.state), c.content) << c.name;
    // Of the three argument pairs checked, only (true, false) lights the world view.
    EXPECT_TRUE(world_view_lit(true, false));
    EXPECT_FALSE(world_view_lit(true, true));
    EXPECT_FALSE(world_view_lit(false, false));
}

}  // namespace
}  // namespace halvrost
