// EditorApp::object_list: the "Items" tab, the open map's top-level items by filter, drawn through
// a list clipper; a click selects, frames and centres on the item.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <cfloat>
#include <string>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace list {
// Hint shown while the filter box is empty.
constexpr LocalisedText filter{"filtrer (nom, forme, qualité...)", "filter (name, shape, quality...)"};
constexpr LocalisedText only_eggs{"Seulement œufs et objets à script", "Only eggs and scripted items"};
}  // namespace list

}  // namespace

void EditorApp::object_list() {
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##items", label(list::filter), &item_filter);
    ImGui::Checkbox(label(list::only_eggs), &only_eggs_and_scripted);
    // Rebuilt every frame from the filter text and the checkbox, so edits to either show at once.
    const std::vector<const MapItem*> listed = listed_items();
    // The number of listed items, shown dimmed above the list.
    dimmed_text(std::to_string(listed.size()));
    // 0 stands for no click this frame.
    std::int32_t clicked = 0;
    if (ImGui::BeginChild("items", {0, 0})) {
        ImGuiListClipper clipper;
        // The clipper hands out only the rows on screen, so the text is built for those rows
        // alone, however many items pass the filter.
        clipper.Begin(static_cast<int>(listed.size()));
        while (clipper.Step()) {
            for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                const MapItem& item = *listed[static_cast<std::size_t>(row)];
                // The part after "##" is not shown. The item id keeps each row's ImGui ID unique
                // when two items share a summary and position.
                const std::string text = summary(item) + "  (" + std::to_string(item.x) + ", " +
                                         std::to_string(item.y) + ", " + std::to_string(item.z) + ")##" +
                                         std::to_string(item.id);
                if (ImGui::Selectable(text.c_str(), selection.contains(item.id))) clicked = item.id;
            }
        }
    }
    // Called whether or not BeginChild returned true, as Dear ImGui requires.
    ImGui::EndChild();
    // The click is acted on only after the list is drawn, so the whole list shows the same
    // selection this frame.
    if (clicked != 0) show_item(clicked);
}

}  // namespace halvrost::editor
