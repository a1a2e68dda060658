// EditorApp::dialogs: the modal dialogs that the menus and the quit question raise: choosing a map
// to open, confirming a quit with unsaved changes, and naming a prefab.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"

namespace halvrost::editor {

namespace {

namespace dialog {
constexpr LocalisedText open_map_title{"Ouvrir une carte", "Open a map"};
constexpr LocalisedText quit_title{"Quitter", "Quit"};
constexpr LocalisedText save_prefab_title{"Enregistrer la sélection comme prefab", "Save the selection as a prefab"};
constexpr LocalisedText maps_of{"Cartes de FIXED.DAT :", "Maps of FIXED.DAT:"};
constexpr LocalisedText map{"Carte ", "Map "};
constexpr LocalisedText open{"Ouvrir", "Open"};
constexpr LocalisedText cancel{"Annuler", "Cancel"};
constexpr LocalisedText not_saved{"Des modifications ne sont pas enregistrées.", "Some changes are not saved."};
constexpr LocalisedText save_and_quit{"Enregistrer et quitter", "Save and quit"};
constexpr LocalisedText quit_without{"Quitter sans enregistrer", "Quit without saving"};
constexpr LocalisedText selected{"objet(s) sélectionné(s)", "item(s) selected"};
constexpr LocalisedText prefab_hint{"nom du prefab", "prefab name"};
constexpr LocalisedText save{"Enregistrer", "Save"};
}  // namespace dialog

constexpr float map_list_width = 260;
constexpr float map_list_height = 300;
constexpr float prefab_field_width = 280;

// A popup's name: its title in the interface language, then its identifier.
std::string popup_name(const LocalisedText& title, const char* id) {
    // The text after "###" is the only part Dear ImGui uses as the popup's ID. The title before it
    // can change with the interface language, and the popup keeps its identity and open state.
    return std::string(in_language(title)) + "###" + id;
}

// Opens the popup when its request is set, and clears the request.
void open_requested(const std::string& name, bool& requested) {
    // A request is one-shot: it opens the popup on one frame only. The popup then stays open by
    // itself until CloseCurrentPopup runs.
    if (!requested) return;
    ImGui::OpenPopup(name.c_str());
    requested = false;
}

bool button(const LocalisedText& text) { return ImGui::Button(label(text)); }

}  // namespace

void EditorApp::dialogs() {
    // The names are rebuilt each frame so the titles follow the current language. OpenPopup and
    // BeginPopupModal must receive the same string in the same frame.
    const std::string open_map_name = popup_name(dialog::open_map_title, "open_map");
    const std::string quit_name = popup_name(dialog::quit_title, "quit");
    const std::string save_prefab_name = popup_name(dialog::save_prefab_title, "save_prefab");
    open_requested(open_map_name, open_map_requested);
    open_requested(quit_name, confirm_quit_requested);
    open_requested(save_prefab_name, save_prefab_requested);
    // The generate popup uses its own identifier and is drawn by generate_dialog at the end of
    // this method.
    open_requested(generate_dialog_id, generate_requested);

    if (ImGui::BeginPopupModal(open_map_name.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted(label(dialog::maps_of));
        if (ImGui::BeginChild("maps", {map_list_width, map_list_height}, true)) {
            // Each map number becomes a line such as "Map 12". The line matching open_map_choice
            // is drawn highlighted.
            for (std::int32_t n : map_numbers()) {
                const std::string line = std::string(in_language(dialog::map)) + std::to_string(n);
                // A single click only records the choice. A double click on a line opens that map
                // at once and closes the dialog, without pressing Open.
                if (ImGui::Selectable(line.c_str(), n == open_map_choice, ImGuiSelectableFlags_AllowDoubleClick)) {
                    open_map_choice = n;
                    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
                        open_map(n);
                        ImGui::CloseCurrentPopup();
                    }
                }
            }
        }
        ImGui::EndChild();
        if (button(dialog::open)) {
            // open_map_choice starts at the current map, because the Map menu sets it before
            // raising this dialog. open_map returns without doing anything for a number that
            // is_storable_map rejects.
            open_map(open_map_choice);
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (button(dialog::cancel)) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    // quit_confirmed is only set here or by the Quit menu entry. This popup never quits by itself.
    if (ImGui::BeginPopupModal(quit_name.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted(label(dialog::not_saved));
        if (button(dialog::save_and_quit)) {
            // A failed save keeps the editor open, its message in the status.
            save();
            // The popup closes whether or not the save succeeded. After a failed save, Quit asks
            // again.
            if (!unsaved()) quit_confirmed = true;
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (button(dialog::quit_without)) {
            quit_confirmed = true;
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (button(dialog::cancel)) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    if (ImGui::BeginPopupModal(save_prefab_name.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        // The count is selection.size() at the moment the popup is drawn, so it updates if the
        // selection changes while the popup is open.
        ImGui::Text("%zu %s", selection.size(), label(dialog::selected));
        // Focus is moved only on the popup's first frame, so typing goes straight into the name
        // field. Doing this every frame would steal focus from the buttons.
        if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
        ImGui::SetNextItemWidth(prefab_field_width);
        // With EnterReturnsTrue, entered becomes true only on the frame Enter is pressed in the
        // field.
        const bool entered = ImGui::InputTextWithHint("##pfname", label(dialog::prefab_hint), &prefab_name,
                                                      ImGuiInputTextFlags_EnterReturnsTrue);
        // Enter and the Save button both save. prefab_name is never cleared in this method, so the
        // last name typed stays in the field the next time the popup opens.
        if (button(dialog::save) || entered) {
            save_prefab(prefab_name);
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (button(dialog::cancel)) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    generate_dialog();
}

}  // namespace halvrost::editor
