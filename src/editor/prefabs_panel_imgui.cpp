// EditorApp::prefabs_panel: the "Prefabs" tab: the prefabs folder's list, Reload, the tooltip of
// what a prefab holds and deleting one.
#include <imgui.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr LocalisedText help{
    "Des groupes d'objets enregistrés pour être reposés : sélectionnez des objets, puis Édition > Enregistrer la "
    "sélection comme prefab. Cliquez un prefab, puis dans la vue (au z de travail) ; ses liens sont renumérotés.",
    "Groups of items saved to be placed again: select items, then Edit > Save the selection as a prefab. Click a "
    "prefab, then in the view (at the work z); its links are renumbered."};
constexpr LocalisedText reload{"Recharger", "Reload"};
constexpr LocalisedText items_word{"objets", "items"};
constexpr LocalisedText delete_prefab{"Supprimer ce prefab", "Delete this prefab"};

}  // namespace

void EditorApp::prefabs_panel() {
    ImGui::TextWrapped("%s", label(help));
    std::error_code error;
    // The absolute path is for display only. If it fails, the folder is shown as stored.
    const std::filesystem::path shown = std::filesystem::absolute(prefabs_folder, error);
    dimmed_text((error ? prefabs_folder : shown).string());
    if (ImGui::SmallButton(label(reload))) load_prefabs();
    // A deletion waits until the list has been drawn, because load_prefabs clears and refills
    // prefabs and would leave entry dangling in the middle of the loop.
    std::optional<std::size_t> doomed;
    if (ImGui::BeginChild("prefabs", {0, 0}, true)) {
        for (std::size_t i = 0; i < prefabs.size(); ++i) {
            const NamedPrefab& entry = prefabs[i];
            // The "##pf" and index part is hidden from the row but gives each row its own ImGui
            // id, even when names and counts repeat.
            const std::string row = entry.name + "  (" + std::to_string(entry.prefab.items.size()) + ' ' +
                                    label(items_word) + ")##pf" + std::to_string(i);
            // A row shows as selected while the prefab tool holds its index. Clicking it chooses
            // the tool with that index.
            if (ImGui::Selectable(row.c_str(), tool == prefab_tool && tool_value == i))
                choose_tool(prefab_tool, static_cast<std::uint16_t>(i));
            // The context menu and the hover test both apply to the Selectable just drawn.
            if (ImGui::BeginPopupContextItem()) {
                if (ImGui::MenuItem(label(delete_prefab))) doomed = i;
                ImGui::EndPopup();
            }
            if (ImGui::IsItemHovered()) {
                ImGui::BeginTooltip();
                for (const std::string& line : prefab_contents(entry.prefab)) ImGui::TextUnformatted(line.c_str());
                ImGui::EndTooltip();
            }
        }
    }
    // EndChild is called whatever BeginChild returned, as ImGui expects.
    ImGui::EndChild();
    if (!doomed) return;
    // The tool is ended after the deletion because the indices shift once the list is reread.
    std::filesystem::remove(prefabs_folder / (prefabs[*doomed].name + std::string(prefab_extension)), error);
    end_tool();
    load_prefabs();
}

}  // namespace halvrost::editor
