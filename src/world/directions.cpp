/*
 * Turns the offset between two points into a compass step: direction_16 sorts |dy| / |dx| in 16.16
 * fixed point into five bands and mirrors the band into the right quadrant, direction_8 compares
 * the offsets against halves and doubles of each other, and item_direction clamps either result to
 * a range on the circle.
 */
#include "world/directions.h"

#include <algorithm>
#include <cstdlib>

namespace halvrost {

namespace {

// Bounds of |dy| / |dx| in 16.16 fixed point: 4, 4/3, 3/4 and 1/4.
constexpr std::uint64_t steep = 0x40000;
constexpr std::uint64_t above_diagonal = 0x15555;
constexpr std::uint64_t below_diagonal = 0xC000;
constexpr std::uint64_t flat = 0x4000;

// Steps away from the axis of dy, from steepest (0) to flattest (4).
int slope_band(int abs_dx, int abs_dy) {
    // The integer part goes in the high 16 bits and the remainder, scaled to 1/65536, in the low
    // bits; abs_dx is never 0 here. Example: dx 3, dy 1 gives 0x5555, which is above flat and not
    // above below_diagonal, so band 3.
    const auto quotient = static_cast<std::uint64_t>(abs_dy / abs_dx);
    const auto fraction = static_cast<std::uint64_t>(abs_dy % abs_dx) * 65536 / static_cast<std::uint64_t>(abs_dx);
    const std::uint64_t ratio = (quotient << 16) | fraction;
    if (ratio > steep) return 0;
    if (ratio > above_diagonal) return 1;
    if (ratio > below_diagonal) return 2;
    if (ratio > flat) return 3;
    return 4;
}

}  // namespace

int direction_16(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    // dy is y0 - y1 so that a positive value points toward smaller y, which is direction 0.
    const int dx = static_cast<std::int16_t>(x1 - x0);
    const int dy = static_cast<std::int16_t>(y0 - y1);
    if (dy == 0) return dx == 0 ? no_direction : (dx > 0 ? 4 : 12);
    if (dx == 0) return dy > 0 ? 0 : 8;
    const int band = slope_band(std::abs(dx), std::abs(dy));
    // Band 0 lies on the dy axis and band 4 on the dx axis, so each quadrant counts the band
    // toward or away from 4 or 12. Example: dx -5, dy 5 is band 2, giving (16 - 2) % 16 = 14.
    if (dy > 0) return dx > 0 ? band : (16 - band) % 16;
    return dx < 0 ? 8 + band : 8 - band;
}

int direction_8(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    // Here the differences run from the target back to the start, so a negative a means the target
    // lies toward larger x.
    const int a = static_cast<std::int16_t>(x0 - x1);
    const int b = static_cast<std::int16_t>(y0 - y1);
    const int abs_a = std::abs(a);
    const int abs_b = std::abs(b);
    if (a == 0 && b == 0) return no_direction;
    // A horizontal gap more than twice the vertical gives 4 or 12, and a vertical gap more than
    // twice the horizontal gives 0 or 8. Between those, the signs pick a diagonal. Example: a -10,
    // b 4 gives 4.
    if (abs_b < abs_a / 2) return a < 0 ? 4 : 12;
    if (abs_b > 2 * abs_a) return b < 0 ? 8 : 0;
    if (a > 0 && b > 0) return 14;
    if (a > 0 && b < 0) return 10;
    if (a < 0 && b < 0) return 6;
    return 2;
}

int item_direction(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, int n, int lo, int hi) {
    const int d = n == 8 ? direction_8(x0, y0, x1, y1) : direction_16(x0, y0, x1, y1);
    // Distances go round the circle. With n 16, lo 2, hi 6 and d 14, lo is 4 steps away and hi is
    // 8, so the result is 2.
    if (lo <= d && d <= hi) return d;
    const auto around = [n](int distance) { return distance < 0 ? distance + n : distance; };
    const int to_lo = std::min(around(lo - d), around(d - lo));
    const int to_hi = std::min(around(hi - d), around(d - hi));
    return to_lo < to_hi ? lo : hi;
}

}  // namespace halvrost
