/*
 * Builds two test biomes through one helper that fills every wall slot from a running shape
 * number, so biome 0 takes its walls from shape 1500 on and biome 1 from 1510 on. Both biomes use
 * maps 3 and 7 and a count of 20.
 */
#include "support/biome_catalogue.h"

#include <algorithm>

namespace halvrost::editor::gen::testing {

namespace {

// Wall shapes first, first + 1, ... by orientation and size; far sides in frame 1.
Biome biome(std::vector<Piece> floors, std::uint16_t first_wall, std::vector<int> missing_along_x) {
    Biome b;
    b.floors = std::move(floors);
    // floors must not be empty, since front() on an empty vector is undefined.
    b.floor = b.floors.front();
    for (int o = 0; o < wall_orientations; ++o)
        for (int s = 0; s < wall_sizes; ++s) {
            const auto shape = static_cast<std::uint16_t>(first_wall + o * wall_sizes + s);
            const bool missing =
                o == 0 && std::find(missing_along_x.begin(), missing_along_x.end(), s) != missing_along_x.end();
            b.walls[o][s] = missing ? Piece{} : Piece{shape, 0};
            b.far_walls[o][s] = missing ? Piece{} : Piece{shape, 1};
        }
    b.maps = {3, 7};
    b.count = 20;
    return b;
}

}  // namespace

std::vector<Biome> biome_catalogue() {
    return {biome({{204, 0}}, 1500, {}), biome({{20, 0}, {20, 1}, {20, 2}, {20, 3}}, 1510, {1, 3})};
}

}  // namespace halvrost::editor::gen::testing
