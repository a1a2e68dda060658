/*
 * Degree-based stick helpers: an angle from axis values, the unsigned gap between two angles,
 * rounding and modulo wrapping.
 */
#include "ui/pad_stick.h"

#include <cmath>

namespace halvrost::pad_stick {
namespace {
constexpr double pi = 3.14159265358979;
}

double angle(std::int32_t x, std::int32_t y) { return std::atan2(-static_cast<double>(y), x) * 180.0 / pi; }

double angle_between(double p, double q) {
    const double d = std::fmod(std::fabs(p - q), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

int nearest(double x) { return static_cast<int>(std::lround(x)); }

// For example, wrap(-1, 8): -1 % 8 is -1, plus 8 is 7, and 7 % 8 is 7.
int wrap(int n, int count) { return ((n % count) + count) % count; }

}  // namespace halvrost::pad_stick
