#pragma once
// Placing a group of items on the open map: pasting, duplicating and the prefab tool end here.

#include <array>
#include <cstdint>
#include <optional>

#include "editor/prefab_file.h"

namespace halvrost::editor {

class EditorApp;

// What a paste or duplicate on the items' own map moves them by at least, in x and y.
inline constexpr std::int32_t smallest_paste_offset = 16;
inline constexpr std::int32_t last_map_coordinate = 65535;
inline constexpr std::int32_t last_map_z = 255;

struct PlacementTarget {
    std::optional<std::array<std::int32_t, 2>> point{};  // where the anchor goes in x and y
    std::optional<std::int32_t> z{};                     // where the anchor goes in z
};

// Gives the group's items fresh ids and moves them: the anchor onto the target point, else by
// max(grid step, 16) in x and y when they come from the open map (else not at all); in z onto the
// target z, else not at all. With a glob egg among them the x and y offsets round to whole 512-unit
// cells. Positions clamp to 0..65535 and z to 0..255. Their links are renumbered when the paste
// switch is on. One undo step; the items become the selection, the last one framed; the status
// line counts them. Nothing happens for an empty group.
void place_items(EditorApp& editor, Prefab group, const PlacementTarget& target);

}  // namespace halvrost::editor
