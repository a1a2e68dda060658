#pragma once
// Explosions of items, hits on items, blasts and the death of NPCs.

#include <cstdint>

#include "world/world.h"

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// Explodes the item with the explosion kind; `destroy` removes it afterwards, `blast` deals blast
// damage around it.
void explode_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t kind,
                  bool destroy, bool blast);

// A hit on an item: with `hit` 0x4000 a damaging one whose damage is the low byte of `word` and
// its shot kind the high byte; any other hit (a collision's mover) carries no damage.
void hit_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t hit,
              std::uint16_t word);

inline constexpr std::uint16_t damaging_hit = 0x4000;

// An explosion that damages every item in a square of 16 x radius units around the centre.
struct Blast {
    WorldPosition centre{};
    std::int32_t radius = 0;  // steps of 16 world units
    std::int32_t damage = 0;
    std::int32_t shot_kind = 0;
    std::uint16_t source = 0;  // never damaged
    std::uint16_t spared = 0;  // damaged only when it is the controlled NPC
};
void blast_damage(Kernel& kernel, World& world, const AnimDat& anim, const Blast& blast);

// After an NPC died: its loot and death event, given the shape it had while alive.
void kill_npc(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t npc, std::uint16_t living_shape);

}  // namespace halvrost
