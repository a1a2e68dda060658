/*
 * Checks the outline path of a rounded box and the fading trail drawn along a path.
 * rounded_box_path is compared with the pixels draw_rounded_box paints in colour 9, so the two
 * must keep the same shape. draw_path_trail is checked point by point against a four-colour ramp
 * counted back from a head index.
 */
#include "ui/box_trail.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen_fixture.h"
#include "ui/menu_boxes.h"

namespace halvrost::testing {
namespace {

TEST(BoxTrail, ThePathRunsClockwiseFromTheTopLeft) {
    // With only seven rows, the left and right sides are all diagonal and each comes to a point at
    // row 3, giving 18 points in all.
    const std::vector<LayerPoint> expected = {
        {3, 0}, {4, 0}, {5, 0}, {6, 0},                  // top row
        {7, 1}, {8, 2}, {9, 3}, {8, 4}, {7, 5},          // right side
        {6, 6}, {5, 6}, {4, 6}, {3, 6},                  // bottom row, right to left
        {2, 5}, {1, 4}, {0, 3}, {1, 2}, {2, 1},          // left side, upward
    };
    EXPECT_EQ(rounded_box_path({0, 0, 9, 6}), expected);
}

// The path of any box taller than one row is the border of draw_rounded_box, each pixel once,
// every step to a neighbouring pixel.
TEST(BoxTrail, ThePathIsTheBorderOfTheRoundedBox) {
    // These boxes reach off the 24 x 18 surface on every side, and one is only two rows tall.
    const LayerRect boxes[] = {{2, 3, 20, 11}, {1, 1, 8, 2}, {0, 0, 30, 5}, {4, 2, 11, 19}, {-3, -2, 25, 14}};
    for (const LayerRect box : boxes) {
        Surface8 s(24, 18, background);
        draw_rounded_box(s, box, -1, 9);
        std::set<std::pair<int, int>> border;
        for (std::int32_t y = 0; y < s.height; ++y)
            for (std::int32_t x = 0; x < s.width; ++x)
                if (pixel(s, x, y) == 9) border.insert({x, y});
        const std::vector<LayerPoint> path = rounded_box_path(box);
        std::set<std::pair<int, int>> visible;
        for (std::size_t i = 0; i < path.size(); ++i) {
            // The modulo pairs the last point with the first, so the path must also close into a
            // loop.
            const LayerPoint p = path[i], next = path[(i + 1) % path.size()];
            EXPECT_LE(std::abs(p.x - next.x), 1) << "step " << i;
            EXPECT_LE(std::abs(p.y - next.y), 1) << "step " << i;
            // Points off the surface are dropped here because draw_rounded_box paints nothing
            // there.
            if (p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height) visible.insert({p.x, p.y});
        }
        EXPECT_EQ(visible, border) << box.x0 << ", " << box.y0 << ", " << box.x1 << ", " << box.y1;
        std::set<std::pair<int, int>> distinct;
        for (const LayerPoint p : path) distinct.insert({p.x, p.y});
        EXPECT_EQ(distinct.size(), path.size()) << "no pixel twice";
    }
}

TEST(BoxTrail, TheTrailFadesThroughTheRampBehindItsHead) {
    struct Case {
        std::size_t points;
        std::size_t head;
        std::string expected;  // per point: '.' untouched, '1' to '4' the ramp colour
    };
    // The head takes ramp[0], and the 19 points behind it take five points of each colour, from
    // ramp[0] out to ramp[3]. Behind head 2 the trail wraps to the end of the path. On seven
    // points the trail laps itself, and the colour nearest the head is the one that remains.
    const Case cases[] = {
        {30, 25, "......44444333332222211111...."},
        {30, 2, "111..........44444333332222211"},
        {7, 3, "1111221"},
        {7, 10, "1111221"},  // a head past the end wraps
        {1, 0, "1"},
        {0, 0, ""},
    };
    const std::array<std::uint8_t, 4> ramp = {11, 12, 254, 255};
    for (const Case& c : cases) {
        std::vector<LayerPoint> path;
        for (std::size_t i = 0; i < c.points; ++i) path.push_back({static_cast<std::int32_t>(i), 0});
        // The surface is one pixel wider than the path, so the trailing '.' proves nothing is
        // drawn past the last point.
        Surface8 s(static_cast<std::int32_t>(c.points) + 1, 1, background);
        draw_path_trail(s, path, c.head, ramp);
        const auto rows = pixel_rows(s, {{'.', background}, {'1', 11}, {'2', 12}, {'3', 254}, {'4', 255}});
        EXPECT_EQ(rows[0], c.expected + ".") << c.points << " points, head " << c.head;
    }
}

TEST(BoxTrail, TrailPointsOffTheSurfaceAreSkipped) {
    // Only the head at (1,1) lies on the 3 x 2 surface; every other point is one past an edge.
    const std::vector<LayerPoint> path = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {1, 1}};
    Surface8 s(3, 2, background);
    draw_path_trail(s, path, 4, {1, 2, 3, 4});
    EXPECT_EQ(pixel_rows(s, {{'.', background}, {'1', 1}}), (std::vector<std::string>{"...", ".1."}));
}

}  // namespace
}  // namespace halvrost::testing
