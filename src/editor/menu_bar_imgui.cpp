// EditorApp::menu_bar: the File, Edit, Map and View menus. An entry is greyed out while its
// operation has nothing to work on.
#include <imgui.h>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/item_tree.h"

namespace halvrost::editor {

namespace {

namespace menu {
constexpr LocalisedText file{"Fichier", "File"};
constexpr LocalisedText save{"Enregistrer", "Save"};
constexpr LocalisedText test_in_game{"Tester dans le jeu", "Test in game"};
constexpr LocalisedText quit{"Quitter", "Quit"};
constexpr LocalisedText edit{"Édition", "Edit"};
constexpr LocalisedText undo{"Annuler", "Undo"};
constexpr LocalisedText redo{"Rétablir", "Redo"};
constexpr LocalisedText remove{"Supprimer", "Delete"};
constexpr LocalisedText make_glob{"Créer un glob avec la sélection", "Make a glob of the selection"};
constexpr LocalisedText explode_glob{"Dégrouper le glob", "Explode the glob"};
constexpr LocalisedText cut{"Couper", "Cut"};
constexpr LocalisedText copy{"Copier", "Copy"};
constexpr LocalisedText paste{"Coller", "Paste"};
constexpr LocalisedText renumber{"Coller : renuméroter liens et téléporteurs", "Paste: renumber links and teleports"};
constexpr LocalisedText renumber_help{
    "Les objets collés qui se lient entre eux (interrupteur et portes, téléporteurs) reçoivent des numéros libres "
    "de cette carte : ils restent liés entre eux, sans toucher aux liens déjà là.",
    "Pasted items that link to each other (switch and doors, teleporters) get numbers this map does not use: they "
    "stay linked together, apart from the links already there."};
constexpr LocalisedText duplicate{"Dupliquer", "Duplicate"};
constexpr LocalisedText link{"Lier en cliquant", "Link by clicking"};
constexpr LocalisedText save_prefab{"Enregistrer la sélection comme prefab...", "Save the selection as a prefab..."};
constexpr LocalisedText examples{"Exemples des cartes d'origine", "Examples from the original maps"};
constexpr LocalisedText map{"Carte", "Map"};
constexpr LocalisedText open_map{"Ouvrir une carte...", "Open a map..."};
constexpr LocalisedText new_map{"Nouvelle carte", "New map"};
constexpr LocalisedText generate{"Générer un niveau (Halvrost: Vastmark)...", "Generate a level (Halvrost: Vastmark)..."};
constexpr LocalisedText copy_map{"Copier cette carte vers un emplacement libre", "Copy this map to a free slot"};
constexpr LocalisedText check_level{"Vérifier le niveau", "Check the level"};
constexpr LocalisedText view{"Affichage", "View"};
constexpr LocalisedText markers{"Marqueurs d'éditeur (œufs...)", "Editor markers (eggs...)"};
constexpr LocalisedText invisible{"Objets invisibles", "Invisible items"};
constexpr LocalisedText glob_contents{"Contenu des globs", "Glob contents"};
constexpr LocalisedText egg_zones{"Zones des œufs et téléportations", "Egg zones and teleports"};
constexpr LocalisedText links{"Objets liés (même qualité basse)", "Linked items (same quality low)"};
constexpr LocalisedText click_through{"Clic à travers les globs", "Click through globs"};
constexpr LocalisedText glob_editor{"Éditeur de globs", "Glob editor"};
}  // namespace menu

}  // namespace

void EditorApp::menu_bar() {
    if (!ImGui::BeginMainMenuBar()) return;
    if (ImGui::BeginMenu(label(menu::file))) {
        if (menu_entry(menu::save, "Ctrl+S", true)) save();
        if (menu_entry(menu::test_in_game, "F5", true)) test_in_game();
        ImGui::Separator();
        if (menu_entry(menu::quit, nullptr, true)) (unsaved() ? confirm_quit_requested : quit_confirmed) = true;
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu(label(menu::edit))) {
        const MapItem* framed = framed_id != 0 ? find_item(items, framed_id) : nullptr;
        if (menu_entry(menu::undo, "Ctrl+Z", !undo_stack.empty())) undo();
        if (menu_entry(menu::redo, "Ctrl+Y", !redo_stack.empty())) redo();
        ImGui::Separator();
        if (menu_entry(menu::cut, "Ctrl+X", !selection.empty())) copy_selection(true);
        if (menu_entry(menu::copy, "Ctrl+C", !selection.empty())) copy_selection(false);
        if (menu_entry(menu::paste, "Ctrl+V", !clipboard.empty())) paste_at_mouse();
        menu_toggle(menu::renumber, paste_renumbers_links);
        item_tooltip(in_language(menu::renumber_help));
        ImGui::Separator();
        if (menu_entry(menu::duplicate, "Ctrl+D", !selection.empty())) duplicate_selection();
        if (menu_entry(menu::remove, "Suppr", !selection.empty())) delete_selection();
        ImGui::Separator();
        if (menu_entry(menu::make_glob, nullptr, !selection.empty())) make_glob();
        if (menu_entry(menu::explode_glob, nullptr, framed != nullptr && family_of(framed->shape) == family::glob_egg))
            explode_glob(framed_id);
        ImGui::Separator();
        if (menu_entry(menu::link, "L", framed != nullptr && is_linkable(*framed))) start_link_mode(framed_id);
        if (menu_entry(menu::save_prefab, nullptr, !selection.empty())) save_prefab_requested = true;
        if (menu_entry(menu::examples, nullptr, framed != nullptr)) find_examples(framed->shape);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu(label(menu::map))) {
        if (menu_entry(menu::open_map, nullptr, true)) {
            open_map_choice = map_number;
            open_map_requested = true;
        }
        if (menu_entry(menu::new_map, nullptr, true)) new_map();
        if (menu_entry(menu::generate, nullptr, true)) request_generate_dialog();
        if (menu_entry(menu::copy_map, nullptr, true)) copy_map();
        ImGui::Separator();
        menu_toggle(menu::check_level, check_level);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu(label(menu::view))) {
        bool rebuild = menu_toggle(menu::markers, show_markers);
        rebuild |= menu_toggle(menu::invisible, show_invisible);
        rebuild |= menu_toggle(menu::glob_contents, show_glob_contents);
        if (rebuild) world_outdated = true;
        menu_toggle(menu::egg_zones, show_egg_zones);
        menu_toggle(menu::links, show_links);
        menu_toggle(menu::click_through, click_through_globs);
        ImGui::Separator();
        if (menu_toggle(menu::glob_editor, glob_editor_open))
            glob_editor_items = mod_data.glob_items(glob_editor_number);
        ImGui::EndMenu();
    }
    ImGui::EndMainMenuBar();
}

}  // namespace halvrost::editor
