#pragma once
// The projection the barrel leaks draw with, in doubles with floor: a world point to its view
// pixel, and a view pixel back to the point under it on a plane of some height.

#include <cmath>
#include <cstdint>

namespace halvrost::leak {

inline std::int32_t floor_int(double v) { return static_cast<std::int32_t>(std::floor(v)); }

struct ViewPixel {
    std::int32_t x = 0, y = 0;
};

inline ViewPixel project(double x, double y, double z, std::int32_t vx, std::int32_t vy) {
    return {floor_int((x - y) / 2) - vx, floor_int((x + y) / 4 - z) - vy};
}

struct PlanePoint {
    double x = 0, y = 0;
};

inline PlanePoint plane_point(std::int32_t c, std::int32_t r, std::int32_t vx, std::int32_t vy, double z) {
    const double f = c + vx + 0.5, g = 4 * (r + vy + 0.5 + z);
    return {f + g / 2, g / 2 - f};
}

}  // namespace halvrost::leak
