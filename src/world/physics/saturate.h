#pragma once
// Narrowing of 64-bit intermediate results: positions and velocities come from scripts as any i32,
// so sums and products are taken in 64 bits and saturated on the way back.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace halvrost {

inline std::int32_t saturate32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace halvrost
