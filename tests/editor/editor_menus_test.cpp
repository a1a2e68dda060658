// The menu bar of a real EditorApp on the generator kit: every menu's entries in order with their
// texts in both languages, shortcuts, enabled and checked states on three maps; and entries chosen
// with clicks on the drawn menus.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_app.h"
#include "editor/editor_menus.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "frame_driver.h"
#include "gen/item_ids.h"
#include "map_item_maker.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

namespace shape = sample::kit_shape;

// The open map of each column of the table.
enum Column : std::size_t {
    // The enumerator values 0, 1 and 2 index each Row's enabled string: bare reads its first
    // character, device its third.
    bare,    // no item, nothing selected, no undo, redo or clipboard
    glob,    // a framed glob egg and a mission start, with undo, redo and a clipboard
    device,  // the same with a framed crate, which links by quality
};

// Every column starts by clearing items, selection, frame, both stacks and clipboard, so no column
// inherits state from the one tested before it.
void set_up(EditorApp& app, Column column) {
    app.items.clear();
    app.selection.clear();
    app.framed_id = 0;
    app.undo_stack.clear();
    app.redo_stack.clear();
    app.clipboard.clear();
    // The bare map keeps that empty state: nothing to undo, copy or select, which is why most Edit
    // rows read '0' in its column.
    if (column == bare) return;
    const std::int32_t framed = gen::next_item_id();
    // The one item is a glob egg for the glob column and a crate for the device column, and its id
    // becomes the framed and selected item.
    app.items = {test::make_item(framed, column == glob ? shape::glob_egg : shape::crate, 0, 25, 0, 0, 2000, 2000)};
    // The mission start is placed through the tool, as a click would place it, so that Go to the
    // mission start has a target.
    app.choose_tool(mission_start_tool, 0);
    app.place_with_tool(3000, 3000);
    app.select(framed);
    // Copying the selected item fills the clipboard, which Paste's enabled state depends on.
    app.copy_selection(false);
    // Two pushes followed by one undo leave something on both the undo and the redo stack, as the
    // Undo and Redo rows' "011" expects.
    app.push_undo();
    app.push_undo();
    app.undo();
}

struct Row {
    // An empty english text marks a separator; its entry is compared against the same empty text.
    const char* english;  // "" for a separator
    const char* french;
    const char* shortcut;
    // One '0' or '1' per Column, read by index; for example Explode the glob, "010", is enabled
    // only on the glob map.
    const char* enabled;  // by column: bare, glob, device
    // Compared with the entry's checked value turned into an int, with no value read as -1.
    int checked;          // -1 for an entry that is no switch
};

struct MenuRows {
    const char* english;
    const char* french;
    std::vector<Row> rows;
};

const Row separator{"", "", nullptr, "111", -1};

// Built once on the first call; the menus and their entries must be in the same order as
// editor_menus makes them, because the test pairs them by index.
const std::vector<MenuRows>& menu_table() {
    static const std::vector<MenuRows> table{
        {"File",
         "Fichier",
         {{"Save", "Enregistrer", "Ctrl+S", "111", -1},
          {"Test in game", "Tester dans le jeu", "F5", "111", -1},
          separator,
          {"Quit", "Quitter", nullptr, "111", -1}}},
        {"Edit",
         "Édition",
         {{"Undo", "Annuler", "Ctrl+Z", "011", -1},
          {"Redo", "Rétablir", "Ctrl+Y", "011", -1},
          separator,
          {"Cut", "Couper", "Ctrl+X", "011", -1},
          {"Copy", "Copier", "Ctrl+C", "011", -1},
          {"Paste", "Coller", "Ctrl+V", "011", -1},
          {"Paste: renumber links and teleports", "Coller : renuméroter liens et téléporteurs", nullptr, "111", 1},
          separator,
          {"Duplicate", "Dupliquer", "Ctrl+D", "011", -1},
          {"Delete", "Supprimer", "Suppr", "011", -1},
          separator,
          {"Make a glob of the selection", "Créer un glob avec la sélection", nullptr, "011", -1},
          {"Explode the glob", "Dégrouper le glob", nullptr, "010", -1},
          separator,
          {"Link by clicking", "Lier en cliquant", "L", "001", -1},
          {"Save the selection as a prefab...", "Enregistrer la sélection comme prefab...", nullptr, "011", -1},
          {"Examples from the original maps", "Exemples des cartes d'origine", nullptr, "011", -1}}},
        {"Map",
         "Carte",
         {{"Open a map...", "Ouvrir une carte...", nullptr, "111", -1},
          {"New map", "Nouvelle carte", nullptr, "111", -1},
          {"Generate a level (Halvrost: Vastmark)...", "Générer un niveau (Halvrost: Vastmark)...", nullptr, "111",
           -1},
          {"Copy this map to a free slot", "Copier cette carte vers un emplacement libre", nullptr, "111", -1},
          separator,
          {"Go to the mission start", "Aller au départ de mission", nullptr, "011", -1},
          {"Check the level", "Vérifier le niveau", nullptr, "111", 0}}},
        {"View",
         "Affichage",
         {{"Editor markers (eggs...)", "Marqueurs d'éditeur (œufs...)", nullptr, "111", 1},
          {"Invisible items", "Objets invisibles", nullptr, "111", 1},
          {"Glob contents", "Contenu des globs", nullptr, "111", 1},
          {"Egg zones and teleports", "Zones des œufs et téléportations", nullptr, "111", 1},
          {"Linked items (same quality low)", "Objets liés (même qualité basse)", nullptr, "111", 1},
          {"Click through globs", "Clic à travers les globs", nullptr, "111", 0},
          separator,
          {"Glob editor", "Éditeur de globs", nullptr, "111", 0}}},
    };
    return table;
}

