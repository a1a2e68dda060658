#pragma once
// The items that the trial walks of one choice may meet: gathered once around the actor for every
// direction the choice may try, then narrowed to the way of each trial.

#include <cstdint>

#include "world/forward.h"
#include "world/physics/nearby_items.h"
#include "world/world_position.h"

namespace halvrost {

struct AnimAction;
class AnimDat;

class TrialItems {
public:
    // For trials of `action` of the item from `from`; without the item or the action the trials
    // find nothing to play, and the items are those of an actor that does not move.
    TrialItems(const World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t action, WorldPosition from);

    // The items of the trial in `direction`.
    NearbyItems along(std::uint32_t direction) const;

private:
    const AnimAction* action_ = nullptr;
    ShapeBox box_;
    WorldPosition from_;
    NearbyItems all_;
};

}  // namespace halvrost
