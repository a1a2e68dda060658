/*
 * Builds the item records of collision map 6 from the collision_map constants. Each box gets its
 * own z, and every record carries map number 6.
 */
#include "sample-data/collision_map_data.h"

#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

std::vector<MapItemRecord> collision_map_records() {
    using namespace collision_map;
    // Flags default to 0. Only the flipped wall passes 0x0020, which turns its 16 x 64 footprint
    // into 64 x 16.
    const auto box = [](std::int32_t x, std::int32_t y, std::uint8_t z, std::uint16_t shape,
                        std::uint16_t flags = 0) {
        return MapItemRecord{.x = static_cast<std::uint16_t>(x),
                             .y = static_cast<std::uint16_t>(y),
                             .z = z,
                             .shape = shape,
                             .flags = flags,
                             .map = number};
    };
    std::vector<MapItemRecord> records = {
        box(ledge8_x, ledge8_y, 0, collision_shape::ledge),
        box(ledge9_x, ledge9_y, 1, collision_shape::ledge),
        box(ledge10_x, ledge10_y, 2, collision_shape::ledge),
        box(wall_x, wall_y, 0, collision_shape::wall),
        box(flipped_wall_x, flipped_wall_y, 0, collision_shape::wall, 0x0020),
        box(stack_x, stack_y, 0, collision_shape::crate),
        box(stack_x, stack_y, 16, collision_shape::crate),
        box(stack_x, stack_y, 32, collision_shape::crate),
    };
    // A 3 x 3 grid of 64-unit ledges with the middle cell skipped. Its 8 ledges, each 8 high, ring
    // the empty cell at pit_x, pit_y, which forms the pit.
    for (int row = -1; row <= 1; ++row)
        for (int column = -1; column <= 1; ++column)
            if (row != 0 || column != 0)
                records.push_back(box(pit_x + 64 * column, pit_y + 64 * row, 0, collision_shape::ledge));
    return records;
}

}  // namespace halvrost::sample
