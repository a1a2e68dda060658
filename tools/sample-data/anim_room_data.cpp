/*
 * Builds the item records of the animation room, map 7. The fixed features come first, then a row
 * of six walls, then a grid of floor slabs. Every item takes its position, height and shape from
 * the anim_room constants.
 */
#include "sample-data/anim_room_data.h"

#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

std::vector<MapItemRecord> anim_room_records() {
    using namespace anim_room;
    // The casts narrow the coordinates to the record's 16-bit x and y and its 8-bit z. Every
    // record gets the room's map number.
    const auto fixed = [](std::int32_t x, std::int32_t y, std::int32_t z, std::uint16_t shape) {
        return MapItemRecord{.x = static_cast<std::uint16_t>(x),
                             .y = static_cast<std::uint16_t>(y),
                             .z = static_cast<std::uint8_t>(z),
                             .shape = shape,
                             .map = number};
    };
    std::vector<MapItemRecord> records = {
        fixed(wall_x, wall_y, 0, collision_shape::wall),
        fixed(ledge_x, ledge_y, ledge_z, collision_shape::ledge),
        fixed(step8_x, step8_y, 0, collision_shape::ledge),
        fixed(step9_x, step9_y, 1, collision_shape::ledge),
        fixed(gap_x, gap_y, 0, collision_shape::wall),
        fixed(gap_x, gap_y + 104, 0, collision_shape::wall),
        fixed(roll_crate_x, roll_y, 0, collision_shape::crate),
    };
    // Walls are placed 64 apart from boxed_y - 128. The first reaches down to boxed_y - 191 and
    // the sixth ends at boxed_y + 192.
    for (std::int32_t k = 0; k < 6; ++k) records.push_back(fixed(row_x, row_first_y + 64 * k, 0, collision_shape::wall));
    // Walks seek support, so the room has a floor.
    for (std::int32_t x = floor_low + slab - 1; x < floor_high + slab; x += slab)
        for (std::int32_t y = floor_low + slab - 1; y < floor_high + slab; y += slab)
            records.push_back(fixed(x, y, 0, collision_shape::floor_slab));
    return records;
}

}  // namespace halvrost::sample
