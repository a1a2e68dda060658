/*
 * Builds the GameData that CellMap draws into: 80 shape entries with their sizes, class names for
 * the furniture shapes, code flags for the alarm and switch shapes, and two maps, of which only
 * map 1 receives items. floor and posts fill an inclusive rectangle of cells one item per cell,
 * and item places a single shape with its far corner at the far corner of the given cell.
 */
#include "room_fixtures.h"

#include "gen_fixtures.h"

namespace halvrost::editor::gen::testing {

CellMap::CellMap() {
    using namespace room_shape;
    // 80 entries leave room for every shape number in room_shape, the largest being the passage
    // shape 70.
    constexpr std::size_t shapes = 80;
    data_.type_flags.resize(shapes);
    data_.class_names.resize(shapes);
    data_.has_code.assign(shapes, false);
    data_.type_flags[cell_tile] = shape_info(1, 1, 0);
    data_.type_flags[quarter] = shape_info(8, 8, 0);
    data_.type_flags[passage] = shape_info(1, 6, 12);
    data_.type_flags[floor_piece] = floor_info();
    data_.type_flags[post] = shape_info(1, 1, 12);
    data_.type_flags[wall_x16] = shape_info(16, 1, 12);
    data_.type_flags[desk] = shape_info(3, 2, 4);
    data_.type_flags[picture] = shape_info(1, 2, 4);
    data_.type_flags[alarm] = shape_info(1, 1, 2);
    data_.type_flags[switch_box] = shape_info(1, 1, 2);
    data_.type_flags[crate] = shape_info(2, 2, 4);
    data_.class_names[desk] = "DESK";
    data_.class_names[picture] = "PICTURE";
    data_.class_names[alarm] = "ALARMBOX2";
    data_.class_names[switch_box] = "SWITCH";
    data_.class_names[crate] = "CRATE";
    data_.has_code[alarm] = data_.has_code[switch_box] = true;
    // Two maps make index 1 valid for the drawing, and map 0 stays empty.
    data_.maps.resize(2);
}

CellMap& CellMap::floor(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1) {
    // The bounds are inclusive; when c0 > c1 or r0 > r1 nothing is added.
    for (std::int32_t r = r0; r <= r1; ++r)
        for (std::int32_t c = c0; c <= c1; ++c) item(room_shape::cell_tile, c, r);
    return *this;
}

CellMap& CellMap::posts(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1) {
    for (std::int32_t r = r0; r <= r1; ++r)
        for (std::int32_t c = c0; c <= c1; ++c) item(room_shape::post, c, r);
    return *this;
}

CellMap& CellMap::item(std::uint16_t shape, std::int32_t c, std::int32_t r, std::int32_t z, std::uint16_t quality) {
    // The item lands at the cell's far corner; for example, cell (33, 20) gives x 543 and y 335.
    data_.maps[1].push_back(map_item(shape, c * 16 + 15, r * 16 + 15, z, quality));
    return *this;
}

}  // namespace halvrost::editor::gen::testing
