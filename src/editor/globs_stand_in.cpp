// Stands in for making, exploding and editing globs until they are built: each does nothing.
#include "editor/editor_app.h"

namespace halvrost::editor {

void EditorApp::make_glob() {}

void EditorApp::explode_glob(std::int32_t) {}

void EditorApp::glob_editor() {}

}  // namespace halvrost::editor
