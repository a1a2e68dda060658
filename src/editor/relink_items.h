#pragma once
// Renumbering the links of pasted, duplicated or placed items, so that the new group stays linked
// within itself without joining the links already on the target map.

#include <cstdint>
#include <vector>

#include "editor/level_check.h"

namespace halvrost::editor {

// Changes the top-level `items` only (contents keep their fields):
// - a link number used on the map is replaced by the smallest free one, the same for every placed
//   item of that number; it stays when the items come from this map and only one of them carries
//   it (a single copied switch keeps working its doors). Every number kept or given counts as used
//   from then on, so two placed groups never share one;
// - the high byte of a trigger egg follows the link number it names;
// - an arrival id already on the map becomes the smallest free one other than 30, and a departure
//   aimed at the source map with that id follows it and is aimed at the target map.
// With no number left the rest keep theirs. Returns how many numbers were changed.
std::int32_t relink_items(std::vector<MapItem>& items, const std::vector<MapItem>& map_items, const LevelInfo& info,
                          std::int32_t source_map, std::int32_t target_map);

}  // namespace halvrost::editor
