/*
 * Builds the glass room map's records and the shape records of its panes and frames.
 * glass_room_records lays a floor grid, places the frame, the pane inside it and a free pane, then
 * a ledge and a raised, flipped copy of the free pane as the target, and appends this map's armed
 * arrival records last. add_glass_shape_records overwrites entries of a shapes table that must
 * already reach index 1346, since .at throws otherwise.
 */
#include "sample-data/glass_room_data.h"

#include "sample-data/armed_arrival_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint16_t flipped_flag = 0x0020;
constexpr std::uint8_t ledge_height = 8;
constexpr std::uint16_t ledge_side = 64;

}  // namespace

std::vector<MapItemRecord> glass_room_records() {
    std::vector<MapItemRecord> records;
    // x and y each take 3136, 3200, 3264 and 3328, so the loops lay 4 x 4 = 16 floor tiles.
    for (std::uint16_t x = 3136; x <= 3328; x += 64)
        for (std::uint16_t y = 3136; y <= 3328; y += 64) records.push_back({.x = x, .y = y, .shape = render_shape::floor});
    records.push_back({.x = glass_room::frame_x, .y = glass_room::frame_y, .shape = glass_room::frame_shape});
    records.push_back({.x = glass_room::pane_x, .y = glass_room::pane_y, .shape = glass_room::pane_shape});
    records.push_back({.x = glass_room::free_pane_x, .y = glass_room::free_pane_y, .shape = glass_room::free_pane_shape});
    using glass_room::target_x, glass_room::target_y;
    // The ledge sits at target_y + 32, half of ledge_side further along y than the target pane.
    records.push_back({.x = target_x, .y = target_y + ledge_side / 2, .shape = collision_shape::ledge});
    // z = ledge_height puts the pane's base at 8, and flag 0x20 turns it along x.
    records.push_back({.x = target_x, .y = target_y, .z = ledge_height, .shape = glass_room::free_pane_shape,
                       .flags = flipped_flag});
    const std::vector<MapItemRecord> arrival =
        armed_arrival_records(glass_room::arrival_x, glass_room::arrival_y, 0, glass_room_map);
    records.insert(records.end(), arrival.begin(), arrival.end());
    return records;
}

void add_glass_shape_records(std::vector<ShapeRecord>& shapes) {
    // 16 x 64 wide and 40 high: its picture is 40 x 60.
    const ShapeRecord pane{.footprint_x = 1, .footprint_y = 4, .footprint_z = 5};
    const ShapeRecord frame{.flags = 0x2 | 0x1, .footprint_x = 1, .footprint_y = 4, .footprint_z = 6};
    shapes.at(glass_room::pane_shape) = pane;
    shapes.at(glass_room::free_pane_shape) = pane;
    // Set after the copy, so only shape 841 carries flag 0x2; shape 634 keeps no flags.
    shapes.at(glass_room::free_pane_shape).flags = 0x2;
    // All four frame shapes get the same footprint and both flags 0x2 and 0x1.
    for (const std::uint16_t shape : {635, 755, 1345, 1346}) shapes.at(shape) = frame;
}

}  // namespace halvrost::sample
