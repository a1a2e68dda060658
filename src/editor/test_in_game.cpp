// EditorApp::test_in_game: saves the mod and starts the game program on the open map, detached,
// with an argument vector (no shell reads the paths).
#include <string>
#include <vector>

#include "editor/editor_app.h"
#include "editor/item_tree.h"
#include "editor/localised_text.h"
#include "platform/start_program.h"
#include "world/world.h"

namespace halvrost::editor {

namespace fs = std::filesystem;

namespace {

// Together with arrival_frame, this identifies arrival eggs by family_of(shape) and frame.
constexpr std::uint8_t egg_family = 8;
constexpr std::uint16_t arrival_frame = 1;
// The egg number used when no arrival egg is framed. An egg's number is the low byte of its
// quality.
constexpr std::uint8_t mission_start_egg = 0x1E;

constexpr LocalisedText no_mission_start{
    "Pas de départ de mission sur la carte : onglet Œufs > Départ de mission, puis cliquez dans la vue (ou "
    "sélectionnez un œuf d'arrivée).",
    "No mission start on the map: Eggs tab > Mission start, then click in the view (or select an arrival egg)."};
constexpr LocalisedText game_not_found{"halvrost introuvable à côté de l'éditeur.",
                                       "halvrost not found next to the editor."};
constexpr LocalisedText starting{"Lancement : ", "Starting: "};
constexpr LocalisedText could_not_start{"Le jeu n'a pas pu être lancé.", "The game could not start."};

// Quotes are added only for the status text; the argument vector passes the paths unquoted.
std::string quoted(const std::string& text) { return '"' + text + '"'; }

}  // namespace

bool EditorApp::is_arrival_egg(const MapItem& item) const {
    return family_of(item.shape) == egg_family && item.frame == arrival_frame;
}

// A framed arrival egg takes precedence over the mission start, so the game begins at the selected
// arrival.
std::uint8_t EditorApp::arrival_egg_to_test() const {
    const MapItem* framed = framed_id != 0 ? find_item(items, framed_id) : nullptr;
    if (framed != nullptr && is_arrival_egg(*framed)) return static_cast<std::uint8_t>(framed->quality & 0xFF);
    return mission_start_egg;
}

void EditorApp::test_in_game() {
    // The game is not started unless some arrival egg on the map carries the chosen number. For
    // example, with nothing framed there must be an egg numbered 0x1E.
    const std::uint8_t egg = arrival_egg_to_test();
    bool arrival_found = false;
    for (const MapItem& item : items)
        if (is_arrival_egg(item) && (item.quality & 0xFF) == egg) arrival_found = true;
    if (!arrival_found) {
        set_status(text_in_language(no_mission_start));
        return;
    }
    // A refused or failed save keeps its message in the status, and the game would only show the
    // mod as it was before these edits.
    if (!save() || unsaved()) return;
    // A mod whose maps were never written has no STATIC/FIXED.DAT. Marking the maps as changed
    // makes the second save write them, so the game can find the open map.
    if (!fs::exists(mod_data.mod_folder() / "STATIC" / "FIXED.DAT")) {
        mod_data.mark_maps_changed();
        if (!save()) return;
    }
    if (game_program.empty() || !fs::exists(game_program)) {
        set_status(text_in_language(game_not_found));
        return;
    }
    // Absolute paths keep the arguments independent of the started program's working folder.
    const std::string data = fs::absolute(data_folder).string();
    const std::string mod = fs::absolute(mod_data.mod_folder()).string();
    // argv[5] and argv[7] (the map and egg numbers) are reused in the status text below, so these
    // indices must stay in step with the vector.
    const std::vector<std::string> argv{game_program.string(), data,  "--mod", mod, "--map", std::to_string(map_number),
                                        "--egg",               std::to_string(egg)};
    set_status(text_in_language(starting) + quoted(argv[0]) + ' ' + quoted(data) + " --mod " + quoted(mod) +
               " --map " + argv[5] + " --egg " + argv[7]);
    // On success the "Starting:" status stays; on failure it is replaced.
    if (!start_detached_program(game_program, argv)) set_status(text_in_language(could_not_start));
}

}  // namespace halvrost::editor
