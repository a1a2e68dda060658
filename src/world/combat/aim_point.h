#pragma once
// Where a shot at an item is aimed: the middle of its footprint, at a height chosen by its own
// height and the height of the shooter.

#include <cstdint>

#include "world/forward.h"
#include "world/world_position.h"

namespace halvrost {

// (x - 8 footprint x, y - 8 footprint y) in 16-bit coordinates (the footprint not flipped) and an
// aim z that wraps in 8 bits; zero when the target does not exist. A missing shooter counts as
// standing at z 0.
WorldPosition target_aim_point(const World& world, std::uint16_t shooter, std::uint16_t target);

}  // namespace halvrost
