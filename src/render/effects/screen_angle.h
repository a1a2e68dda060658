#pragma once
// The screen angle (radians) of a world direction (dx, dy), the angle that turns a blood pattern so
// that it points the way the blood flew: floors are seen at half height, walls at a quarter.

#include <cmath>

namespace halvrost {

inline double flat_screen_angle(double dx, double dy) { return std::atan2((dx + dy) / 2, (dx - dy) / 2); }
inline double wall_screen_angle(double dx, double dy) { return std::atan2((dx + dy) / 4, (dx - dy) / 2); }

}  // namespace halvrost
