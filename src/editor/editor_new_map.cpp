// EditorApp::new_map: a 3 x 3 block of map 1's floor glob and the mission start egg.
#include "editor/editor_app.h"
#include "editor/editor_texts.h"
#include "editor/floor_glob.h"
#include "editor/item_shapes.h"
#include "editor/item_tree.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

// The nine glob eggs sit at floor_origin plus 0, 512 or 1024 on each axis, so x and y each take
// 8703, 9215 or 9727.
constexpr std::uint16_t glob_egg_shape = 16;
constexpr std::uint16_t teleport_egg_shape = 404;
constexpr std::uint8_t arrival_frame = 1;
constexpr std::int32_t floor_origin = 8703;  // the block's first glob egg, in x and in y
constexpr std::int32_t chunk = 512;
constexpr std::int32_t floor_side = 3;
constexpr std::int32_t start_egg_xy = 8960;  // the middle of the block's middle chunk

}  // namespace

void EditorApp::new_map() {
    // A slot number of 0 means no map slot is free, and then nothing is made, stored or opened.
    const std::int32_t n = free_map_slot();
    if (n == 0) return;
    const auto glob_of = [this](std::uint16_t glob) -> const std::vector<GlobItem>& { return glob_items(glob); };
    const FloorGlobSources sources{
        .glob_items = glob_of, .type_flags = &type_flags, .shapes = shape_cache.get(), .palette = &palette};
    // The floor glob is picked from map 1's items. A glob of 0 means none was found, so the new
    // map holds only the start egg, and floor.height gives the z of that egg.
    const FloorGlob floor = choose_floor_glob(mod_data.map_items(1), sources);
    std::vector<MapItem> made;
    if (floor.glob != 0) {
        for (std::int32_t j = 0; j < floor_side; ++j)
            for (std::int32_t i = 0; i < floor_side; ++i) {
                // Row j and column i give one egg. For example, i = 2 and j = 1 place a glob egg
                // at (9727, 9215) with z 0.
                made.push_back(new_map_item(glob_egg_shape, floor_origin + chunk * i, floor_origin + chunk * j, 0));
                made.back().quality = floor.glob;
            }
    }
    made.push_back(new_map_item(teleport_egg_shape, start_egg_xy, start_egg_xy, floor.height));
    // Frame 1 makes the teleport egg an arrival, as the properties panel reads frames, and its
    // quality byte is the arrival id.
    made.back().frame = arrival_frame;
    made.back().quality = mission_start_egg;
    // The items are stored in slot n before the map is opened. The arrival cache is cleared so
    // that the new map's arrival egg is looked up afresh.
    mod_data.set_map(n, made);
    clear_arrival_cache();
    open_map(n);
    set_status(std::string(in_language(text::new_map_number)) + std::to_string(n) +
               std::string(in_language(text::new_map_glob)) + std::to_string(floor.glob) +
               std::string(in_language(text::new_map_end)));
}

}  // namespace halvrost::editor
