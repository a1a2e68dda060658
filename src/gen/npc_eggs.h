#pragma once
// NPC egg pairs: a map places an NPC with two MONSTER eggs (shape 1232) sharing a link number (the
// low byte of their quality). The frame 0 item A is the NPC's place, the frame 1 item B its kind;
// the settings are spread over their bytes:
//   type: B.npc                     direction: A.npc bits 0-3     record_0x12: A.npc bits 4-7
//   lowest_difficulty - 1: A.map bits 0-1    other_weapon: A.map bit 2    appears_when_near: A.map bit 3
//   starting_activity: B.quality high byte   activity_on_sight: A.quality high byte
//   activity_when_shot: B.map

#include <cstdint>
#include <utility>

#include "gen/map_item.h"

namespace halvrost::editor::gen {

inline constexpr std::uint16_t monster_egg_shape = 1232;

struct NpcSettings {
    std::int32_t type = 0;
    std::int32_t direction = 0;          // 0 to 7 in the editor
    std::int32_t record_0x12 = 0;        // 0 to 15
    std::int32_t lowest_difficulty = 0;  // 1 to 4; stored as (value - 1) AND 3, so 0 reads back as 4
    bool other_weapon = false;
    bool appears_when_near = false;  // else only a script makes it appear
    std::int32_t starting_activity = 1;
    std::int32_t activity_on_sight = 0;
    std::int32_t activity_when_shot = 0;
};

// The place egg A and the kind egg B of a new NPC at (x, y, z), fresh ids in that order. Read back
// they give direction 2, lowest difficulty 1, appearing when near and activities 8, 5 and 5.
std::pair<MapItem, MapItem> make_npc_eggs(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t npc_type,
                                          std::uint8_t link);

NpcSettings read_npc_settings(const MapItem& place, const MapItem& kind);

// Packs the settings into the pair; the link bytes, bits 4-7 of A's map byte and every other field
// stay as they were.
void write_npc_settings(MapItem& place, MapItem& kind, const NpcSettings& settings);

}  // namespace halvrost::editor::gen
