#pragma once
// The velocity that carries a thrown item to a target point under gravity.

#include <cstdint>

#include "world/world_position.h"

namespace halvrost {

struct ThrowPlan {
    std::int32_t gravity = 0;
    std::int32_t distance = 0;  // octagonal distance in x and y
    std::int32_t range = 0;     // the farthest the speed can carry the item
    std::int32_t vx = 0, vy = 0, vz = 0;
    std::uint8_t reachable = 0;
};

// Steps of `speed` units: moving by the velocity and then taking the gravity off vz brings the item
// to the target height after the planned number of steps. Sums and products are 16-bit where the
// game's arithmetic is; a speed of 0 plans no movement.
ThrowPlan plan_throw(WorldPosition from, WorldPosition to, std::int32_t speed, std::int32_t gravity);

}  // namespace halvrost
