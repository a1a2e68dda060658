// place_items: the common end of pasting and placing prefabs.
#include "editor/place_items.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/editor_app.h"
#include "editor/localised_text.h"
#include "editor/relink_items.h"
#include "gamedata/type_flags.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr LocalisedText items_placed{" objet(s) posé(s)", " item(s) placed"};
constexpr LocalisedText renumbered{", liens et ids renumérotés : ", ", links and ids renumbered: "};

constexpr double glob_cell = 512;

// Rounds an offset to the nearest multiple of glob_cell, with halves going away from zero. For
// example, 700 gives 1.37, which rounds to 1 and so to 512; -300 gives -0.59, so -512; 256 gives
// exactly 0.5, so 512.
std::int32_t whole_cells(std::int32_t d) { return static_cast<std::int32_t>(glob_cell * std::lround(d / glob_cell)); }

}  // namespace

void place_items(EditorApp& editor, Prefab group, const PlacementTarget& target) {
    std::vector<MapItem>& items = group.items;
    if (items.empty()) return;
    std::int32_t dx = 0, dy = 0, dz = 0;
    if (group.source_map == editor.map_number) dx = dy = std::max(editor.grid_step, smallest_paste_offset);
    // A target point replaces the default paste offset. With point (1000, 2000) and anchor (900,
    // 1900), dx = dy = 100.
    if (target.point) {
        dx = (*target.point)[0] - group.anchor_x;
        dy = (*target.point)[1] - group.anchor_y;
    }
    if (target.z) dz = *target.z - group.anchor_z;
    const bool has_glob_egg = std::any_of(items.begin(), items.end(), [&](const MapItem& item) {
        return editor.family_of(item.shape) == family::glob_egg;
    });
    if (has_glob_egg) {
        dx = whole_cells(dx);
        dy = whole_cells(dy);
    }
    // Each item is clamped on its own, so items pushed past an edge lose their spacing and gather
    // on the boundary.
    for (MapItem& item : items) {
        renumber_ids(item);
        item.x = std::clamp(item.x + dx, 0, last_map_coordinate);
        item.y = std::clamp(item.y + dy, 0, last_map_coordinate);
        item.z = std::clamp(item.z + dz, 0, last_map_z);
    }
    std::int32_t renumbered_count = 0;
    // Relinking runs after the move and needs the open map's items as well as both map numbers.
    if (editor.paste_renumbers_links)
        renumbered_count = relink_items(items, editor.items, editor.level_info(), group.source_map, editor.map_number);
    // The undo state is taken before the items join, so undoing removes all of them at once.
    editor.push_undo();
    editor.selection.clear();
    // The items are moved into the map. framed_id ends up as the id of the last item.
    for (MapItem& item : items) {
        editor.selection.insert(item.id);
        editor.framed_id = item.id;
        editor.items.push_back(std::move(item));
    }
    editor.world_outdated = true;
    editor.map_changed = true;
    // items still holds its moved-from elements, so its size is the count placed.
    std::string status = std::to_string(items.size()) + std::string(in_language(items_placed));
    if (renumbered_count != 0) status += std::string(in_language(renumbered)) + std::to_string(renumbered_count);
    editor.set_status(status + '.');
}

}  // namespace halvrost::editor
