/*
 * Lays out map 22's records in the order that marks_room_data.h describes: 16 floor tiles, 4
 * walls, the crates and the items that take no marks, the four target walls, then the armed
 * arrival's records. The counts in marks_room (floor_tiles, walls, target_walls, arrival_items)
 * describe this order, so any change to the pushes must keep those counts in step.
 */
#include "sample-data/marks_room_data.h"

#include "sample-data/armed_arrival_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint16_t never_drawn_npc_lit = 7;  // ShapeInfo flags 0x10000 and 0x200000
constexpr std::uint16_t invisible_flag = 0x0010;
constexpr std::uint16_t flipped_flag = 0x0020;
constexpr std::uint8_t wall_height = 32;
constexpr std::uint16_t turned_wall_length = 64;

MapItemRecord at(std::uint16_t shape, std::uint16_t x, std::uint16_t y, std::uint16_t flags = 0, std::uint8_t z = 0) {
    return {.x = x, .y = y, .z = z, .shape = shape, .flags = flags};
}

}  // namespace

std::vector<MapItemRecord> marks_room_records() {
    std::vector<MapItemRecord> records;
    // x and y each run 2112, 2176, 2240 and 2304, four values apiece, which gives the 16 floor
    // tiles.
    for (std::uint16_t x = 2112; x <= 2304; x += 64)
        for (std::uint16_t y = 2112; y <= 2304; y += 64) records.push_back(at(render_shape::floor, x, y));
    for (std::uint16_t y = 2112; y <= 2304; y += 64) records.push_back(at(collision_shape::wall, 2064, y));
    records.push_back(at(collision_shape::crate, marks_room::crate_x, marks_room::crate_y));
    records.push_back(at(collision_shape::crate, 2150, 2150));
    records.push_back(at(no_marks_shape, 2250, 2150));
    records.push_back(at(never_drawn_npc_lit, 2150, 2250));
    records.push_back(at(render_shape::pane, 2280, 2280));
    records.push_back(at(collision_shape::crate, 2280, 2120, invisible_flag));
    // z takes 0 and 32, one wall height apart, and x takes 2176 and 2240, one wall length apart,
    // which gives the four flipped target walls.
    for (const std::uint8_t z : {std::uint8_t{0}, wall_height})
        for (std::uint16_t x = marks_room::target_x - turned_wall_length; x <= marks_room::target_x; x += turned_wall_length)
            records.push_back(at(collision_shape::wall, x, marks_room::target_y, flipped_flag, z));
    const std::vector<MapItemRecord> arrival =
        armed_arrival_records(marks_room::arrival_x, marks_room::arrival_y, 0, marks_room_map);
    records.insert(records.end(), arrival.begin(), arrival.end());
    return records;
}

}  // namespace halvrost::sample
