#pragma once
// NPCs entering the world: from a monster egg, from a script's template item, or by shape. Eggs and
// templates pack a spawn record into their bytes (from FIXED.DAT or a mod folder); every field is
// unpacked by mask or shift into its own range, and a type index past the 64 types of DTABLE.FLX
// reads as a type of zero fields.

#include <cstdint>

#include "gamedata/npc_types.h"

namespace halvrost {

class AnimDat;
class Kernel;
class World;
struct Item;
struct WorldPosition;

struct NpcSpawn {
    std::int32_t type = 0;            // NPC type index (0 to 63 name a type)
    std::int32_t dir = 0;             // 0-15: faces 2 x dir, created with frame (2 x dir + 4) mod 16
    std::int32_t nibble = 0;          // 0-15, the record's spawn_nibble
    std::int32_t min_difficulty = 1;  // 1-4: created only from this difficulty up
    std::uint8_t second_weapon = 0;   // arm with the type's alternate weapon when it has one
    std::uint16_t word6 = 0, word8 = 0, word10 = 0;  // the record's words of those names
    std::uint8_t script_byte = 0;
    std::uint8_t start_combat = 0;    // the new NPC takes activity 112

    bool operator==(const NpcSpawn&) const = default;
};

// The spawn record of a monster egg and its first content (none: type 0).
NpcSpawn egg_spawn(const Item& egg, const Item* content);
// The spawn record of a template item and its content item.
NpcSpawn template_spawn(const Item& templ, const Item& content);

// Creates, places, sets up and arms an NPC; its id, or 0 below the spawn's difficulty or when no
// NPC id is free.
std::uint16_t create_npc_from_spawn(Kernel& kernel, World& world, const AnimDat& anim, const dtable::NpcTypes& types,
                                    const WorldPosition& position, const NpcSpawn& spawn);

// Hatches the egg once (frame 1 marks it hatched, whatever the difficulty). Across visits of the
// map, the NPCs still on it with their home at the egg's place stand for the eggs there that hatched
// before: an egg makes its NPC only when they are fewer than the eggs at that place which have
// hatched on this visit, itself included. The new NPC's id or 0.
std::uint16_t hatch_npc_egg(Kernel& kernel, World& world, const AnimDat& anim, const dtable::NpcTypes& types,
                            std::uint16_t egg);

// The NPC of a template item with its content item, at the template's position; its id or 0.
std::uint16_t spawn_npc_from_item(Kernel& kernel, World& world, const AnimDat& anim, const dtable::NpcTypes& types,
                                  std::uint16_t templ, std::uint16_t content);

// A held NPC of the shape with its type's hit points, weapon and record words; its id or 0.
std::uint16_t create_npc_of_type(World& world, const dtable::NpcTypes& types, std::uint16_t shape,
                                 std::uint16_t direction);

}  // namespace halvrost
