// EditorApp::contents_editor: the rows of a container's contents in the properties panel, with
// the brush's shape to add while the shape brush is the tool.
#include <imgui.h>

#include <optional>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/property_fields.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace panel {
constexpr LocalisedText shape{"forme", "shape"};
constexpr LocalisedText npc{"pnj", "npc"};
constexpr LocalisedText add_brush{"Ajouter la forme du pinceau", "Add the brush's shape"};
}  // namespace panel

constexpr float shape_width = 70;
constexpr float quality_width = 60;
constexpr float npc_width = 40;

}  // namespace

// Shows an editable row for each contained item, then adds the brush's shape on request. Any
// change this frame is recorded as one change of the enclosing top-level item.
void EditorApp::contents_editor(MapItem& item) {
    // Copy of the top-level item that holds `item`, taken before any edit; record_change needs
    // this earlier value of the top-level entry.
    const MapItem before = *top_level_of(items, item.id);
    bool changed = false;
    std::optional<std::size_t> removed;
    for (std::size_t n = 0; n < item.contents.size(); ++n) {
        MapItem& row = item.contents[n];
        // Every row repeats the same labels, so the row index keeps their Dear ImGui IDs apart.
        ImGui::PushID(static_cast<int>(n));
        changed |= hex_word_field(label(panel::shape), row.shape, shape_width);
        ImGui::SameLine();
        changed |= hex_word_field("q", row.quality, quality_width);
        ImGui::SameLine();
        changed |= hex_byte_field(label(panel::npc), row.npc, npc_width);
        ImGui::SameLine();
        // Only the first clicked row is kept, and erasing waits until after the loop so that `row`
        // references and indices stay valid.
        if (ImGui::SmallButton("x") && !removed) removed = n;
        ImGui::PopID();
    }
    if (removed) {
        item.contents.erase(item.contents.begin() + static_cast<std::ptrdiff_t>(*removed));
        changed = true;
    }
    if (tool == shape_brush_tool && ImGui::Button(label(panel::add_brush))) {
        // The new content sits at 0, 0, 0 with the brush's frame.
        MapItem added = new_map_item(brush_shape, 0, 0, 0);
        added.frame = brush_frame;
        item.contents.push_back(std::move(added));
        changed = true;
    }
    if (!changed) return;
    // mark_contents gets 0 when `item` is itself top-level and 1 when it is nested inside another
    // item.
    item.mark_contents(top_level_index(items, item.id) ? 0 : 1);
    // This is reached only after a real edit, so idle frames add nothing to the edit group.
    record_change(before);
}

}  // namespace halvrost::editor
