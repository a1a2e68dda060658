// Undo and redo of the open map: whole snapshots, at most 200 kept, one per edit gesture.
#include <utility>

#include "editor/editor_app.h"
#include "world/world.h"

namespace halvrost::editor {

void EditorApp::push_snapshot(MapSnapshot snapshot) {
    undo_stack.push_back(std::move(snapshot));
    if (undo_stack.size() > undo_limit) undo_stack.pop_front();
    redo_stack.clear();
}

void EditorApp::record_change(const MapItem& previous) {
    if (!edit_group_open) {
        MapSnapshot before = gen::copy_map_items(items);
        if (MapItem* item = find_item(before, previous.id)) *item = previous;
        push_snapshot(std::move(before));
        edit_group_open = true;
    }
    map_changed = true;
    world_outdated = true;
}

void EditorApp::push_undo() { push_snapshot(gen::copy_map_items(items)); }

void EditorApp::restore_snapshot(std::deque<MapSnapshot>& from, std::deque<MapSnapshot>& to) {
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
