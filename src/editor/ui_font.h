#pragma once
// The editor's user-interface font.

namespace halvrost::editor {

// Adds the first of the usual system fonts that exists and is a valid TrueType font to Dear
// ImGui's atlas at 17 pixels (Latin with the French letters, punctuation, arrows); Dear ImGui's
// built-in font when none is. A file that exists but is no font is skipped. Throws a
// std::filesystem::filesystem_error when testing a file fails other than "not found".
void find_ui_font();

}  // namespace halvrost::editor
