#include "sample-data/new_game_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint16_t destination_egg_shape = 11, floor_slab = 27;
constexpr std::uint8_t destination_frame = 1;
constexpr std::int32_t slab_size = 496;
constexpr std::uint16_t avatar_shape = 1;
constexpr unsigned container_family = 6;

MapItemRecord on_start_map(std::int32_t x, std::int32_t y, std::uint16_t shape) {
    return {.x = static_cast<std::uint16_t>(x), .y = static_cast<std::uint16_t>(y), .shape = shape,
            .map = new_game::start_map};
}

}  // namespace

std::vector<MapItemRecord> new_game_arrival_records() {
    using namespace new_game;
    std::vector<MapItemRecord> records;
    // The egg stands in the middle of the first slab, away from the seams, so the player who arrives
    // there is drawn after that slab and clear of the others.
    for (const std::int32_t dx : {slab_size / 2, slab_size * 3 / 2})
        for (const std::int32_t dy : {slab_size / 2, slab_size * 3 / 2})
            records.push_back(on_start_map(egg_x + dx, egg_y + dy, floor_slab));
    MapItemRecord egg = on_start_map(egg_x, egg_y, destination_egg_shape);
    egg.frame = destination_frame;
    egg.quality = start_egg;
    records.push_back(egg);
    return records;
}

void add_new_game_shapes(std::vector<ShapeRecord>& shapes) {
    // The avatar carries its inventory as contents, like every NPC shape.
    shapes[avatar_shape].family = container_family;
    shapes[new_game::carried_shape] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 1, .weight = 1};
}

}  // namespace halvrost::sample
