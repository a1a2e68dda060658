// Opening, committing, copying and centring the open map.
#include <map>
#include <utility>

#include "editor/editor_app.h"
#include "editor/editor_texts.h"
#include "editor/item_shapes.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

// Items are bucketed into squares of this size to find the busiest area when the map has no
// mission start.
constexpr std::int32_t cell_size = 512;
constexpr double empty_map_centre_y = 4096;
constexpr std::uint8_t start_egg_frame = 1;

}  // namespace

void EditorApp::commit_map() {
    // The map is written only when changed. The arrival cache is cleared because another map's
    // arrival counts may now read this stored map.
    if (!map_changed) return;
    mod_data.set_map(map_number, items);
    map_changed = false;
    clear_arrival_cache();
}

void EditorApp::open_map(std::int32_t n) {
    // An unstorable number is refused before committing, so the open map and its undo history stay
    // as they are.
    if (!is_storable_map(n)) return;
    commit_map();
    map_number = n;
    items = mod_data.map_items(n);
    map_changed = false;
    edit_group_start.reset();  // it kept the map left behind
    undo_stack.clear();
    redo_stack.clear();
    selection.clear();
    framed_id = link_target = hovered_id = teleporter_first = 0;
    // A half-placed teleporter pair belongs to the map being left, so its tool and brush are
    // reset.
    if (tool == teleporter_tool) {
        tool = 0;
        brush_shape = 0;
        brush_frame = 0;
        tool_value = 0;
    }
    world_outdated = true;
    centre_on_start();
}

void EditorApp::centre_on_start() {
    const LevelInfo info = level_info();
    for (const MapItem& item : items) {
        if (info.family(item.shape) == family::teleport_egg && item.frame == start_egg_frame &&
            item_link(item) == mission_start_egg) {
            centre_on(item.x, item.y, item.z);
            return;
        }
    }
    std::map<std::pair<std::int32_t, std::int32_t>, int> per_cell;  // ascending (x cell, y cell)
    // For example, items at (100,100), (600,100) and (700,200) give cell (0,0) a count of 1 and
    // cell (1,0) a count of 2. The view then centres on (768,256).
    for (const MapItem& item : items) ++per_cell[{item.x / cell_size, item.y / cell_size}];
    const std::pair<std::int32_t, std::int32_t>* busiest = nullptr;
    int most = 0;
    for (const auto& [cell, count] : per_cell) {
        // The strict ">" means that on a tie the first cell in ascending (x, y) order wins.
        if (count > most) {
            busiest = &cell;
            most = count;
        }
    }
    // With no items at all, the view is placed at a fixed spot. The picture is marked outdated
    // directly because centre_on is not called.
    if (busiest == nullptr) {
        view_center_x = 0;
        view_center_y = empty_map_centre_y;
        picture_outdated = true;
        return;
    }
    centre_on(busiest->first * cell_size + cell_size / 2, busiest->second * cell_size + cell_size / 2, 0);
}

std::int32_t EditorApp::free_map_slot() {
    // The open map is committed first so mod_data holds it before choosing a free slot. It returns
    // 0 and reports in the status when no slot is free.
    commit_map();
    const std::int32_t n = mod_data.first_free_map();
    if (n == 0) set_status(std::string(in_language(text::no_free_slot)));
    return n;
}

void EditorApp::copy_map() {
    const std::int32_t n = free_map_slot();
    if (n == 0) return;
    // The source number is saved before open_map replaces map_number.
    const std::int32_t from = map_number;
    // The copy is taken from the items in memory, so unsaved edits are included.
    mod_data.set_map(n, items);
    clear_arrival_cache();
    open_map(n);
    set_status(std::string(in_language(text::copy_map_from)) + std::to_string(from) +
               std::string(in_language(text::copy_map_to)) + std::to_string(n));
}

}  // namespace halvrost::editor
