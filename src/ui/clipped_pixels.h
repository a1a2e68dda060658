#pragma once
// Pixel writes for the menu drawing routines, clipped to the surface: coordinates are 64-bit so
// that callers can add insets to any 32-bit position without overflow.

#include <cstdint>

#include "gamedata/surface8.h"

namespace halvrost {

// Sets (x, y) unless it lies outside the surface.
void put_clipped(Surface8& surface, std::int64_t x, std::int64_t y, std::uint8_t colour);

// Sets x0 .. x1 (both included) of row y, clipped; nothing when x0 > x1.
void fill_row_clipped(Surface8& surface, std::int64_t x0, std::int64_t x1, std::int64_t y, std::uint8_t colour);

// Sets y0 .. y1 (both included) of column x, clipped; nothing when y0 > y1.
void fill_column_clipped(Surface8& surface, std::int64_t x, std::int64_t y0, std::int64_t y1, std::uint8_t colour);

}  // namespace halvrost
