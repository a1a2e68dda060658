// Copy, cut, paste at the mouse and duplicate of the open map's selection.
#include <algorithm>
#include <string>

#include "editor/editor_app.h"
#include "editor/localised_text.h"
#include "editor/place_items.h"
#include "editor/relink_items.h"
#include "gamedata/type_flags.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr LocalisedText items_copied{" objet(s) copié(s).", " item(s) copied."};
constexpr LocalisedText items_cut{" objet(s) coupé(s).", " item(s) cut."};

// Width in units of a glob cell. A duplicated glob egg moves by exactly one cell in x, so it stays
// on the cell grid.
constexpr std::int32_t glob_cell = 512;

}  // namespace

Prefab EditorApp::copy_selected() const {
    Prefab group;
    group.source_map = map_number;
    for (const MapItem& item : items)
        if (selection.contains(item.id)) group.items.push_back(item);
    if (group.items.empty()) return group;
    // top_level_index only finds top-level items. A framed item inside a container, or framed_id
    // 0, therefore falls back to the first copy as the anchor.
    const auto framed = top_level_index(items, framed_id);
    const MapItem& anchor = framed && framed_id != 0 ? items[*framed] : group.items.front();
    group.anchor_x = anchor.x;
    group.anchor_y = anchor.y;
    group.anchor_z = anchor.z;
    return group;
}

void EditorApp::copy_selection(bool cut) {
    Prefab group = copy_selected();
    // The clipboard is replaced before the empty test, so copying with nothing selected empties it
    // and leaves the anchors, map and status untouched.
    clipboard = std::move(group.items);
    if (clipboard.empty()) return;
    clipboard_anchor_x = group.anchor_x;
    clipboard_anchor_y = group.anchor_y;
    clipboard_anchor_z = group.anchor_z;
    clipboard_map = group.source_map;
    // The deletion comes after the copy, so the clipboard holds the items as they were.
    // delete_selection makes the undo snapshot for the cut.
    if (cut) delete_selection();
    set_status(std::to_string(clipboard.size()) + std::string(in_language(cut ? items_cut : items_copied)));
}

void EditorApp::paste_at_mouse() {
    if (clipboard.empty()) return;
    PlacementTarget target;
    if (mouse_in_view) {
        // The mouse is turned into world x and y at the anchor's height, then each is snapped.
        // With the mouse outside the view, target keeps its default point.
        const auto [x, y] = window_to_world(mouse_x, mouse_y, clipboard_anchor_z);
        target.point = {snap_to_grid(x), snap_to_grid(y)};
    }
    place_items(*this,
                {.anchor_x = clipboard_anchor_x,
                 .anchor_y = clipboard_anchor_y,
                 .anchor_z = clipboard_anchor_z,
                 .source_map = clipboard_map,
                 .items = clipboard},
                target);
}

void EditorApp::duplicate_selection() {
    // The offset is the grid step, never less than smallest_paste_offset. For example, a grid step
    // of 32 above that minimum moves copies 32 units.
    const std::int32_t step = std::max(grid_step, smallest_paste_offset);
    std::vector<MapItem> copies;
    for (const MapItem& item : items) {
        if (!selection.contains(item.id)) continue;
        MapItem& copy = copies.emplace_back(item);
        // Fresh ids keep copies apart from their originals, since selection and framing go by id.
        renumber_ids(copy);
        const bool glob_egg = family_of(copy.shape) == family::glob_egg;
        // Glob eggs move one cell in x only; other items move diagonally by step. Both clamp at
        // last_map_coordinate, so an item already at the edge keeps that coordinate.
        copy.x = std::min(copy.x + (glob_egg ? glob_cell : step), last_map_coordinate);
        if (!glob_egg) copy.y = std::min(copy.y + step, last_map_coordinate);
    }
    if (copies.empty()) return;
    // The source and destination map are both the open map here, and relinking happens on the
    // copies before anything joins items.
    if (paste_renumbers_links) relink_items(copies, items, level_info(), map_number, map_number);
    // The snapshot is taken before the copies are appended, so a single undo removes them all.
    push_undo();
    // The copies become the selection with the last one framed, so a repeated duplicate steps on
    // from the copies.
    selection = ids_of(copies);
    framed_id = copies.back().id;
    for (MapItem& copy : copies) items.push_back(std::move(copy));
    world_outdated = true;
    map_changed = true;
}

}  // namespace halvrost::editor
