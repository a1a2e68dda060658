#pragma once
// What the editor's link numbers, arrival ids and prefab files read: two maps of the view mod
// folder where every number is taken, and a prefabs folder with good and bad prefab files.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "sample-data/map_data.h"

namespace halvrost::sample {

namespace editor_links {
// Maps of the view mod folder (`generator/mods/view`).
inline constexpr int all_links_map = 34;     // markers with link numbers 1-255: none free
inline constexpr int all_arrivals_map = 35;  // arrival eggs 1-255 but 30: no arrival id free
// The prefabs folder `prefabs` beside the kit's data, and what the editor lists of it, by name:
// "door-pair" (a console and a marker linked by 0x12), "stray" (the same with 7 bytes after its
// records) and "big" (1,000 crates). Left out: "wrong-magic", "header-only" (exactly 12 bytes)
// and "capitals", whose extension is ".PREFAB".
inline constexpr std::uint16_t prefab_anchor_x = 2000;
inline constexpr std::uint16_t prefab_anchor_y = 2000;
inline constexpr std::uint16_t prefab_anchor_z = 8;
inline constexpr std::uint16_t prefab_source_map = 7;
inline constexpr std::size_t big_prefab_items = 1000;
}  // namespace editor_links

std::vector<MapItemRecord> all_links_map_records();
std::vector<MapItemRecord> all_arrivals_map_records();

void write_sample_prefabs(const std::filesystem::path& folder);

}  // namespace halvrost::sample