TEST(EditorMenus, EveryEntryWithItsTextsShortcutAndState) {
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    // The map is set up once per column and then read in both languages.
    for (const Column column : {bare, glob, device}) {
        set_up(app, column);
        for (const int language : {test::english, test::french}) {
            // Restores the earlier language when each language's pass ends.
            const test::InLanguage in(language);
            const std::vector<Menu> menus = editor_menus(app);
            // Checked before indexing, so that a missing menu stops the test instead of reading
            // past the table.
            ASSERT_EQ(menus.size(), menu_table().size());
            for (std::size_t m = 0; m < menus.size(); ++m) {
                const MenuRows& expected = menu_table()[m];
                const bool english = language == test::english;
                EXPECT_EQ(in_language(menus[m].title), english ? expected.english : expected.french);
                ASSERT_EQ(menus[m].entries.size(), expected.rows.size()) << expected.english;
                for (std::size_t e = 0; e < expected.rows.size(); ++e) {
                    const MenuEntry& entry = menus[m].entries[e];
                    const Row& row = expected.rows[e];
                    // Names the menu and entry in each failure message.
                    const std::string where = std::string(expected.english) + " / " + row.english;
                    EXPECT_EQ(in_language(entry.text), english ? row.english : row.french) << where;
                    // A null shortcut on either side becomes an empty text, so an entry with no
                    // shortcut matches a row with nullptr.
                    EXPECT_EQ(std::string(entry.shortcut ? entry.shortcut : ""), row.shortcut ? row.shortcut : "")
                        << where;
                    // For example, Link by clicking on the device column reads '1' from "001" and
                    // expects an enabled entry.
                    EXPECT_EQ(entry.enabled, row.enabled[column] == '1') << where << " column " << column;
                    EXPECT_EQ(entry.checked.has_value() ? int{*entry.checked} : -1, row.checked) << where;
                }
            }
        }
    }
}

TEST(EditorMenus, GoToTheMissionStartIsChosenWithClicks) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    // Frames are drawn at the same 1600 x 900 size, so that choose_from_menu has a menu bar to
    // click on.
    test::set_up_imgui_frames({1600, 900});
    set_up(app, glob);
    // The selection is emptied so that the one the command makes can be seen.
    app.selection.clear();
    app.centre_on(0, 0, 0);
    for (int n = 0; n < 2; ++n) test::run_frame(app);
    const MapItem* start = app.find_mission_start();
    ASSERT_NE(start, nullptr);
    test::choose_from_menu(app, "Map", "Go to the mission start");
    EXPECT_EQ(app.selection, std::set<std::int32_t>{start->id});
    EXPECT_EQ(app.framed_id, start->id);
    // The view has moved away from the (0, 0) set by centre_on.
    EXPECT_EQ(std::pair(app.view_center_x, app.view_center_y), std::pair(0.0, 1500.0));

    // Greyed out on a map without one: the click chooses nothing.
    set_up(app, bare);
    // The centre and status are reset so that any effect of the click would show as a change.
    app.centre_on(0, 0, 0);
    app.set_status("");
    test::choose_from_menu(app, "Map", "Go to the mission start");
    EXPECT_EQ(std::pair(app.view_center_x, app.view_center_y), std::pair(0.0, 0.0));
    // An empty status shows that the greyed entry ran nothing.
    EXPECT_EQ(app.status, "");
}

}  // namespace
}  // namespace halvrost::editor
