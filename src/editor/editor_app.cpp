/*
 * Builds the editor from its options: it reads the game data, then the prefabs, then opens a map.
 * It also holds the status line, the mod's level records read once, the cached glob pieces, the
 * list of storable maps and the view's centring.
 */
#include "editor/editor_app.h"

#include <utility>

#include "editor/editor_texts.h"
#include "world/world.h"

namespace halvrost::editor {

EditorApp::EditorApp(EditorOptions options, Clock clock, Ticks ticks)
    : data_folder(std::move(options.data_folder)),
      mod_folder(std::move(options.mod_folder)),
      start_map(options.start_map),
      game_program(std::move(options.game_program)),
      select_shape(options.select_shape),
      center_x(options.center_x),
      center_y(options.center_y),
      center_z(options.center_z),
      make_new_map(options.make_new_map),
      prefabs_folder(std::move(options.prefabs_folder)),
      mod_data(data_folder, mod_folder),
      mod_folder_text(mod_folder.string()),
      clock_(std::move(clock)),
      ticks_(std::move(ticks)) {
    // The order matters: start opens and selects on a map, which needs the game data and prefabs
    // already read.
    load_game_data();
    load_prefabs();
    start();
}

void EditorApp::start() {
    const std::vector<std::int32_t> numbers = map_numbers();
    if (numbers.empty()) {
        // With no stored map, map 1 is opened anyway and the status says so.
        open_map(1);
        set_status(std::string(in_language(text::no_map_stored)));
    } else {
        // start_map is used only when it is 1-255 and stored in the mod. For example, 300 opens
        // the lowest stored map instead.
        open_map(is_storable_map(start_map) && mod_data.has_map(start_map) ? start_map : numbers.front());
    }
    // The new map comes after a map is open and is saved at once.
    if (make_new_map) {
        new_map();
        save();
    }
    // -1 means no shape was asked for. The first top-level item of that shape in map order is
    // selected, framed and centred.
    if (select_shape >= 0) {
        for (const MapItem& item : items) {
            if (item.shape != select_shape) continue;
            selection = {item.id};
            framed_id = item.id;
            centre_on(item.x, item.y, item.z);
            break;
        }
    }
    // This runs last, so an explicit centre wins over the selected shape's. A center_x of -1 means
    // none was given.
    if (center_x >= 0) centre_on(center_x, center_y, center_z);
}

void EditorApp::set_status(std::string text) {
    status = std::move(text);
    status_time = now();
}

gen::LevelRecords& EditorApp::mod_level_records() {
    // Read once: after a refusal, later calls get the same empty records without reading the file
    // again.
    if (mod_records) return *mod_records;
    try {
        mod_records = gen::read_level_records(mod_data.mod_folder()).value_or(gen::LevelRecords{});
    } catch (const gen::LevelRecordsTooLarge& refusal) {
        // Every frame's panel asks: the editor goes on without records, and the generate dialog,
        // the one writer of records, refuses with the text, so the file is never replaced.
        mod_records = gen::LevelRecords{};
        records_refusal = refusal.what();
    }
    return *mod_records;
}

void EditorApp::clear_arrival_cache() { arrivals_cache.clear(); }

const std::vector<GlobItem>& EditorApp::glob_items(std::uint16_t number) {
    auto found = glob_cache.find(number);
    // Whatever mod_data gives is cached, an empty glob too, so each number is read at most once
    // until forget_glob.
    if (found == glob_cache.end()) found = glob_cache.emplace(number, mod_data.glob_items(number)).first;
    return found->second;
}

std::vector<std::int32_t> EditorApp::map_numbers() const {
    std::vector<std::int32_t> numbers;
    for (std::int32_t n : mod_data.map_numbers())
        if (is_storable_map(n)) numbers.push_back(n);
    return numbers;
}

void EditorApp::centre_on(std::int32_t x, std::int32_t y, std::int32_t z) {
    // Isometric projection: the centre is ((x − y) / 2, (x + y) / 4 − z). For example, (512, 0, 0)
    // gives (256, 128).
    view_center_x = (2.0 * x - 2.0 * y) * 0.25;
    view_center_y = (2.0 * y + 2.0 * x) * 0.125 - z;
    // Moving the centre only marks the picture, which update_view_picture redraws on the next
    // frame.
    picture_outdated = true;
}

}  // namespace halvrost::editor
