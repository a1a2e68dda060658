// Undo and redo of the open map: whole snapshots, at most 200 kept, one per edit gesture that
// changed the map.
#include <utility>

#include "editor/editor_app.h"
#include "world/world.h"

namespace halvrost::editor {

// The newest snapshot goes at the back. Past undo_limit the oldest is dropped from the front, and
// any new edit empties the redo stack.
void EditorApp::keep_snapshot(MapSnapshot snapshot) {
    undo_stack.push_back(std::move(snapshot));
    if (undo_stack.size() > undo_limit) undo_stack.pop_front();
    redo_stack.clear();
}

// Items already hold the change, so the group's first snapshot is a copy of the items with the
// changed item put back to its previous value. Later changes in the same group keep that first
// snapshot.
void EditorApp::record_change(const MapItem& previous) {
    if (!edit_group_start) {
        MapSnapshot before = gen::copy_map_items(items);
        if (MapItem* item = find_item(before, previous.id)) *item = previous;
        edit_group_start = std::move(before);
    }
    map_changed = true;
    world_outdated = true;
}

void EditorApp::open_edit_group() {
    if (!edit_group_start) edit_group_start = gen::copy_map_items(items);
}

void EditorApp::close_edit_group() {
    if (!edit_group_start) return;
    MapSnapshot start = std::move(*edit_group_start);
    edit_group_start.reset();
    // A gesture that ends with the map as it started adds no undo step.
    if (!gen::same_map_items(start, items)) keep_snapshot(std::move(start));
}

void EditorApp::push_undo() {
    close_edit_group();
    keep_snapshot(gen::copy_map_items(items));
}

// An open group is closed first, so its edit becomes an undo step before the restore. The current
// items go onto the other stack, which makes undo and redo mirror moves of one snapshot.
void EditorApp::restore_snapshot(std::deque<MapSnapshot>& from, std::deque<MapSnapshot>& to) {
    close_edit_group();
    if (from.empty()) return;
    to.push_back(std::move(items));
    items = std::move(from.back());
    from.pop_back();
    world_outdated = true;
    map_changed = true;
}

void EditorApp::undo() { restore_snapshot(undo_stack, redo_stack); }

void EditorApp::redo() { restore_snapshot(redo_stack, undo_stack); }

}  // namespace halvrost::editor
