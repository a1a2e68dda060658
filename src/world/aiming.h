#pragma once
// Aiming and targeting of the controlled actor.

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// Starts aiming unless the actor is held busy, missing or cannot aim.
void start_aiming(Kernel& kernel, World& world, const AnimDat& anim);

}  // namespace halvrost
