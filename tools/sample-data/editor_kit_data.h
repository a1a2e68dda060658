#pragma once
// What the editor's item model reads of the generator kit (the `generator/` folder): shapes of
// every family the editor names, the usecode classes its checks ask about (MONSTER, trigger-egg
// types that exist, are empty or are cut short) and a check map that holds one case of each
// level-check rule. The kit's builders call these to add them.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"
#include "sample-data/usecode_assembler.h"

namespace halvrost::sample {

namespace editor_kit {
inline constexpr std::uint16_t npc_template = 2;
inline constexpr std::uint16_t monster_egg = 0x24F;
inline constexpr std::uint16_t marker = 1142;
inline constexpr std::uint16_t container = 1540;
inline constexpr std::uint16_t weapon = 1541;
inline constexpr std::uint16_t ammunition = 1542;
inline constexpr std::uint16_t inventory_item = 1543;
inline constexpr std::uint16_t console = 1544;        // a usable item whose class handles use and equip
inline constexpr std::uint16_t unnamed_family = 1545;  // family 5, which has no name
inline constexpr std::uint16_t sign = 1546;            // scenery with quality
inline constexpr std::uint16_t hatcher_type = 5;       // trigger class 0x905 "MHATCHER", with code
inline constexpr std::uint16_t empty_type = 6;         // trigger class 0x906, named but empty
inline constexpr std::uint16_t short_type = 7;         // trigger class 0x907, 11 bytes
inline constexpr int check_map = 5;                    // one case of each level-check rule
inline constexpr int arrivals_map = 6;                 // holds arrival 0x10 only
}  // namespace editor_kit

void add_editor_shape_records(std::vector<ShapeRecord>& records);
// Extends the class list past the trigger-egg classes it adds.
void add_editor_classes(std::vector<UsecodeClassEntry>& classes);
void add_editor_maps(std::vector<std::vector<MapItemRecord>>& maps);

}  // namespace halvrost::sample
