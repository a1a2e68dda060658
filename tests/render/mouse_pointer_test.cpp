#include "render/mouse_pointer.h"

#include <gtest/gtest.h>

#include <vector>

#include "sample-data/shape_encoder.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost::testing {
namespace {

using sample::Picture;

// A pointer file of `frames` one-pixel frames, frame n in colour n + 1 with its hot spot on it,
// so the colour under the pointer names the frame drawn.
Bytes pointer_bytes(int frames) {
    std::vector<Picture> pictures;
    for (int n = 0; n < frames; ++n) pictures.emplace_back(1, 1, 0, 0, n + 1);
    return sample::encode_shape(pictures, {.compressed = false, .prefix = false});
}

// The frame drawn with pointer p at (x, y), or -1 when nothing is drawn there.
int drawn_frame(MousePointer& pointer, std::uint16_t p, int x, int y) {
    pointer.set_shape(p);
    pointer.move_to(x, y);
    Surface8 layer(MousePointer::layer_width, MousePointer::layer_height, 0);
    pointer.draw(layer);
    return layer.pixels[static_cast<std::size_t>(pointer.y() * layer.width + pointer.x())] - 1;
}

TEST(MousePointer, FrameFollowsPointerNumberAndDirection) {
    MousePointer pointer(pointer_bytes(40));
    pointer.visible = true;
    struct Case {
        std::uint16_t p;
        int x, y;
        int frame;
    } cases[] = {
        {0, 320, 199, 0},   // straight up, near the centre
        {0, 320, 200, 4},   // the vertical case counts row 200 as below
        {0, 330, 200, 2},   // s = 0: right
        {0, 600, 200, 10},  // right, away from the centre
        {0, 320, 400, 12},  // down, away from the centre
        {0, 290, 175, 7},   // s = -200 / -30 = 6: up-left; the centre box's corner is inside
        {0, 289, 175, 15},  // just outside the centre box
        {0, 400, 100, 9},   // s = -800 / 80 = -10: up-right
        {0, 400, 300, 11},  // s = 800 / 80 = 10: down-right
        {0, 200, 300, 13},  // s = 800 / -120 = -6: down-left
        {0, 300, 400, 12},  // s = 1600 / -20 = -80: straight down
        {25, 100, 100, 32},  // s = -800 / -220 = 3 after truncation: up-left
        {25, 600, 200, 27},  // pointer 25 ignores the centre box
        {25, 330, 200, 27},
        {3, 600, 400, 3},    // other pointers draw their own frame
        {39, 0, 0, 39},
        {40, 10, 10, 39},    // past the frame count: the last frame
        {1000, 10, 10, 39},
    };
    for (const Case& c : cases) EXPECT_EQ(drawn_frame(pointer, c.p, c.x, c.y), c.frame) << c.p << " " << c.x << "," << c.y;
}

TEST(MousePointer, DrawsNothingWhenHiddenOrWithoutFrames) {
    MousePointer hidden(pointer_bytes(4));
    EXPECT_EQ(drawn_frame(hidden, 1, 5, 5), -1);
    MousePointer empty(pointer_bytes(0));
    empty.visible = true;
    EXPECT_EQ(drawn_frame(empty, 0, 5, 5), -1);
}

TEST(MousePointer, StackReplacesTopWhenFullAndKeepsLastEntry) {
    MousePointer pointer(pointer_bytes(1));
    EXPECT_EQ(pointer.current_shape(), 0);
    pointer.set_shape(100);
    for (std::uint16_t n = 1; n <= 9; ++n) pointer.push_shape(n);
    // Index 7 holds the ninth pointer: the seventh and eighth were replaced.
    EXPECT_EQ(pointer.current_shape(), 9);
    EXPECT_EQ(pointer.pop_shape(), 9);
    EXPECT_EQ(pointer.current_shape(), 6);
    for (std::uint16_t n = 6; n >= 1; --n) EXPECT_EQ(pointer.pop_shape(), n);
    EXPECT_EQ(pointer.current_shape(), 100);
    EXPECT_EQ(pointer.pop_shape(), 100);
    EXPECT_EQ(pointer.pop_shape(), 100);
    EXPECT_EQ(pointer.current_shape(), 100);
    pointer.push_shape(5);
    pointer.set_shape(7);
    EXPECT_EQ(pointer.pop_shape(), 7);
    EXPECT_EQ(pointer.current_shape(), 7);
}

TEST(MousePointer, PositionIsClampedToLayerAndBottom) {
    MousePointer pointer(pointer_bytes(1));
    EXPECT_EQ(pointer.bottom(), 479);
    EXPECT_EQ(std::pair(pointer.x(), pointer.y()), std::pair(0, 0));
    pointer.move_to(700, -5);
    EXPECT_EQ(std::pair(pointer.x(), pointer.y()), std::pair(639, 0));
    pointer.move_to(-3, 470);
    EXPECT_EQ(std::pair(pointer.x(), pointer.y()), std::pair(0, 470));
    pointer.set_bottom(439);
    EXPECT_EQ(std::pair(pointer.x(), pointer.y()), std::pair(0, 439));
    pointer.move_to(10, 460);
    EXPECT_EQ(std::pair(pointer.x(), pointer.y()), std::pair(10, 439));
    pointer.set_bottom(479);
    pointer.move_to(10, 460);
    EXPECT_EQ(pointer.y(), 460);
}

TEST(MousePointer, FileFailuresAreReported) {
    TempDir dir;
    const auto missing = dir / "MOUSE.SHP";
    EXPECT_EQ(error_text([&] { MousePointer{missing}; }), "cannot open " + missing.string());
    Bytes truncated = pointer_bytes(3);
    truncated.resize(truncated.size() - 1);
    EXPECT_EQ(error_text([&] { MousePointer{truncated}; }), "read past end of data");
    // Cut inside the last frame's run data, after its header and line table.
    Bytes short_runs = sample::encode_shape({Picture(4, 1, 0, 0, 1)}, {.compressed = false, .prefix = false});
    short_runs.resize(short_runs.size() - 2);
    EXPECT_EQ(error_text([&] { MousePointer{short_runs}; }), "read past end of data");
    Bytes huge = sample::encode_shape({Picture(1, 1, 0, 0, 1)}, {.compressed = false, .prefix = false});
    // The frame table starts at byte 6; the frame's width follows its compressed flag.
    const std::size_t frame_start = read_u24(huge, 6);
    huge[frame_start + 4] = 0xFF;
    huge[frame_start + 5] = 0xFF;
    EXPECT_EQ(error_text([&] { MousePointer{huge}; }), "shape frame has invalid dimensions");
}

}  // namespace
}  // namespace halvrost::testing
