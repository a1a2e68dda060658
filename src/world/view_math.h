#pragma once
// The isometric projection and the view arithmetic of the camera, kept free of the World so that
// the exact integer rules (16-bit wrap, truncation, rounding) can be checked on their own.

#include <cstdint>

namespace halvrost {

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Where a world point appears relative to a view whose top left corner is at (view_x, view_y):
// x = (x - y) / 2 and y = (x + y) / 4 - z, in 16 bits as the game's data expect (x and y are
// taken as 16-bit values, z as 8 bits).
ScreenPoint project_to_view(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t view_x, std::int32_t view_y);

// The camera keeps x and y in 16 bits. It follows a player anywhere from 0 to 32,767 with its view
// centre up to a few thousand units past either edge, so the 16 bits hold a place from -16,384 to
// 49,151: from 0xC000 up they lie below 0.
constexpr std::int32_t camera_coordinate(std::int32_t stored) {
    constexpr std::int32_t below_zero = 0xC000;
    const std::int32_t bits = stored & 0xFFFF;
    return bits >= below_zero ? bits - 0x10000 : bits;
}

// The view's top left corner that frames the world point (x and y read by camera_coordinate, z as
// u8) for a view of view_max_x + 1 by view_max_y + 1 pixels. Views under 480 pixels high sit
// higher, not lower: the height term truncates toward zero.
ScreenPoint camera_view_origin(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t view_max_x,
                               std::int32_t view_max_y);

// Half-extents of the fast area in cells for a view of the given pixel size: 5 and 3 at 640 x 480,
// one more for each further 256 (sum) or 512 (diff) pixels.
struct FastAreaMargins {
    std::int32_t sum = 0;
    std::int32_t diff = 0;
    bool operator==(const FastAreaMargins&) const = default;
};
FastAreaMargins fast_area_margins(std::int32_t width, std::int32_t height);

// A rectangle of view pixels, both ends included.
struct ViewRect {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const ViewRect&) const = default;
};

// Rounded down to a multiple of 128, toward minus infinity also for negative positions.
constexpr std::int32_t snap_down_128(std::int32_t value) { return value & ~127; }

}  // namespace halvrost
