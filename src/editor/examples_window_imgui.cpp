// EditorApp::examples_window: the uses of a shape in the shipped maps, one clickable row each.
#include <imgui.h>

#include <optional>
#include <string>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"

namespace halvrost::editor {

namespace {

constexpr LocalisedText title{"Exemples des cartes d'origine", "Examples from the original maps"};
constexpr LocalisedText uses_of{"Utilisations de", "Uses of"};
constexpr LocalisedText help{
    "Cliquez une ligne : la carte s'ouvre avec l'objet et ses objets liés sélectionnés ; Ctrl+C, puis collez-les "
    "sur votre carte (Ctrl+V).",
    "Click a row: the map opens with the item and its linked items selected; Ctrl+C, then paste them on your map "
    "(Ctrl+V)."};
constexpr LocalisedText map_column{"carte", "map"};
constexpr LocalisedText linked_column{"liés", "linked"};
constexpr LocalisedText item_column{"objet", "item"};
constexpr LocalisedText position_column{"position", "position"};

// Sizes apply only the first time the window appears (ImGuiCond_FirstUseEver); after that, Dear
// ImGui keeps the size the user gave it.
constexpr float first_width = 640;
constexpr float first_height = 380;
constexpr float narrow_column = 50;
constexpr float position_width = 140;

}  // namespace

void EditorApp::examples_window() {
    ImGui::SetNextWindowSize({first_width, first_height}, ImGuiCond_FirstUseEver);
    // Holds the clicked row's index, so the click is acted on only after the table and window are
    // finished and not while examples is still being walked.
    std::optional<std::size_t> clicked;
    // End is called whatever Begin returns, as Dear ImGui requires.
    if (ImGui::Begin(label(title), &examples_open)) {
        ImGui::TextWrapped("%s %s %s : %zu. %s", label(uses_of), hex_text(example_shape, 3).c_str(),
                           shape_class_name(example_shape).c_str(), examples.size(), label(help));
        constexpr ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY;
        if (ImGui::BeginTable("examples", 4, flags)) {
            // Freezes the header row so the column names stay in view while the rows scroll.
            ImGui::TableSetupScrollFreeze(0, 1);
            ImGui::TableSetupColumn(label(map_column), ImGuiTableColumnFlags_WidthFixed, narrow_column);
            ImGui::TableSetupColumn(label(linked_column), ImGuiTableColumnFlags_WidthFixed, narrow_column);
            ImGui::TableSetupColumn(label(item_column), ImGuiTableColumnFlags_WidthStretch);
            ImGui::TableSetupColumn(label(position_column), ImGuiTableColumnFlags_WidthFixed, position_width);
            ImGui::TableHeadersRow();
            // Builds only the rows in sight: with 2,000 examples and 20 visible rows, about 20
            // selectables are made per frame.
            ImGuiListClipper clipper;
            clipper.Begin(static_cast<int>(examples.size()));
            while (clipper.Step()) {
                for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                    const Example& example = examples[static_cast<std::size_t>(row)];
                    ImGui::TableNextRow();
                    ImGui::TableNextColumn();
                    // Only the map number is shown; the hidden "##ex" plus row suffix gives rows
                    // of the same map distinct IDs, so map 12 at row 3 becomes "12##ex3".
                    const std::string id = std::to_string(example.map) + "##ex" + std::to_string(row);
                    // SpanAllColumns makes the whole row the click target; false means no row
                    // stays highlighted.
                    if (ImGui::Selectable(id.c_str(), false, ImGuiSelectableFlags_SpanAllColumns))
                        clicked = static_cast<std::size_t>(row);
                    ImGui::TableNextColumn();
                    ImGui::Text("%d", example.links);
                    ImGui::TableNextColumn();
                    ImGui::TextUnformatted(example.summary.c_str());
                    ImGui::TableNextColumn();
                    ImGui::Text("%d, %d, %d", example.x, example.y, example.z);
                }
            }
            ImGui::EndTable();
        }
    }
    ImGui::End();
    // show_example receives the example at the row that was clicked in this frame.
    if (clicked) show_example(examples[*clicked]);
}

}  // namespace halvrost::editor
