/*
 * Backs the 8-bit picture with one vector of width * height palette indices and fills clipped
 * rectangles in it; the constructor clamps sizes and fill_rect clips its own coordinates, so
 * neither needs checked input.
 */
#include "gamedata/surface8.h"

#include <algorithm>
#include <cstddef>

namespace halvrost {

Surface8::Surface8(std::int32_t width_, std::int32_t height_, std::uint8_t fill)
    : width(std::max(width_, 0)), height(std::max(height_, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Surface8::fill_rect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::uint8_t colour) {
    const std::int32_t left = std::max(x0, 0);
    const std::int32_t top = std::max(y0, 0);
    // Clips the inclusive corners to the picture: for width 320, x0 -5 and x1 400 become left 0
    // and right 319.
    const std::int32_t right = std::min(x1, width - 1);
    const std::int32_t bottom = std::min(y1, height - 1);
    // An empty picture gives right or bottom -1, so this returns before any index is formed.
    if (left > right || top > bottom) return;
    if (left == 0 && right == width - 1) {
        // Whole rows lie one after another, so they take one fill: the clear of every screen.
        const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(top) * width;
        std::fill(first, first + static_cast<std::ptrdiff_t>(bottom - top + 1) * width, colour);
        return;
    }
    for (std::int32_t y = top; y <= bottom; ++y) {
        auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
        std::fill(row + left, row + right + 1, colour);
    }
}

}  // namespace halvrost
