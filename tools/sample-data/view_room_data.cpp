/*
 * Lists the item records of the view room: a floor grid, two rows of walls and single items, each
 * set up for one drawing case. Most records are built through `at`, which defaults height, flags
 * and frame to 0.
 */
#include "sample-data/view_room_data.h"

#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint16_t crate = collision_shape::crate;
constexpr std::uint16_t wall = collision_shape::wall;
constexpr std::uint16_t chest = 4;          // container, translucent
constexpr std::uint16_t clip = 12;          // goes in the chest
constexpr std::uint16_t breakable = 1;
constexpr std::uint16_t never_drawn = 7;    // ShapeInfo flag 0x10000
constexpr std::uint16_t invisible_flag = 0x0010;
constexpr std::uint16_t flipped_flag = 0x0020;
constexpr std::uint16_t held_flag = 0x0800;

MapItemRecord at(std::uint16_t shape, std::uint16_t x, std::uint16_t y, std::uint8_t z = 0, std::uint16_t flags = 0,
                 std::uint8_t frame = 0) {
    return {.x = x, .y = y, .z = z, .shape = shape, .frame = frame, .flags = flags};
}

}  // namespace

std::vector<MapItemRecord> view_room_records() {
    std::vector<MapItemRecord> records;
    // x and y each take 1088, 1152, 1216 and 1280, which gives 16 floor tiles.
    for (std::uint16_t x = 1088; x <= 1280; x += 64)
        for (std::uint16_t y = 1088; y <= 1280; y += 64) records.push_back(at(render_shape::floor, x, y));
    // Four walls sit at x 1040 and four at y 1040; those at y 1040 are flipped and use frame 1.
    for (std::uint16_t along = 1088; along <= 1280; along += 64) {
        records.push_back(at(wall, 1040, along));
        records.push_back(at(wall, along, 1040, 0, flipped_flag, 1));
    }
    records.push_back(at(crate, 1152, 1152));
    // Same x and y as the crate before it, but at z 16.
    records.push_back(at(crate, 1152, 1152, 16));
    records.push_back(at(crate, 1216, 1120, 0, flipped_flag));
    records.push_back(at(render_shape::pane, 1250, 1200));
    records.push_back(at(chest, 1120, 1240));
    // Built without `at`: only x = 1, the shape and the contained flag are set, so y, z and frame
    // are 0.
    records.push_back({.x = 1, .shape = clip, .flags = map_contained_flag});
    records.push_back(at(breakable, 1200, 1260, 0, invisible_flag));
    records.push_back(at(crate, 1180, 1190, 0, held_flag));
    records.push_back(at(never_drawn, 1100, 1100));
    records.push_back(at(crate, 1260, 1100, 0, 0, 5));
    records.push_back(at(render_shape::wide_frame, 1240, 1270));
    records.push_back(at(render_shape::no_entry, 1270, 1240));
    return records;
}

}  // namespace halvrost::sample
