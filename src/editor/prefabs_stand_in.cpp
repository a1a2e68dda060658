// Stands in for the prefab files until they are read: the editor starts with no prefab.
#include "editor/editor_app.h"

namespace halvrost::editor {

void EditorApp::load_prefabs() {}

}  // namespace halvrost::editor
