#pragma once
// A rectangle of the world in x and y that sweeps stay in, bounds included.

#include <cstdint>

namespace halvrost {

struct SweepZone {
    std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

}  // namespace halvrost
