/*
 * Integer view arithmetic for the isometric projection, the camera's view origin and the fast
 * area's margins, each with the exact 16-bit wraps, shifts and roundings that the header sets out.
 */
#include "world/view_math.h"

#include <algorithm>

namespace halvrost {

namespace {

constexpr std::int32_t classic_width = 640;
constexpr std::int32_t classic_height = 480;
// The camera's point sits this far below the top of a classic view.
constexpr std::int32_t camera_drop = 300;

// Rounds up for the non-negative values it gets here; the 64-bit operands keep value + divisor - 1
// from overflowing.
std::int32_t ceil_div(std::int64_t value, std::int64_t divisor) {
    return static_cast<std::int32_t>((value + divisor - 1) / divisor);
}

}  // namespace

ScreenPoint project_to_view(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t view_x, std::int32_t view_y) {
    // The shift rounds toward minus infinity: x = 10, y = 21 gives -11 >> 1 = -6.
    const std::int32_t sx = (static_cast<std::int16_t>(x) - static_cast<std::int16_t>(y)) >> 1;
    const std::int32_t sy = static_cast<std::uint16_t>(x + y) >> 2;
    return {static_cast<std::int16_t>(sx - view_x), static_cast<std::int16_t>(sy - (z & 255) - view_y)};
}

ScreenPoint camera_view_origin(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t view_max_x,
                               std::int32_t view_max_y) {
    const std::int32_t cx = camera_coordinate(x);
    const std::int32_t cy = camera_coordinate(y);
    const std::int32_t uz = static_cast<std::uint8_t>(z);
    return {(cx >> 1) - (view_max_x + 1) / 2 - (cy >> 1),
            (cy >> 2) + (cx >> 2) - (view_max_y - (classic_height - 1)) / 2 - uz - camera_drop};
}

FastAreaMargins fast_area_margins(std::int32_t width, std::int32_t height) {
    const std::int64_t half_extra_width = std::max<std::int64_t>(0, std::int64_t{width} - classic_width) / 2;
    const std::int64_t half_extra_height = std::max<std::int64_t>(0, std::int64_t{height} - classic_height) / 2;
    // At 1280 x 720 the halves are 320 and 120, so diff = 2 + 3 = 5 and sum = 1 + 5 = 6; at or
    // below 640 x 480 the max gives 5 and 3.
    return {ceil_div(half_extra_height, 128) + 5, ceil_div(half_extra_width, 256) + 3};
}

}  // namespace halvrost
