// EditorApp::npc_type_combo: the NPC type chooser as a Dear ImGui combo.
#include <imgui.h>

#include "editor/editor_app.h"
#include "editor/npc_type_labels.h"

namespace halvrost::editor {

bool EditorApp::npc_type_combo(const char* label, std::int32_t& type) {
    // Without the NPC type table there is nothing to list: the combo is not drawn and no change is
    // reported.
    if (!npc_types) return false;
    const ClassNameOf name = [this](std::uint16_t cls) { return class_name(cls); };
    const auto current = static_cast<std::uint32_t>(type);
    if (!ImGui::BeginCombo(label, npc_type_preview(*npc_types, current, name).c_str())) return false;
    bool chosen = false;
    for (std::uint32_t n = 0; n < npc_type_count; ++n) {
        // Types whose shape word is 0 get no row, but a current type of that kind still shows in
        // the preview.
        if (npc_types->field(n, dtable::NpcTypes::shape_offset) == 0) continue;
        if (ImGui::Selectable(npc_type_row(*npc_types, n, name).c_str(), n == current)) {
            // A click on the row already current also counts as a choice.
            type = static_cast<std::int32_t>(n);
            chosen = true;
        }
    }
    ImGui::EndCombo();
    return chosen;
}

}  // namespace halvrost::editor
