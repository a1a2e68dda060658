/*
 * Builds the type-flag and map-item records the generator tests feed to GameData: a footprint with
 * flags and family, a solid 16 x 16 floor tile, or a placed shape with a quality.
 */
#include "gen_fixtures.h"

namespace halvrost::editor::gen::testing {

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
