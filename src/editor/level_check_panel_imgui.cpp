// EditorApp::level_check_panel: the "Level check" window listing the last check's problems; "Show"
// selects, frames and centres on a problem's item.
#include <imgui.h>

#include <algorithm>
#include <array>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"

namespace halvrost::editor {

namespace {

namespace window {
constexpr LocalisedText title{"Vérification du niveau", "Level check"};
constexpr LocalisedText about{"Ce qui ne marcherait pas dans le jeu, mis à jour à chaque modification.",
                              "What would not work in the game, updated at each change."};
constexpr LocalisedText none{"Aucun problème trouvé.", "No problem found."};
constexpr LocalisedText show{"Voir", "Show"};
}  // namespace window

struct LevelLook {
    LocalisedText name;
    OverlayColour colour;
};
// By problem_level: error, warning, note.
constexpr std::array<LevelLook, 3> level_looks{
    {{{"Erreur", "Error"}, error_colour}, {{"Attention", "Warning"}, warning_colour}, {{"Note", "Note"}, note_colour}}};

const ImVec2 first_size{620, 340};
constexpr OverlayColour no_problem_colour{128, 255, 128, 255};

}  // namespace

void EditorApp::level_check_panel() {
    // The clicked problem's item is only remembered here, with 0 meaning no click this frame, and
    // show_item runs after ImGui::End once the window is finished drawing.
    ImGui::SetNextWindowSize(first_size, ImGuiCond_FirstUseEver);
    std::int32_t shown = 0;
    if (ImGui::Begin(label(window::title), &check_level)) {
        dimmed_text(in_language(window::about));
        if (problems.empty()) coloured_text(no_problem_colour, in_language(window::none));
        // This is the width of a SmallButton carrying the Show label, so map-wide problems (item
        // 0) get a blank of the same width and their level and text line up with the rows that
        // have a button.
        const float show_width = ImGui::GetStyle().FramePadding.x * 2 + ImGui::CalcTextSize(label(window::show)).x;
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const LevelProblem& problem = problems[i];
            // Every row's button has the same label, so the row index keeps their ImGui IDs apart;
            // without it only one of the Show buttons would react.
            ImGui::PushID(static_cast<int>(i));
            if (problem.item_id != 0) {
                if (ImGui::SmallButton(label(window::show))) shown = problem.item_id;
            } else {
                ImGui::Dummy({show_width, 1});
            }
            // Clamping keeps the index within the three looks: a level of 5 takes the note look
            // (index 2) and -1 takes the error look (index 0).
            const LevelLook& look = level_looks[static_cast<std::size_t>(
                std::clamp(problem.level, problem_level::error, problem_level::note))];
            ImGui::SameLine();
            coloured_text(look.colour, in_language(look.name));
            ImGui::SameLine();
            ImGui::TextWrapped("%s", problem.text.c_str());
            ImGui::PopID();
        }
    }
    ImGui::End();
    if (shown != 0) show_item(shown);
}

}  // namespace halvrost::editor
