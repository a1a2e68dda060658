// The menu table: the texts of the menu bar and, per entry, when it is enabled and what it runs.
#include "editor/editor_menus.h"

#include <utility>

#include "editor/editor_app.h"
#include "editor/item_shapes.h"
#include "editor/item_tree.h"
#include "world/world.h"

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
constexpr LocalisedText mission_start{"Aller au départ de mission", "Go to the mission start"};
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

// The shortcut is only a label for display. The actual keys are handled in EditorApp::shortcuts.
MenuEntry entry(const LocalisedText& text, const char* shortcut, bool enabled, std::function<void()> choose) {
    return {.text = text, .shortcut = shortcut, .enabled = enabled, .choose = std::move(choose)};
}

// A default entry has both texts empty, which is exactly what is_separator tests.
MenuEntry separator() { return {}; }

// A switch: checked while on; choosing it flips it and then runs `changed`.
MenuEntry toggle(const LocalisedText& text, bool& value, std::function<void()> changed = {}) {
    // value is captured by reference, so the bool must outlive the entry. Here each one is an
    // EditorApp member. checked is a copy taken when the entry is built, which stays correct
    // because the menus are rebuilt every frame.
    return {.text = text, .checked = value, .choose = [&value, changed = std::move(changed)] {
                value = !value;
                if (changed) changed();
            }};
}

Menu file_menu(EditorApp& app) {
    return {menu::file,
            {entry(menu::save, "Ctrl+S", true, [&app] { app.save(); }),
             entry(menu::test_in_game, "F5", true, [&app] { app.test_in_game(); }), separator(),
             entry(menu::quit, nullptr, true,
                   [&app] { (app.unsaved() ? app.confirm_quit_requested : app.quit_confirmed) = true; })}};
}

Menu edit_menu(EditorApp& app) {
    // framed is null when no item is framed or its id is no longer in items.
    const MapItem* framed = app.framed_id != 0 ? find_item(app.items, app.framed_id) : nullptr;
    const bool selected = !app.selection.empty();
    // The actions capture the id and shape by value instead of the framed pointer. This keeps them
    // independent of where the item sits in items when they run.
    const std::int32_t framed_id = app.framed_id;
    const std::uint16_t framed_shape = framed != nullptr ? framed->shape : 0;
    // This entry is a switch, not an action. It changes how later pastes number links and
    // teleporters.
    MenuEntry renumber = toggle(menu::renumber, app.paste_renumbers_links);
    renumber.tooltip = menu::renumber_help;
    // Undo and Redo are greyed out while their stacks are empty. Cut, Copy, Duplicate, Delete,
    // Make glob and Save prefab need a selection, and Paste needs a non-empty clipboard.
    return {menu::edit,
            {entry(menu::undo, "Ctrl+Z", !app.undo_stack.empty(), [&app] { app.undo(); }),
             entry(menu::redo, "Ctrl+Y", !app.redo_stack.empty(), [&app] { app.redo(); }), separator(),
             entry(menu::cut, "Ctrl+X", selected, [&app] { app.copy_selection(true); }),
             entry(menu::copy, "Ctrl+C", selected, [&app] { app.copy_selection(false); }),
             entry(menu::paste, "Ctrl+V", !app.clipboard.empty(), [&app] { app.paste_at_mouse(); }),
             std::move(renumber), separator(),
             entry(menu::duplicate, "Ctrl+D", selected, [&app] { app.duplicate_selection(); }),
             entry(menu::remove, "Suppr", selected, [&app] { app.delete_selection(); }), separator(),
             entry(menu::make_glob, nullptr, selected, [&app] { app.make_glob(); }),
             entry(menu::explode_glob, nullptr, framed != nullptr && app.family_of(framed_shape) == family::glob_egg,
                   [&app, framed_id] { app.explode_glob(framed_id); }),
             separator(),
             entry(menu::link, "L", framed != nullptr && app.is_linkable(*framed),
                   [&app, framed_id] { app.start_link_mode(framed_id); }),
             entry(menu::save_prefab, nullptr, selected, [&app] { app.save_prefab_requested = true; }),
             entry(menu::examples, nullptr, framed != nullptr,
                   [&app, framed_shape] { app.find_examples(framed_shape); })}};
}

Menu map_menu(EditorApp& app) {
    return {menu::map,
            {entry(menu::open_map, nullptr, true,
                   [&app] {
                       // The Open dialog's list starts with the current map selected, so pressing
                       // Open without choosing reopens it.
                       app.open_map_choice = app.map_number;
                       app.open_map_requested = true;
                   }),
             entry(menu::new_map, nullptr, true, [&app] { app.new_map(); }),
             entry(menu::generate, nullptr, true, [&app] { app.request_generate_dialog(); }),
             entry(menu::copy_map, nullptr, true, [&app] { app.copy_map(); }), separator(),
             entry(menu::mission_start, nullptr, app.find_mission_start() != nullptr,
                   [&app] { app.go_to_arrival(app.map_number, mission_start_egg); }),
             toggle(menu::check_level, app.check_level)}};
}

Menu view_menu(EditorApp& app) {
    // Only markers, invisible items and glob contents mark the world outdated. The other switches
    // change only drawing or clicking, so they need no rebuild.
    const auto rebuild = [&app] { app.world_outdated = true; };
    return {menu::view,
            {toggle(menu::markers, app.show_markers, rebuild), toggle(menu::invisible, app.show_invisible, rebuild),
             toggle(menu::glob_contents, app.show_glob_contents, rebuild), toggle(menu::egg_zones, app.show_egg_zones),
             toggle(menu::links, app.show_links), toggle(menu::click_through, app.click_through_globs), separator(),
             toggle(menu::glob_editor, app.glob_editor_open,
                    [&app] { app.glob_editor_items = app.mod_data.glob_items(app.glob_editor_number); })}};
}

}  // namespace

std::vector<Menu> editor_menus(EditorApp& app) {
    // The menus appear in the bar in this order: File, Edit, Map, View.
    return {file_menu(app), edit_menu(app), map_menu(app), view_menu(app)};
}

}  // namespace halvrost::editor
