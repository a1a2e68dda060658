#pragma once
// How far two colours stand apart to the eye: their relative luminance (0 for black, 1 for white,
// from sRGB components) and the contrast ratio of two luminances, the lighter over the darker,
// each raised by 0.05 (1 for equal colours, 21 for black and white).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace halvrost::testing {

inline double relative_luminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    constexpr double weights[] = {0.2126, 0.7152, 0.0722};
    const std::uint8_t components[] = {red, green, blue};
    double sum = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double c = components[k] / 255.0;
        sum += weights[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

inline double contrast_ratio(double luminance_a, double luminance_b) {
    return (std::max(luminance_a, luminance_b) + 0.05) / (std::min(luminance_a, luminance_b) + 0.05);
}

}  // namespace halvrost::testing
