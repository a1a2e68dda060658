#pragma once
// Controller stick geometry: axis thresholds, angles in degrees (0 right, 90 up; SDL's negative Y
// is up) and the rounding the direction choices use.

#include <cstdint>

namespace halvrost::pad_stick {

// A stick direction or a stick's magnitude counts as pushed above `on`, and stays pushed while
// above `hold`. A trigger is pressed above `trigger_on` and released at `trigger_off` or below.
inline constexpr std::int32_t on = 16000;
inline constexpr std::int32_t hold = 10000;
inline constexpr std::int32_t trigger_on = 16000;
inline constexpr std::int32_t trigger_off = 8000;
inline constexpr std::int32_t axis_max = 32767;

// Degrees of the stick position (x, y): atan2(-y, x) in -180..180.
double angle(std::int32_t x, std::int32_t y);
// Degrees between two angles, folded into 0..180.
double angle_between(double p, double q);
// The integer nearest to x, halves away from zero.
int nearest(double x);
// n modulo count, in 0..count-1 for negative n too.
int wrap(int n, int count);

}  // namespace halvrost::pad_stick
