// EditorApp::left_panel: the open map and its record, the mod folder, the cut and work heights, the
// grid and the palettes' tab bar.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <array>
#include <cfloat>
#include <string>

#include "editor/editor_app.h"
#include "editor/editor_layout.h"
#include "editor/editor_widgets.h"
#include "gen/map_items.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace panel {
// Each text holds a French and an English version, in that order, as every pair below shows.
constexpr LocalisedText map{"Carte", "Map"};
constexpr LocalisedText records{"enregistrements", "records"};
constexpr LocalisedText seed{"graine", "seed"};
constexpr LocalisedText exit_to{"sortie vers la carte", "exit to map"};
constexpr LocalisedText mod_hint{"dossier du mod", "mod folder"};
// Shown as a tooltip on the mod folder field rather than through a help marker.
constexpr LocalisedText mod_help{
    "Dossier où l'éditeur enregistre (STATIC/FIXED.DAT, STATIC/GLOB.FLX) ; le jeu le charge avec --mod. Les "
    "données d'origine ne sont jamais modifiées.",
    "Folder the editor saves to (STATIC/FIXED.DAT, STATIC/GLOB.FLX); the game loads it with --mod. The original "
    "data are never changed."};
constexpr LocalisedText cut_z{"Coupe en z", "Cut at z"};
constexpr LocalisedText cut_help{"Cache les objets plus hauts : pour éditer un étage sans les plafonds.",
                                 "Hides higher items: edit a floor without the ceilings."};
constexpr LocalisedText work_z{"z de travail", "Work z"};
constexpr LocalisedText work_help{"Hauteur où les nouveaux objets sont posés (PgPréc/PgSuiv sans sélection).",
                                  "Height where new items go (PgUp/PgDn without a selection)."};
constexpr LocalisedText grid{"Grille", "Grid"};
constexpr LocalisedText grid_help{
    "Pas d'aimantation en unités usecode. Un carreau de sol fait 32 x 32 ; Alt pendant le glisser désactive "
    "l'aimantation.",
    "Snapping step in usecode units. A floor tile is 32 x 32; hold Alt while dragging to disable it."};
// The order must match the member-function array built in left_panel, which calls the palette at
// the same index; both hold six entries, so a tab added here needs its palette added there at the
// same place.
constexpr std::array<LocalisedText, 6> tabs{{{"Objets", "Items"},
                                             {"Formes", "Shapes"},
                                             {"Globs", "Globs"},
                                             {"Œufs", "Eggs"},
                                             {"Prefabs", "Prefabs"},
                                             {"Scripts", "Scripts"}}};
}  // namespace panel

// Width given to both height sliders and to the grid combo.
constexpr float slider_width = 160;
// The only steps the grid combo offers; the grid help names 32 as one floor tile.
constexpr std::array<std::int32_t, 8> grid_steps{1, 8, 16, 32, 64, 128, 256, 512};
// Colour of the level record line drawn under the map title.
constexpr OverlayColour record_colour{128, 204, 255, 255};

// The entry shown for a step: the equal one, else the last.
std::size_t grid_entry(std::int32_t step) {
    // The last entry is never compared: any step not among the first seven, 512 included, lands on
    // index 7, so a grid_step of 20 shows as 512 while grid_step itself stays 20.
    for (std::size_t i = 0; i + 1 < grid_steps.size(); ++i)
        if (grid_steps[i] == step) return i;
    return grid_steps.size() - 1;
}

// True when the value changed.
bool height_slider(const LocalisedText& name, const LocalisedText& help, std::int32_t& value) {
    // SliderInt needs an int pointer, so the value goes through a local copy that is written back
    // whether or not it changed.
    ImGui::SetNextItemWidth(slider_width);
    int v = value;
    const bool changed = ImGui::SliderInt(label(name), &v, 0, 255, "%d");
    value = v;
    help_marker(in_language(help));
    return changed;
}

}  // namespace

// Draws the fixed left panel each frame: map summary and record, mod folder, cut and work heights,
// grid step, then the palette tabs.
void EditorApp::left_panel() {
    const ImGuiViewport& viewport = *ImGui::GetMainViewport();
    // Pinned to the work area's top-left corner and sized to its full height less the status bar,
    // so the panel neither moves nor resizes.
    ImGui::SetNextWindowPos(viewport.WorkPos);
    ImGui::SetNextWindowSize({left_panel_width, viewport.WorkSize.y - status_bar_height});
    // NoBringToFrontOnFocus keeps a click in the panel from raising it over the other windows.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus;
    // ImGui requires End whatever Begin returns, which is why End sits outside this if.
    if (ImGui::Begin("##left", nullptr, flags)) {
        // Map number and item count, e.g. map 12 with 3400 items reads "Map 12  (3400 records)" in
        // English.
        ImGui::Text("%s %d  (%zu %s)", label(panel::map), map_number, gen::count_items(items),
                    label(panel::records));
        // Only the first record for the open map is shown; the break stops at it.
        for (const gen::LevelRecord& record : mod_level_records().levels) {
            if (record.map != map_number) continue;
            coloured_text(record_colour, "Vastmark : " + std::string(in_language(panel::seed)) + ' ' +
                                             std::to_string(record.seed));
            // The tooltip attaches to the coloured line just drawn and gives the biome name and
            // the map the level exits to.
            item_tooltip(record.biome_name + '\n' + std::string(in_language(panel::exit_to)) + ' ' +
                         std::to_string(record.next_map));
            break;
        }
        // -FLT_MIN stretches the field to the panel's right edge.
        ImGui::SetNextItemWidth(-FLT_MIN);
        ImGui::InputTextWithHint("##mod", label(panel::mod_hint), &mod_folder_text);
        item_tooltip(in_language(panel::mod_help));
        // Only the cut height changes what is drawn, so only it marks the picture outdated; the
        // work height only decides where new items go.
        if (height_slider(panel::cut_z, panel::cut_help, max_z)) picture_outdated = true;
        height_slider(panel::work_z, panel::work_help, work_z);
        ImGui::SetNextItemWidth(slider_width);
        // The preview is the entry grid_entry picks, not grid_step itself, so an off-list step
        // previews as the last entry.
        const std::string shown = std::to_string(grid_steps[grid_entry(grid_step)]);
        if (ImGui::BeginCombo(label(panel::grid), shown.c_str())) {
            // Choosing an entry sets grid_step; an entry is highlighted only when it equals the
            // current step.
            for (std::int32_t step : grid_steps)
                if (ImGui::Selectable(std::to_string(step).c_str(), step == grid_step)) grid_step = step;
            ImGui::EndCombo();
        }
        help_marker(in_language(panel::grid_help));
        ImGui::Separator();
        if (ImGui::BeginTabBar("tabs")) {
            // By tab, in panel::tabs order.
            const std::array<void (EditorApp::*)(), 6> palettes{&EditorApp::object_list, &EditorApp::shape_palette,
                                                                &EditorApp::glob_palette, &EditorApp::guided_tools,
                                                                &EditorApp::prefabs_panel, &EditorApp::class_palette};
            // Only the open tab's BeginTabItem returns true, so only its palette draws and
            // EndTabItem is called only for it.
            for (std::size_t i = 0; i < panel::tabs.size(); ++i) {
                if (!ImGui::BeginTabItem(label(panel::tabs[i]))) continue;
                (this->*palettes[i])();
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    ImGui::End();
}

}  // namespace halvrost::editor
