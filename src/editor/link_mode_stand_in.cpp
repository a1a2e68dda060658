// Stands in for the tools' placing, link mode, arrivals and the clipboard until they are built: a
// tool click places nothing, link mode only remembers its target and nothing is found or copied.
#include "editor/arrival_ids.h"
#include "editor/editor_app.h"

namespace halvrost::editor {

void EditorApp::place_with_tool(std::int32_t, std::int32_t) {}

void EditorApp::link_click(std::int32_t) {}

void EditorApp::start_link_mode(std::int32_t id) { link_target = id; }

const MapItem* EditorApp::find_mission_start() const { return nullptr; }

void EditorApp::go_to_arrival(std::int32_t, std::int32_t) {}

bool EditorApp::is_linkable(const MapItem&) const { return false; }

void EditorApp::duplicate_selection() {}

void EditorApp::copy_selection(bool) {}

void EditorApp::paste_at_mouse() {}

std::int32_t first_free_arrival_id(const std::vector<MapItem>&, const LevelInfo&) { return 0; }

}  // namespace halvrost::editor
