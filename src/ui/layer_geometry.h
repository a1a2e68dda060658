#pragma once
// Points and rectangles on the 640 x 480 screen layer, in layer pixels.

#include <cstdint>

namespace halvrost {

struct LayerPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const LayerPoint&) const = default;
};

// Both corners included.
struct LayerRect {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const LayerRect&) const = default;

    bool contains(std::int32_t x, std::int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

}  // namespace halvrost
