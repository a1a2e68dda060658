#pragma once
// What the editor's item model reads of the generator kit (the `generator/` folder): shapes of
// every family the editor names, the usecode classes its checks ask about (MONSTER, trigger-egg
// types that exist, are empty or are cut short) and a check map that holds one case of each
// level-check rule. The kit's builders call these to add them.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "sample-data/glob_data.h"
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
inline constexpr std::uint16_t console = 1544;         // a usable item whose class handles use and equip
inline constexpr std::uint16_t unnamed_family = 1545;  // family 5, which has no name
inline constexpr std::uint16_t sign = 1546;            // scenery with quality
inline constexpr std::uint16_t hatcher_type = 5;       // trigger class 0x905 "MHATCHER", with code
inline constexpr std::uint16_t empty_type = 6;         // trigger class 0x906, named but empty
inline constexpr std::uint16_t short_type = 7;         // trigger class 0x907, 11 bytes
inline constexpr std::uint16_t door_type = 10;         // trigger class 0x90A "DOORTRIG": the eggs beside doors
inline constexpr int check_map = 5;                    // one case of each level-check rule
inline constexpr int arrivals_map = 6;                 // holds arrival 0x10 only
// The script class named exactly "TRIGGER", with two decoys named one letter off before it.
inline constexpr std::uint16_t trigger_class = 0xA02;
inline constexpr std::uint16_t trigger_decoy_longer = 0xA00;   // "TRIGGERS"
inline constexpr std::uint16_t trigger_decoy_shorter = 0xA01;  // "TRIGGE"
// Devices whose classes call TRIGGER (0x11 nn nn) or spawn it (0x57 xx xx nn nn), and one that
// calls the longer decoy only.
inline constexpr std::uint16_t calling_device = 1547;
inline constexpr std::uint16_t spawning_device = 1548;
inline constexpr std::uint16_t decoy_device = 1549;
// Map 7: four calling devices, three of them linked to the gun their packed shape names (two set
// up as quality high 2 with map bits 5, one as 1 and 3), and two spawning devices, both aimed.
inline constexpr int devices_map = 7;
inline constexpr std::uint16_t device_target = 1527;  // the kit's gun
}  // namespace editor_kit

void add_editor_shape_records(std::vector<ShapeRecord>& records);
// Extends the class list past the trigger-egg classes it adds.
void add_editor_classes(std::vector<UsecodeClassEntry>& classes);
void add_editor_maps(std::vector<std::vector<MapItemRecord>>& maps);

// The editor's mod folder beside the kit (`generator/mods/editor`): its own FIXED.DAT whose map 1
// lays a bright floor glob twice and a darker decoy floor glob three times, maps 2 and 4 with map 3
// free between them; its own GLOB.FLX, the kit's globs with the decoy added; a VASTMARK.JSON of
// one level.
namespace editor_mod {
inline constexpr std::uint16_t bright_floor_glob = 25;  // the kit's glob of four bright floor pieces
inline constexpr std::uint16_t dark_floor_glob = 30;    // four floor pieces drawn dark
inline constexpr std::uint16_t empty_glob = 72;         // stored with no piece
inline constexpr std::uint16_t overfull_glob = 73;      // more pieces than a world's item table holds
// Map 36 of the view mod folder (`generator/mods/view`), for the map view: three kit crates stacked
// at (2000, 2000) at z 0, 2 and 4; an invisible chair (flag 0x10) at (2200, 2000); a mirrored desk
// (flag 0x20) at (2300, 2200); a glob egg of the bright floor at (2600, 2100); crates at z 100
// (2400, 2400) and z 104 (2500, 2400).
inline constexpr int view_map = 36;
// Maps 29 and 30 of the view mod folder, for testing in the game: 29 holds the mission start
// (arrival egg 0x1E) with a departure beside it that leads back to it, on a floor of four chunks
// of the bright floor glob, and checks clean (the README's example); 30 has its only mission start
// inside a container, which does not count.
inline constexpr int mission_start_map = 29;
inline constexpr int contained_start_map = 30;
// Map 37 of the view mod folder, for the properties panel: a container nested two deep, monster
// eggs with and without their template, a marker, an NPC pair (appearing only when set off) with a
// MHATCHER egg 3201 units away, a lone NPC place, a departure with quality 0x0203 to this map's
// arrival 3, and a device aimed at the gun beside it.
inline constexpr int properties_map = 37;
}  // namespace editor_mod
void write_editor_mod(const std::filesystem::path& folder, const std::vector<std::vector<GlobRecord>>& kit_globs);

// NPC type without a shape in the editor's DTABLE.FLX, which the editor's lists leave out.
inline constexpr unsigned shapeless_npc_type = 63;

// The editor's data folder: the kit's files, the blend tables and the NPC types (one shapeless),
// with the editor's mod folder in `mods/editor`.
void write_editor_data_folder(const std::filesystem::path& folder);
// The view mod folder: a FIXED.DAT holding maps 29, 30, 34 and 36, the kit's globs.
void write_view_mod(const std::filesystem::path& folder);

}  // namespace halvrost::sample
