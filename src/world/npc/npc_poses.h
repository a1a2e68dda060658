#pragma once
// The two pose changes that every part of NPC behaviour makes: an animation in the NPC's own
// direction, and standing with the weapon down.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// start_actor_anim of the action in the NPC's current direction; the pid, 0 when nothing started.
std::uint16_t start_in_place(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                             std::uint16_t action, std::uint32_t cap, std::uint8_t flags = 0);

// When the shape has the standing action: the NPC takes its pose and its weapon-ready bit clears.
void stand_unready(World& world, const AnimDat& anim, std::uint16_t item);

}  // namespace halvrost
