// EditorApp::close_idle_edit_group: edit groups follow Dear ImGui's active item.
#include <imgui.h>

#include "editor/editor_app.h"

namespace halvrost::editor {

void EditorApp::close_idle_edit_group() {
    if (!ImGui::IsAnyItemActive()) close_edit_group();
}

}  // namespace halvrost::editor
