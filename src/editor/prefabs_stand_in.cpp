// Stands in for the prefab files until they are read and written: the editor starts with no prefab
// and saving one writes nothing.
#include "editor/editor_app.h"

namespace halvrost::editor {

void EditorApp::load_prefabs() {}

void EditorApp::save_prefab(const std::string&) {}

}  // namespace halvrost::editor
