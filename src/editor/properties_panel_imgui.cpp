// EditorApp::properties_panel: the right "Properties" window. It shows what the map view selected:
// the view's controls when nothing is, one item's block, or the group actions of several; the
// items its sections create during the frame join the map at its end, as one undo step.
#include <imgui.h>

#include "editor/editor_app.h"
#include "editor/editor_layout.h"
#include "editor/editor_widgets.h"
#include "editor/property_fields.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace panel {
constexpr LocalisedText title{"Propriétés###properties", "Properties###properties"};
constexpr LocalisedText nothing_selected{
    "Rien de sélectionné.\n\nClic : sélectionner ; Ctrl/Maj+clic : ajouter ; Alt+clic : objet suivant sous le "
    "pointeur ; glisser : déplacer ou sélection par rectangle ; clic droit ou molette enfoncée : faire défiler ; "
    "molette : zoom ; flèches, PgPréc/PgSuiv : déplacer la sélection ; F : centrer ; Suppr : supprimer ; Échap : "
    "lâcher le pinceau ; Ctrl+C / Ctrl+X / Ctrl+V : copier, couper, coller sous le pointeur (aussi vers une autre "
    "carte) ; L : lier en cliquant.\n\nPour commencer : onglet Œufs > Départ de mission, puis F5 pour tester.",
    "Nothing selected.\n\nClick: select; Ctrl/Shift+click: add; Alt+click: next item under the pointer; drag: "
    "move, or select by rectangle; right or middle drag: scroll; wheel: zoom; arrows, PgUp/PgDn: move the "
    "selection; F: centre; Del: delete; Esc: drop the brush; Ctrl+C / Ctrl+X / Ctrl+V: copy, cut, paste under the "
    "pointer (to another map too); L: link by clicking.\n\nTo begin: Eggs tab > Mission start, then F5 to test."};
constexpr LocalisedText items_selected{"objets sélectionnés", "items selected"};
constexpr LocalisedText remove{"Supprimer", "Delete"};
constexpr LocalisedText duplicate{"Dupliquer", "Duplicate"};
constexpr LocalisedText make_glob{"Créer un glob", "Make a glob"};
constexpr LocalisedText quality_low{"qualité basse", "quality low"};
constexpr LocalisedText apply{"Appliquer", "Apply"};
constexpr LocalisedText main_item{"Objet principal", "Main item"};
}  // namespace panel

constexpr float byte_width = 80;

}  // namespace

void EditorApp::properties_panel() {
    const ImGuiViewport& viewport = *ImGui::GetMainViewport();
    // The panel is pinned to the right edge of the work area and runs down to the status bar.
    ImGui::SetNextWindowPos({viewport.WorkPos.x + viewport.WorkSize.x - right_panel_width, viewport.WorkPos.y});
    ImGui::SetNextWindowSize({right_panel_width, viewport.WorkSize.y - status_bar_height});
    // These flags keep the panel fixed in place and behind windows that take focus.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBringToFrontOnFocus;
    // End is called whether or not Begin returned true.
    if (ImGui::Begin(label(panel::title), nullptr, flags)) {
        if (selection.empty()) {
            ImGui::TextWrapped("%s", label(panel::nothing_selected));
        } else if (selection.size() == 1) {
            // framed_id is preferred when it is set. Otherwise the single selected id is used.
            item_properties(framed_id != 0 ? framed_id : *selection.begin());
        } else {
            ImGui::Text("%zu %s", selection.size(), label(panel::items_selected));
            if (ImGui::Button(label(panel::remove))) delete_selection();
            ImGui::SameLine();
            if (ImGui::Button(label(panel::duplicate))) duplicate_selection();
            ImGui::SameLine();
            if (ImGui::Button(label(panel::make_glob))) make_glob();
            // This moves the whole selection by 8 units in z, down or up.
            if (ImGui::Button("z +8")) nudge_selection(0, 0, 8);
            ImGui::SameLine();
            if (ImGui::Button("z -8")) nudge_selection(0, 0, -8);
            // The typed byte waits in group_quality_low until Apply writes it.
            hex_byte_field(label(panel::quality_low), group_quality_low, byte_width);
            ImGui::SameLine();
            if (ImGui::Button(label(panel::apply))) {
                push_undo();
                // Each item keeps the high byte of its quality and takes the new low byte. For
                // example, 0x12AB with 0x05 gives 0x1205.
                for (MapItem* item : find_items(items, selection))
                    item->quality = static_cast<std::uint16_t>((item->quality & 0xFF00) | group_quality_low);
                map_changed = true;
                world_outdated = true;
            }
            // The framed item's block is shown only while it still exists among the items.
            if (find_item(items, framed_id) != nullptr) {
                titled_separator(label(panel::main_item));
                item_properties(framed_id);
            }
        }
    }
    ImGui::End();
    // pending_items holds the items that the sections created during this frame.
    if (pending_items.empty()) return;
    // All pending items share this one undo step, pushed before they join.
    push_undo();
    // Each new item is added to the existing selection, which is not cleared.
    for (MapItem& item : pending_items) {
        selection.insert(item.id);
        items.push_back(std::move(item));
    }
    // The moved-from items are cleared so they cannot join again on the next frame.
    pending_items.clear();
    map_changed = true;
    world_outdated = true;
}

}  // namespace halvrost::editor
