#pragma once
// NPC combat: switching an NPC's activity.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// Switches the NPC's activity (5, 9 to 12 combat; 112 to 114 its reactions).
void set_npc_activity(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                      std::uint16_t activity);

}  // namespace halvrost
