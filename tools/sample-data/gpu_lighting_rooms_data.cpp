/*
 * Builds the two lighting test rooms on RoomRecords: each starts with put_floor, adds its items,
 * and returns the accumulated records.
 */
#include "sample-data/gpu_lighting_rooms_data.h"

#include "sample-data/lighting_data.h"

namespace halvrost::sample {

std::vector<MapItemRecord> crowded_tile_records() {
    RoomRecords room{.map = crowded_tile_map};
    room.put_floor();
    // 6 x 6 pebbles 4 units apart: each shows at least its top row.
    for (std::uint16_t j = 0; j < 6; ++j)
        for (std::uint16_t i = 0; i < 6; ++i)
            room.put(static_cast<std::uint16_t>(128 + 4 * i), static_cast<std::uint16_t>(128 + 4 * j), 1,
                     lighting_shape::pebble, 0);
    return room.records;
}

std::vector<MapItemRecord> atlas_overflow_records() {
    RoomRecords room{.map = atlas_overflow_map};
    room.put_floor();
    // Frame 0 and frame 1 of the banner, 32 units apart on both axes.
    room.put(128, 128, 1, lighting_shape::banner, 0);
    room.put(160, 160, 1, lighting_shape::banner, 1);
    return room.records;
}

}  // namespace halvrost::sample
