/*
 * Writes single pixels, row spans and column spans into a Surface8 and drops whatever falls
 * outside it. Coordinates are 64-bit, so values far off the surface compare correctly before any
 * index is formed.
 */
#include "ui/clipped_pixels.h"

#include <algorithm>
#include <cstddef>

namespace halvrost {

void put_clipped(Surface8& surface, std::int64_t x, std::int64_t y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    // Pixels are stored row by row, so (x, y) is at y * width + x.
    surface.pixels[static_cast<std::size_t>(y * surface.width + x)] = colour;
}

void fill_row_clipped(Surface8& surface, std::int64_t x0, std::int64_t x1, std::int64_t y, std::uint8_t colour) {
    if (y < 0 || y >= surface.height) return;
    const std::int64_t left = std::max<std::int64_t>(x0, 0);
    const std::int64_t right = std::min<std::int64_t>(x1, surface.width - 1);
    // A span lying wholly to one side is empty after clipping: x0 = -10 and x1 = -2 give left 0
    // and right -2, so nothing is written.
    if (left > right) return;
    const auto row = surface.pixels.begin() + static_cast<std::ptrdiff_t>(y * surface.width);
    // right + 1 because x1 is inclusive.
    std::fill(row + left, row + right + 1, colour);
}

void fill_column_clipped(Surface8& surface, std::int64_t x, std::int64_t y0, std::int64_t y1, std::uint8_t colour) {
    if (x < 0 || x >= surface.width) return;
    const std::int64_t top = std::max<std::int64_t>(y0, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y1, surface.height - 1);
    const auto column = surface.pixels.begin() + static_cast<std::ptrdiff_t>(x);
    // Each step moves one row down, which is width pixels further on. When top > bottom after
    // clipping, the loop writes nothing.
    for (std::int64_t y = top; y <= bottom; ++y) column[static_cast<std::ptrdiff_t>(y * surface.width)] = colour;
}

}  // namespace halvrost
