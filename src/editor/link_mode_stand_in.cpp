// Stands in for the tools' placing and link mode until they are built: a tool click places
// nothing and link mode only remembers its target.
#include "editor/editor_app.h"

namespace halvrost::editor {

void EditorApp::place_with_tool(std::int32_t, std::int32_t) {}

void EditorApp::link_click(std::int32_t) {}

void EditorApp::start_link_mode(std::int32_t id) { link_target = id; }

}  // namespace halvrost::editor
