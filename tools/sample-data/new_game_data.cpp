#include "sample-data/new_game_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint16_t destination_egg_shape = 11, floor_slab = 27;
constexpr std::uint8_t destination_frame = 1;
constexpr std::int32_t slab_size = 496;
constexpr std::uint16_t avatar_shape = 1;
constexpr unsigned container_family = 6;

}  // namespace

MapItemRecord start_egg_record(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t map) {
    MapItemRecord egg = placed(x, y, z, destination_egg_shape, map);
    egg.frame = destination_frame;
    egg.quality = new_game::start_egg;
    return egg;
}

std::vector<MapItemRecord> new_game_arrival_records() {
    using namespace new_game;
    std::vector<MapItemRecord> records;
    // The egg stands in the middle of the first slab, away from the seams, so the player who arrives
    // there is drawn after that slab and clear of the others.
    for (const std::int32_t dx : {slab_size / 2, slab_size * 3 / 2})
        for (const std::int32_t dy : {slab_size / 2, slab_size * 3 / 2})
            records.push_back(placed(egg_x + dx, egg_y + dy, 0, floor_slab, start_map));
    records.push_back(start_egg_record(egg_x, egg_y, 0, start_map));
    return records;
}

void add_new_game_shapes(std::vector<ShapeRecord>& shapes) {
    // The avatar carries its inventory as contents, like every NPC shape.
    shapes[avatar_shape].family = container_family;
    shapes[new_game::carried_shape] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 1, .weight = 1};
}

}  // namespace halvrost::sample
