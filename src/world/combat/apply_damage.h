#pragma once
// The one place where a hit takes effect. Damage is scaled by the difficulty and by armour and
// clamped to 1 ... 250. Items that are no NPC go to the item-hit rules and may be knocked away; the
// shield NPC spends its charge; NPCs are provoked, lose hit points, cry out, and die: the death
// animation by the hit direction, special corpses, the player's DeathSilence, then kill_npc.
// Missing targets, dead NPCs, absent hooks and absent audio skip their steps. Scripts may run from
// the hooks: nothing keeps an Item pointer across them.

#include <cstdint>
#include <optional>

#include "world/forward.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;
class Kernel;

struct DamageRequest {
    std::uint16_t target = 0;
    std::uint16_t attacker = 0;
    std::int32_t direction = 16;  // of the hit, 0 to 15; 16 none
    std::int32_t damage = 0;
    std::int32_t shot_kind = 0;
    std::optional<WorldPosition> point{};  // where it struck, when known
};

void apply_damage(Kernel& kernel, World& world, const AnimDat& anim, const DamageRequest& hit);

// The damage after difficulty and armour, clamped to 1 ... 250.
std::int32_t scaled_damage(const World& world, std::uint16_t target, std::uint16_t shape, std::int32_t damage,
                           std::int32_t shot_kind);

// The death of an NPC whose hit points just reached 0 from damage d.
void npc_death(Kernel& kernel, World& world, const AnimDat& anim, const DamageRequest& hit, std::int32_t d);

}  // namespace halvrost
