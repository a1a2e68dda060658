#pragma once
// An action played in thought: the frames of the action stepped from a position with the rules and
// sweeps of the played animation, without touching the world.

#include <cstdint>

#include "world/forward.h"
#include "world/physics/sweep.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;

struct AnimTrial {
    bool completes = false;       // the whole action would play out (or end at its target)
    bool touched_target = false;  // a sweep met the target item first
};

// Plays `action` of the item in `direction` from `position`, which ends where the played frames
// took the actor (unchanged without the item, the action or an NPC record). Skipped frames and
// height tracking are left out; a looping action completes at its end instead of wrapping. The
// sweeps find their items through `scene`.
AnimTrial simulate_actor_anim(SweepScene scene, const AnimDat& anim, std::uint16_t item, std::uint16_t action,
                              std::uint32_t direction, WorldPosition& position, std::uint16_t target);

}  // namespace halvrost
