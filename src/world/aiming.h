#pragma once
// Aiming and targeting of the controlled actor: what the lower parts of the world call; the rest
// lives in world/player/aim_control.h and world/player/reticle.h.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// Starts aiming unless the actor is held busy, missing or cannot aim.
void start_aiming(Kernel& kernel, World& world, const AnimDat& anim);

// Ends aiming: frees the aim and reticle slots, ends the reticle sprite, clears the reticle target
// and the precise-aim item. Nothing unless aiming.
void stop_aiming(Kernel& kernel, World& world);

// Makes the item (0 for none) the reticle's target: the marker sprite starts on it when the line of
// fire in the facing is clear. Nothing without reticle_on or when it already is the target;
// without precise aim a new item is taken only after the facing changed.
void set_reticle_target(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item);

}  // namespace halvrost
