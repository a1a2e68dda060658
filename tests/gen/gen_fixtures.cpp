#include "gen_fixtures.h"

#include "gen/glob_items.h"
#include "gen/map_items.h"
#include "sample-data/generator_kit_data.h"

namespace halvrost::editor::gen::testing {

GameData kit_game_data() {
    GameData data;
    data.type_flags = parse_typeflags(sample::typeflag_file(sample::kit_shape_records()));
    for (const auto& glob : sample::kit_globs()) data.globs.push_back(parse_glob_items(sample::glob_entry(glob)));
    for (const auto& map : sample::kit_maps()) data.maps.push_back(parse_map_items(sample::map_entry(map)));
    for (const auto& cls : sample::kit_classes()) {
        data.has_code.push_back(cls.code);
        data.class_names.push_back(cls.name);
    }
    return data;
}

ShapeInfo shape_info(std::uint8_t x, std::uint8_t y, std::uint8_t z, std::uint32_t flags, std::uint8_t shape_family) {
    ShapeInfo info;
    info.footprint_x = x;
    info.footprint_y = y;
    info.footprint_z = z;
    info.flags = flags;
    info.family = shape_family;
    return info;
}

ShapeInfo floor_info() { return shape_info(16, 16, 0, shape_flag::solid | shape_flag::floor_tile); }

MapItem map_item(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z, std::uint16_t quality) {
    MapItem item;
    item.shape = shape;
    item.x = x;
    item.y = y;
    item.z = z;
    item.quality = quality;
    return item;
}

}  // namespace halvrost::editor::gen::testing
