#pragma once
// NPC weapons: the aim state that follows the actions an actor starts.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// Raised when an animation starts: starts or stops aiming for the controlled actor and makes the
// busy-holding actions hold the world busy through the animation `pid`.
void update_aim_for_action(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t actor,
                           std::uint16_t action, std::uint16_t pid);

}  // namespace halvrost
