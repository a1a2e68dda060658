#pragma once
// Directions from one point to another in 16 steps of 22.5 degrees or in the 8 even steps: 0 points
// toward smaller y, 4 toward larger x, 8 toward larger y, 12 toward smaller x; 16 means none.

#include <cstdint>

namespace halvrost {

inline constexpr int no_direction = 16;

// Differences are taken in 16 bits, as the game's data expect.
int direction_16(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
int direction_8(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

// The direction (8 steps when n is 8, else 16) limited to lo ... hi: outside that range, whichever
// bound is nearer going round a circle of n steps; a tie gives hi.
int item_direction(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, int n, int lo, int hi);

}  // namespace halvrost
