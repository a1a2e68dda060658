// EditorApp::status_bar: the world point under the mouse, the zoom, the item counts and warnings,
// the level check's findings, the mod folder and the status message, on one line.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "editor/editor_app.h"
#include "editor/editor_layout.h"
#include "editor/editor_widgets.h"
#include "editor/status_line.h"
#include "gen/map_items.h"

namespace halvrost::editor {

namespace {

namespace bar {
constexpr LocalisedText items_shown{"objets affichés", "items shown"};
constexpr LocalisedText errors{" erreur(s), ", " error(s), "};
constexpr LocalisedText warnings{" avertissement(s)", " warning(s)"};
constexpr LocalisedText modified{"  (modifié)", "  (modified)"};
}  // namespace bar

constexpr OverlayColour message_colour{255, 255, 128, 255};

}  // namespace

void EditorApp::status_bar() {
    const ImGuiViewport& viewport = *ImGui::GetMainViewport();
    // The window is pinned to the bottom strip of the work area. Its top is the work area's bottom
    // minus status_bar_height, and it spans the full work width.
    ImGui::SetNextWindowPos({viewport.WorkPos.x, viewport.WorkPos.y + viewport.WorkSize.y - status_bar_height});
    ImGui::SetNextWindowSize({viewport.WorkSize.x, status_bar_height});
    // The padding is pushed before Begin so it applies to this window. It is popped after End at
    // the end of the method, so the push and the pop stay paired whatever Begin returns.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {8, 4});
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                       ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus;
    // End is called below whether or not Begin returns true, as Dear ImGui requires.
    if (ImGui::Begin("##status", nullptr, flags)) {
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        // The mouse is projected at the working height work_z. The shown x and y are therefore the
        // ground point at that level, and the shown z is work_z itself.
        const auto [x, y] = window_to_world(mouse.x, mouse.y, work_z);
        ImGui::Text("x %d  y %d  z %d   %s x%.1f   %zu %s", x, y, work_z, "zoom", zoom,
                    static_cast<std::size_t>(world_item_count), label(bar::items_shown));
        // The count is taken from the whole item list, not from world_item_count. A warning
        // appears only past the busiest shipped map or past the game's table limit.
        if (const auto warning = item_count_warning(gen::count_items(items), busiest_map_records)) {
            ImGui::SameLine(0, 0);
            coloured_text(warning->colour, warning->text);
        }
        if (!problems.empty()) {
            // Counts the findings of one level. Findings that are neither errors nor warnings
            // count only towards choosing the note colour below.
            const auto count = [this](std::int32_t level) {
                return std::count_if(problems.begin(), problems.end(),
                                     [level](const LevelProblem& p) { return p.level == level; });
            };
            const auto errors = count(problem_level::error), warnings = count(problem_level::warning);
            // The colour follows the worst level present: error_colour when any error exists, else
            // warning_colour, else note_colour when only other findings exist.
            const OverlayColour colour = errors > 0 ? error_colour : (warnings > 0 ? warning_colour : note_colour);
            // The "##problems" suffix gives the button a fixed ImGui ID, so it stays the same
            // widget while its counts and visible label change. For example, 2 errors and 0
            // warnings read "2 error(s), 0 warning(s)".
            const std::string text = std::to_string(errors) + std::string(in_language(bar::errors)) +
                                     std::to_string(warnings) + std::string(in_language(bar::warnings)) +
                                     "##problems";
            ImGui::SameLine();
            if (coloured_small_button(colour, text.c_str())) check_level = true;
        }
        ImGui::SameLine(0, 0);
        // The mod folder is shown dimmed, followed by the "(modified)" mark while unsaved() holds.
        dimmed_text("  " + mod_data.mod_folder().string() + std::string(unsaved() ? in_language(bar::modified) : ""));
        // The message disappears once it is status_seconds old.
        const std::string_view message = shown_status(status, status_time, now());
        if (!message.empty()) {
            ImGui::SameLine(0, 0);
            coloured_text(message_colour, "   " + std::string(message));
        }
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

}  // namespace halvrost::editor
