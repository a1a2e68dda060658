#pragma once
// Every shot in the world goes through fire_weapon: the muzzle flash, a hit at once when the
// muzzle lies inside an item, the damage (drawn once per firing), the aim point (an auto-aim
// target, the laser-sight point or straight ahead), its scatter by distance, and one
// ProjectileProcess per projectile of the shot kind.

#include <cstdint>

#include "world/forward.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;
class Kernel;

struct FireRequest {
    std::uint16_t shooter = 0;
    WorldPosition offset{};  // of the muzzle from the shooter's world position
    std::int32_t direction = 0;  // low 4 bits used
    std::int32_t shot_kind = 0;
    bool auto_aim = false;
};

// The pid of the last projectile started; 0 when the shooter or shot kind is missing, the muzzle
// hit an item at once, the shot kind fires no projectiles or the kernel is full.
std::uint16_t fire_weapon(Kernel& kernel, World& world, const AnimDat& anim, const FireRequest& request);

// Whether the NPC's current action has 16 directions (false for a missing item or action).
bool current_action_has_sixteen(const World& world, const AnimDat& anim, std::uint16_t npc);

}  // namespace halvrost
