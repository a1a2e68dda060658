#pragma once
// The lighting's 3D space: x and y in doubled world units, z = world z x K, where K is the height
// of one world z unit in doubled x/y units. Points project onto the view as the isometric drawing
// places them.

#include <array>

namespace halvrost {

inline constexpr double lighting_k = 3.266;

using Vec3 = std::array<float, 3>;

inline constexpr Vec3 toward_viewer{0.6124f, 0.6124f, 0.5f};
inline constexpr Vec3 screen_right{0.7071f, -0.7071f, 0.0f};
inline constexpr Vec3 screen_up{-0.3536f, -0.3536f, 0.8660f};

// The screen point of a lighting-space point, before the view origin is taken off.
struct LightingScreenPoint {
    double x = 0;
    double y = 0;
};
inline LightingScreenPoint project_lighting_point(double x, double y, double z) {
    return {(x - y) / 4.0, (x + y) / 8.0 - z / lighting_k};
}

}  // namespace halvrost
