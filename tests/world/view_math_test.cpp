#include "world/view_math.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

TEST(ViewMath, FastAreaMarginsGrowWithTheView) {
    struct Case {
        std::int32_t width, height;
        FastAreaMargins expected;
    };
    const Case cases[] = {
        {640, 480, {5, 3}},  {1280, 960, {7, 5}}, {320, 200, {5, 3}},
        {641, 481, {5, 3}},  // the halving rounds the single extra pixel away
        {642, 482, {6, 4}},  {1152, 736, {6, 4}}, {1153, 737, {6, 4}}, {1154, 738, {7, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(fast_area_margins(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

TEST(ViewMath, SnapFloorsAlsoBelowZero) {
    EXPECT_EQ(snap_down_128(0), 0);
    EXPECT_EQ(snap_down_128(255), 128);
    EXPECT_EQ(snap_down_128(-1), -128);
    EXPECT_EQ(snap_down_128(-128), -128);
    EXPECT_EQ(snap_down_128(-129), -256);
}

TEST(ViewMath, ProjectionWrapsIn16Bits) {
    EXPECT_EQ(project_to_view(1000, 200, 10, 0, 0), (ScreenPoint{400, 290}));
    EXPECT_EQ(project_to_view(1000, 200, 10, 100, -50), (ScreenPoint{300, 340}));
    // z counts in 8 bits.
    EXPECT_EQ(project_to_view(0, 0, 256 + 4, 0, 0), (ScreenPoint{0, -4}));
    // x and y as i16 for the screen x; x + y as u16 for the screen y.
    EXPECT_EQ(project_to_view(40000, 0, 0, 0, 0), (ScreenPoint{-12768, 10000}));
    EXPECT_EQ(project_to_view(40000, 40000, 0, 0, 0), (ScreenPoint{0, 3616}));
    EXPECT_EQ(project_to_view(0, 0, 0, 30000, 0), (ScreenPoint{-30000, 0}));
    EXPECT_EQ(project_to_view(0, 0, 0, -30000, 0).x, 30000);
    EXPECT_EQ(project_to_view(20000, 0, 0, -30000, 0).x, static_cast<std::int16_t>(40000));
}

TEST(ViewMath, CameraOriginCentresTheView) {
    // 640 x 480: the camera point lands at (320, 300).
    const ScreenPoint classic = camera_view_origin(1000, 1000, 0, 639, 479);
    EXPECT_EQ(classic, (ScreenPoint{-320, 200}));
    EXPECT_EQ(project_to_view(1000, 1000, 0, classic.x, classic.y), (ScreenPoint{320, 300}));
    // Larger view: half the width and half the extra height.
    EXPECT_EQ(camera_view_origin(1000, 1000, 0, 1279, 959), (ScreenPoint{-640, -40}));
    // A 200-pixel-high view: (199 - 479) / 2 truncates to -140, moving the origin down by 140.
    EXPECT_EQ(camera_view_origin(1000, 1000, 0, 319, 199), (ScreenPoint{-160, 340}));
    // (478 - 479) / 2 truncates to 0.
    EXPECT_EQ(camera_view_origin(1000, 1000, 0, 639, 478).y, 200);
    // x and y as u16, z as u8.
    EXPECT_EQ(camera_view_origin(65536 + 1000, 1000, 256 + 20, 639, 479), (ScreenPoint{-320, 180}));
}

}  // namespace
}  // namespace halvrost
