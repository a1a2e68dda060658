// EditorApp::generate_dialog: the "Halvrost: Vastmark" popup that sets the seed, the biome and the
// sizes of one generated level and runs generate_level_dialog.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"

namespace halvrost::editor {

namespace {

namespace dialog {
constexpr LocalisedText description{
    "Un niveau procédural sur une carte libre : salles, couloirs, portes, verrous et\nleurs clés, ascenseurs "
    "entre deux étages, gardes, départ et téléporteur de sortie\n(qui ramène au départ).",
    "A procedural level on a free map: rooms, corridors, doors, locks and their keys,\nlifts between two storeys, "
    "guards, start and exit teleporter (back to the start)."};
constexpr LocalisedText seed_note{"La graine est notée dans VASTMARK.JSON du mod à l'enregistrement.",
                                  "The seed is recorded in the mod's VASTMARK.JSON when saving."};
constexpr LocalisedText seed{"Graine", "Seed"};
constexpr LocalisedText random{"au hasard", "random"};
constexpr LocalisedText rooms{"Salles (0 : au hasard)", "Rooms (0: random)"};
constexpr LocalisedText locks{"Verrous (-1 : au hasard)", "Locks (-1: random)"};
constexpr LocalisedText storeys{"Étages (-1 : au hasard)", "Storeys (-1: random)"};
constexpr LocalisedText guards{"Gardes", "Guards"};
constexpr LocalisedText generate{"Générer", "Generate"};
constexpr LocalisedText cancel{"Annuler", "Cancel"};
}  // namespace dialog

// Plain clicks move the seed by 1, Ctrl-clicks by 100.
constexpr int seed_step = 1;
constexpr int seed_fast_step = 100;
// Upper bounds of the sliders; the lower bounds 0 and -1 are the random choices that the labels
// name.
constexpr int most_rooms = 16;
constexpr int most_locks = 4;
constexpr int most_storeys = 2;

}  // namespace

void EditorApp::generate_dialog() {
    // Returns at once while the popup is closed; EndPopup must be called only when BeginPopupModal
    // returned true.
    if (!ImGui::BeginPopupModal(generate_dialog_id, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    // When the generator data does not load, the popup closes itself but still ends, which keeps
    // the Begin/End pair balanced.
    if (!load_gen_data()) {
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    const std::vector<gen::Biome>& biomes = gen_data->biomes;
    ImGui::TextUnformatted(label(dialog::description));
    dimmed_text(in_language(dialog::seed_note));
    ImGui::InputInt(label(dialog::seed), &gen_seed, seed_step, seed_fast_step);
    // InputInt accepts negative numbers, so a step down from 0 to -1 is brought back to 0 in the
    // same frame.
    gen_seed = std::max(gen_seed, 0);
    // An index of -1, or one left past the end of biomes, is shown and handled as the random
    // choice.
    const bool random_biome = gen_biome < 0 || static_cast<std::size_t>(gen_biome) >= biomes.size();
    const std::string preview = random_biome ? std::string(in_language(dialog::random))
                                             : biomes[static_cast<std::size_t>(gen_biome)].describe();
    if (ImGui::BeginCombo("Biome", preview.c_str())) {
        if (ImGui::Selectable(label(dialog::random), random_biome)) gen_biome = -1;
        for (std::size_t i = 0; i < biomes.size(); ++i)
            if (ImGui::Selectable((biomes[i].describe() + "##" + std::to_string(i)).c_str(),
                                  !random_biome && static_cast<std::size_t>(gen_biome) == i))
                gen_biome = static_cast<std::int32_t>(i);
        ImGui::EndCombo();
    }
    ImGui::SliderInt(label(dialog::rooms), &gen_rooms, 0, most_rooms, "%d");
    ImGui::SliderInt(label(dialog::locks), &gen_locks, -1, most_locks, "%d");
    ImGui::SliderInt(label(dialog::storeys), &gen_storeys, -1, most_storeys, "%d");
    ImGui::Checkbox(label(dialog::guards), &gen_guards);
    if (ImGui::Button(label(dialog::generate))) {
        // The level is generated with the current seed, biome and sizes before the popup closes.
        generate_level_dialog();
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button(label(dialog::cancel))) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace halvrost::editor
