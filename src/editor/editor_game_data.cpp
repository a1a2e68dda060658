// EditorApp::load_game_data and the level queries bound to the editor's tables.
#include "editor/editor_app.h"
#include "editor/item_names.h"
#include "gamedata/data_files.h"
#include "gen/flex_entries.h"
#include "world/world.h"

namespace halvrost::editor {

void EditorApp::load_game_data() {
    // The order of these loads matters. shape_cache reads from shapes, and the lines below depend
    // on usecode_classes. level_info, used by the two learn calls, reads type_flags and
    // usecode_classes, so both must already be loaded.
    shapes = std::make_unique<FlexArchive>(open_flex_archive(mod_data.source_file("STATIC/SHAPES.FLX")));
    shape_cache = std::make_unique<ShapeCache>(*shapes, shape_header_form::world);
    type_flags = read_typeflags(mod_data.source_file("STATIC/TYPEFLAG.DAT"));
    palette = read_palette(mod_data.source_file("STATIC/GAMEPAL.PAL"));
    xform_palette = read_xformpal(mod_data.source_file("STATIC/XFORMPAL.DAT"));
    usecode_classes = std::make_unique<UsecodeClasses>(open_flex_archive(mod_data.source_file("USECODE/EUSECODE.FLX")));
    npc_types = dtable::read_npc_types(mod_data.source_file("STATIC/DTABLE.FLX"));
    // The learned tables describe the game's own maps, never the mod's.
    const gen::FlexEntries shipped = gen::read_flex_entries(data_folder / "STATIC/FIXED.DAT");
    // busiest_map_records is kept for run_checks, which passes it to the level rules.
    busiest_map_records = max_map_records(shipped);
    trigger_class = find_trigger_class(*usecode_classes);
    // class_bits depends on trigger_class, which is found just above.
    class_bits = trigger_class_bits(*usecode_classes, trigger_class);
    const auto shipped_maps = parse_shipped_maps(shipped);
    aiming_shapes = learn_aiming_shapes(shipped_maps, level_info(), class_bits);
    link_settings = learn_link_settings(shipped_maps, level_info(), class_bits);
}

LevelInfo EditorApp::level_info() const {
    LevelInfo info;
    info.family = [this](std::uint16_t shape) -> std::uint8_t {
        // A shape number past the end of the type table gets family 0 instead of reading out of
        // range.
        return shape < type_flags.size() ? type_flags[shape].family : 0;
    };
    // Before usecode_classes is loaded, every class reports no script.
    info.has_script = [this](std::uint16_t cls) { return usecode_classes && usecode_classes->has_class(cls); };
    return info;
}

std::string EditorApp::class_name(std::uint16_t cls) const {
    // An unknown class, or one queried before usecode is loaded, gives an empty name.
    return usecode_classes && usecode_classes->has_class(cls) ? usecode_classes->class_name(cls) : std::string();
}

std::string EditorApp::summary(const MapItem& item) const {
    const std::uint8_t family = family_of(item.shape);
    return item_summary(item, family, class_name(item.usecode_class(family)));
}

void EditorApp::run_checks() {
    LevelInfo info = level_info();
    info.map = map_number;
    info.glob_item_count = [this](std::uint16_t glob) -> std::uint64_t { return glob_items(glob).size(); };
    // The open map always exists, even before it is stored. Any other map needs a positive number
    // and an entry in mod_data.
    info.map_exists = [this](std::int32_t map) { return map == map_number || (map > 0 && mod_data.has_map(map)); };
    info.arrivals = [this](std::int32_t map) { return arrivals(map); };
    info.busiest_records = busiest_map_records;
    problems = level_check_rules(items, info);
}

ArrivalCounts EditorApp::arrivals(std::int32_t map) {
    // The open map is counted from the live items every time, because edits change it. Other maps
    // go through the cache, which clear_arrival_cache empties.
    if (map == map_number) return arrival_eggs(items, level_info());
    auto found = arrivals_cache.find(map);
    if (found == arrivals_cache.end()) {
        ArrivalCounts counts;
        // A map that is missing or not positive is cached as empty counts, so it is not looked up
        // again.
        if (map > 0 && mod_data.has_map(map)) counts = arrival_eggs(mod_data.map_items(map), level_info());
        found = arrivals_cache.emplace(map, std::move(counts)).first;
    }
    return found->second;
}

}  // namespace halvrost::editor
