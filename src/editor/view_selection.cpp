// The selection of the map view and the edits that act on it: grid snap, select, nudge, delete.
#include <algorithm>
#include <cmath>

#include "editor/editor_app.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr std::int32_t glob_cell = 512;
constexpr std::int32_t last_coordinate = 65535;
constexpr std::int32_t last_z = 255;

// A glob egg moves by whole cells, in the step's direction.
std::int32_t cell_step(std::int32_t step) { return step == 0 ? 0 : (step > 0 ? glob_cell : -glob_cell); }

}  // namespace

std::int32_t EditorApp::snap_to_grid(std::int32_t a) const {
    if (grid_step <= 1) return a;
    const auto cell = static_cast<std::int64_t>(std::floor(static_cast<double>(a) / grid_step));
    return static_cast<std::int32_t>(grid_step * (cell + 1) - 1);
}

void EditorApp::select(std::int32_t id) {
    selection = {id};
    framed_id = id;
}

void EditorApp::nudge_selection(std::int32_t dx, std::int32_t dy, std::int32_t dz) {
    if (selection.empty()) return;
    push_undo();
    for (MapItem& item : items) {
        if (!selection.contains(item.id)) continue;
        const bool glob = family_of(item.shape) == 3;
        item.x = std::clamp(item.x + (glob ? cell_step(dx) : dx), 0, last_coordinate);
        item.y = std::clamp(item.y + (glob ? cell_step(dy) : dy), 0, last_coordinate);
        item.z = std::clamp(item.z + dz, 0, last_z);
    }
    world_outdated = true;
    map_changed = true;
}

void EditorApp::delete_selection() {
    if (selection.empty()) return;
    push_undo();
    remove_items(items, selection);
    selection.clear();
    framed_id = 0;
    world_outdated = true;
    map_changed = true;
}

}  // namespace halvrost::editor
