#pragma once
// Monster eggs (family 7, shape 0x24F): the settings of the NPC they place live in the egg's npc
// and map bytes and in the NPC template it holds (shape 0x002, its first contained item). Unlike
// an NPC pair, the template keeps the activity on seeing the player in its quality low byte.

#include <cstdint>

#include "gen/map_item.h"
#include "gen/npc_eggs.h"

namespace halvrost::editor {

using gen::MapItem;
using gen::NpcSettings;

// A new egg at (x, y, z) with a fresh id, holding a template of the NPC type: direction 0, lowest
// difficulty 1, starting activity 8, on sight 1, when shot 5; its npc and map bytes come out 0.
MapItem make_monster_egg(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t npc_type);

// The egg's settings; without a template the type and the three activities are 0.
// `appears_when_near` has no place in a monster egg and keeps the value `into` brings.
NpcSettings read_monster_egg(const MapItem& egg, NpcSettings into = {});

// Packs the settings into the egg, adding a template (and marking every content contained) when
// the egg holds nothing.
void write_monster_egg(MapItem& egg, const NpcSettings& settings);

}  // namespace halvrost::editor
