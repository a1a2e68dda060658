#pragma once
// The Chebyshev distances that aiming and shots measure with.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "world/forward.h"
#include "world/world_position.h"

namespace halvrost {

// The largest of |dx|, |dy| and |dz|.
inline std::int64_t chebyshev(WorldPosition a, WorldPosition b) {
    return std::max({std::llabs(std::int64_t{a.x} - b.x), std::llabs(std::int64_t{a.y} - b.y),
                     std::llabs(std::int64_t{a.z} - b.z)});
}

// The difference as the game's 16-bit coordinates give it.
inline std::int32_t difference16(std::int32_t a, std::int32_t b) {
    return std::abs(static_cast<std::int32_t>(static_cast<std::int16_t>(a - b)));
}

// The largest of the 16-bit x and y differences.
inline std::int32_t chebyshev16_xy(WorldPosition a, WorldPosition b) {
    return std::max(difference16(a.x, b.x), difference16(a.y, b.y));
}

}  // namespace halvrost
