#pragma once
// Steering of the actor the player controls: when its move would not play out where it stands,
// it is slid sideways to a spot where it does, or the move is replaced by a standing pose.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// The action to play in place of `action` (action::none or above: play nothing). May move the
// actor; rolls slide along their direction, other moves to either side.
std::uint16_t steer_controlled_actor(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                                     std::uint16_t action, std::uint32_t direction);

}  // namespace halvrost
