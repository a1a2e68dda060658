#pragma once
// Explosions of items, hits on items, blasts and the death of NPCs. Scripts run from several of
// these (hit events, the "NPCDEATH" class), so none keeps an Item pointer across a hook.

#include <cstdint>

#include "world/forward.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;
class Kernel;

// Explodes the item with the explosion kind; `destroy` removes it afterwards, `blast` deals blast
// damage around it.
void explode_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t kind,
                  bool destroy, bool blast);

// A hit on an item: with `hit` 0x4000 a damaging one whose damage is the low byte of `word` and
// its shot kind the high byte; any other hit (a collision's mover) carries no damage.
void hit_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t hit,
              std::uint16_t word);

inline constexpr std::uint16_t damaging_hit = 0x4000;

// hit_item with a damaging hit: the damage's low byte and the shot kind's as the hit word.
void damage_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t damage,
                 std::int32_t shot_kind);

// A breakable item (damage table bit 0x01) loses `damage` hit points; at 0, or with no hit points
// at all, it breaks: it explodes, plays its sound, and is replaced, changes frame or is destroyed
// as its damage row says. Whether it broke; false for missing, unbreakable or already broken items.
bool damage_breakable(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t damage);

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

// The pending death of a dead NPC in a corpse shape: the "NPCDEATH" class fills a container with
// loot (event 34), and its weapons and that loot are scattered around the body. Nothing without a
// pending death.
void npc_death_event(Kernel& kernel, World& world, std::uint16_t npc);

// Shapes 1423, 1436, 1398 and 1430.
bool is_corpse_shape(std::uint16_t shape);

}  // namespace halvrost
