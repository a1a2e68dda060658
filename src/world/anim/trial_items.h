#pragma once
// The items that the trial walks of one choice may meet: gathered once around the actor for every
// direction the choice may try.

#include <cstdint>

#include "world/forward.h"
#include "world/physics/nearby_items.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;

// For trials of `action` of the item from `from`; without the item or the action the trials find
// nothing to play, and the items are those of an actor that does not move.
NearbyItems trial_items(const World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t action,
                        WorldPosition from);

}  // namespace halvrost
