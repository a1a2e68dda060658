// EditorApp::class_palette: the "Scripts" tab, a browser of the script classes with the events each
// handles and the open map's items it drives.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <cfloat>
#include <cstdio>
#include <string>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/item_names.h"
#include "editor/item_tree.h"

namespace halvrost::editor {

namespace {

namespace palette {
constexpr LocalisedText filter{"filtrer les classes", "filter the classes"};
constexpr LocalisedText about{
    "0x000-0x7FF : classes des formes ; 0x900+ : œufs déclencheurs (type = qualité basse) ; 0xA00+ : "
    "bibliothèques appelées par les scripts (TRIGGER, FREE...).",
    "0x000-0x7FF: shape classes; 0x900+: trigger eggs (type = quality low); 0xA00+: libraries called by scripts "
    "(TRIGGER, FREE...)."};
constexpr LocalisedText events{"Événements traités :", "Events handled:"};
constexpr LocalisedText on_map{"objet(s) de cette carte", "item(s) on this map"};
constexpr LocalisedText select_them{"Les sélectionner", "Select them"};
}  // namespace palette

// Fixed pixel height of the scrolling class list, so the chosen class's details always start at
// the same place below it.
constexpr float classes_height = 260;

}  // namespace

void EditorApp::class_palette() {
    // -FLT_MIN stretches the filter field to the tab's right edge. Typed text goes into
    // class_filter, which listed_classes reads on the next line.
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##classes", label(palette::filter), &class_filter);
    // EndChild below sits outside this if because Dear ImGui needs it after every BeginChild, even
    // one that returns false.
    if (ImGui::BeginChild("classes", {0, classes_height}, true)) {
        const std::vector<std::uint16_t> listed = listed_classes();
        // The clipper submits only the rows in sight, so a long class list costs just the visible
        // rows each frame.
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(listed.size()));
        while (clipper.Step()) {
            for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                const std::uint16_t cls = listed[static_cast<std::size_t>(row)];
                const std::string text = hex_text(cls, 3) + "  " + class_name(cls);
                // Row IDs come from the class number rather than the row index, so they stay the
                // same when the filter changes which rows are listed.
                ImGui::PushID(cls);
                // The choice lives in palette_class across frames and drives everything below. The
                // row is highlighted while it equals that choice.
                if (ImGui::Selectable(text.c_str(), palette_class == cls)) palette_class = cls;
                ImGui::PopID();
            }
        }
    }
    ImGui::EndChild();
    // -1 means no class is chosen, and the tab shows the help text about class number ranges
    // instead of details.
    if (palette_class < 0) {
        ImGui::TextWrapped("%s", label(palette::about));
        return;
    }
    const auto cls = static_cast<std::uint16_t>(palette_class);
    ImGui::Text("%s %s", hex_text(cls, 3).c_str(), class_name(cls).c_str());
    dimmed_text(in_language(palette::events));
    for (std::uint8_t event : handled_events(cls)) {
        char slot[4];
        // Each event slot prints as two uppercase hex digits; slot holds those two and the
        // terminator. For example, event 10 prints "0A".
        std::snprintf(slot, sizeof slot, "%02X", unsigned{event});
        // Both names are turned into std::string so that %s receives terminated text.
        ImGui::Text("%s %s  %s", slot, std::string(usecode_event_name(event)).c_str(),
                    std::string(trigger_condition_name(event)).c_str());
    }
    const std::vector<std::int32_t> driven = items_of_class(cls);
    ImGui::Text("%zu %s", driven.size(), label(palette::on_map));
    // The button shows only when the open map has items of this class. select_class_items computes
    // that list again itself.
    if (!driven.empty() && ImGui::Button(label(palette::select_them))) select_class_items();
}

}  // namespace halvrost::editor
