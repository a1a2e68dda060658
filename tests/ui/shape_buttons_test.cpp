/*
 * Exercises ShapeButtons, a list of buttons drawn from screen shapes. add places each at a
 * position with a rectangle taken from frame 0, hit tests follow the frame shown (0 unlit, 1 lit)
 * and its transparent pixels, and mouse_down, mouse_move and release track one pressed button at a
 * time. pressed() gives its index or -1, release returns its id or -1, and draw paints each
 * button's current frame.
 */
#include "ui/shape_buttons.h"

#include <gtest/gtest.h>

#include "sample-data/dialog_shapes_data.h"
#include "screen_fixture.h"

namespace halvrost::testing {
namespace {

constexpr std::uint16_t yes_shape = sample::dialog_gump::yes;  // 30 x 14, two frames
constexpr std::uint16_t ok_shape = sample::dialog_gump::ok;    // 40 x 16, two frames
constexpr std::uint16_t one_frame_shape = sample::dialog_gump::quit_question;

class ShapeButtonsTest : public ::testing::Test {
protected:
    SampleScreenShapes shapes;
    ShapeButtons buttons;
};

TEST_F(ShapeButtonsTest, RectanglesComeFromFrameZeroAndButtonsKeepTheirOrder) {
    // Corners are inclusive: the 40 by 16 OK shape at (100, 200) ends at (139, 215), and a missing
    // shape collapses to its single position point.
    buttons.add(shapes.cache, ok_shape, 7, 100, 200);
    buttons.add(shapes.cache, missing_shape, 8, -5, 10);
    buttons.add(shapes.cache, yes_shape, 9, 0, 0);
    ASSERT_EQ(buttons.buttons().size(), 3u);
    EXPECT_EQ(buttons.buttons()[0].rect, (LayerRect{100, 200, 139, 215}));
    EXPECT_EQ(buttons.buttons()[1].rect, (LayerRect{-5, 10, -5, 10}));
    EXPECT_EQ(buttons.buttons()[2].rect, (LayerRect{0, 0, 29, 13}));
    EXPECT_EQ(buttons.buttons()[2].id, 9);
    for (const ShapeButton& b : buttons.buttons()) EXPECT_FALSE(b.lit);
    EXPECT_EQ(buttons.pressed(), -1);
}

TEST_F(ShapeButtonsTest, HitTestsFollowTheShownFrameAndItsTransparentPixels) {
    // The sample buttons are transparent at their corners and at a hole, (15, 7) in frame 0 and
    // (16, 7) in frame 1.
    struct Case {
        const char* name;
        std::uint16_t shape;
        bool lit;
        std::int32_t x, y;
        bool hit;
    };
    // With the button at (10, 20), frame 0's hole lands at (25, 27) and frame 1's at (26, 27); the
    // 30 by 14 rectangle covers x 10 to 39 and y 20 to 33.
    const Case cases[] = {
        {"solid pixel", yes_shape, false, 12, 25, true},
        {"far corner solid", yes_shape, false, 38, 22, true},
        {"transparent corner", yes_shape, false, 10, 20, false},
        {"hole of frame 0", yes_shape, false, 25, 27, false},
        {"hole of frame 1 while unlit", yes_shape, false, 26, 27, true},
        {"hole of frame 1 while lit", yes_shape, true, 26, 27, false},
        {"hole of frame 0 while lit", yes_shape, true, 25, 27, true},
        {"left of the rectangle", yes_shape, false, 9, 25, false},
        {"below the rectangle", yes_shape, false, 12, 34, false},
        {"lit button of one frame", one_frame_shape, true, 20, 30, false},
        {"unlit button of one frame", one_frame_shape, false, 20, 30, true},
        {"missing shape", missing_shape, false, 10, 20, false},
    };
    for (const Case& c : cases) {
        ShapeButtons one;
        one.add(shapes.cache, c.shape, 1, 10, 20);
        // A copy lets the test set lit without pressing.
        ShapeButton button = one.buttons()[0];
        button.lit = c.lit;
        EXPECT_EQ(button.hit_test(c.x, c.y), c.hit) << c.name;
    }
}

TEST_F(ShapeButtonsTest, TheFirstButtonAddedWinsWhereTheyOverlap) {
    buttons.add(shapes.cache, yes_shape, 1, 10, 10);
    buttons.add(shapes.cache, ok_shape, 2, 12, 12);
    // (20, 15) lies on both buttons; the first added takes the press and its id comes back on
    // release.
    buttons.mouse_down(20, 15);
    EXPECT_EQ(buttons.pressed(), 0);
    EXPECT_TRUE(buttons.buttons()[0].lit);
    EXPECT_FALSE(buttons.buttons()[1].lit);
    EXPECT_EQ(buttons.release(20, 15), 1);
}

TEST_F(ShapeButtonsTest, PressDragOffDragBackAndRelease) {
    buttons.add(shapes.cache, ok_shape, 7, 100, 200);
    // The reference stays valid since no button is added after it.
    const ShapeButton& button = buttons.buttons()[0];

    buttons.mouse_down(100, 200);  // a transparent corner presses nothing
    EXPECT_EQ(buttons.pressed(), -1);
    EXPECT_EQ(buttons.release(110, 205), -1);

    buttons.mouse_down(110, 205);
    EXPECT_EQ(buttons.pressed(), 0);
    EXPECT_TRUE(button.lit);
    // Dragging off unlights the held button and dragging back relights it.
    buttons.mouse_move(300, 300);
    EXPECT_FALSE(button.lit);
    buttons.mouse_move(111, 205);
    EXPECT_TRUE(button.lit);
    // A release over the held button returns its id and clears the press.
    EXPECT_EQ(buttons.release(111, 205), 7);
    EXPECT_EQ(buttons.pressed(), -1);
    EXPECT_TRUE(button.lit) << "a release leaves the lit flag alone";

    buttons.mouse_move(300, 300);  // nothing pressed: the flag stays
    EXPECT_TRUE(button.lit);
}

TEST_F(ShapeButtonsTest, AReleaseOffTheButtonReportsNothing) {
    buttons.add(shapes.cache, ok_shape, 7, 100, 200);
    buttons.mouse_down(110, 205);
    // A release off the button returns -1 yet still ends the press, so a later release over it
    // reports nothing.
    buttons.mouse_move(300, 300);
    EXPECT_EQ(buttons.release(300, 300), -1);
    EXPECT_EQ(buttons.pressed(), -1);
    EXPECT_EQ(buttons.release(110, 205), -1) << "nothing is pressed any more";
}

TEST_F(ShapeButtonsTest, ASecondPressWhileOneIsHeldIsIgnored) {
    buttons.add(shapes.cache, ok_shape, 7, 100, 200);
    buttons.add(shapes.cache, yes_shape, 8, 0, 0);
    buttons.mouse_down(110, 205);
    // The second press is ignored and the later release over the other button gives -1, because
    // the held one is not under the pointer.
    buttons.mouse_down(5, 5);
    EXPECT_EQ(buttons.pressed(), 0);
    EXPECT_FALSE(buttons.buttons()[1].lit);
    EXPECT_EQ(buttons.release(5, 5), -1);
}

TEST_F(ShapeButtonsTest, DrawShowsFrameOneWhileLitAndSkipsMissingShapes) {
    buttons.add(shapes.cache, yes_shape, 1, 2, 3);
    buttons.add(shapes.cache, missing_shape, 2, 40, 3);
    Surface8 layer(64, 24, 200);
    buttons.draw(layer);
    const std::uint8_t frame0 = static_cast<std::uint8_t>(sample::dialog_shape_picture(yes_shape, 0).at(5, 5));
    const std::uint8_t frame1 = static_cast<std::uint8_t>(sample::dialog_shape_picture(yes_shape, 1).at(5, 5));
    // (7, 8) is pixel (5, 5) of a button placed at (2, 3).
    EXPECT_EQ(pixel(layer, 7, 8), frame0);
    EXPECT_EQ(pixel(layer, 2, 3), 200) << "transparent corner";
    EXPECT_EQ(pixel(layer, 40, 3), 200) << "missing shape";

    // Pressing lights the button, so the next draw shows frame 1.
    buttons.mouse_down(7, 8);
    buttons.draw(layer);
    EXPECT_EQ(pixel(layer, 7, 8), frame1);
}

}  // namespace
}  // namespace halvrost::testing
