#pragma once
// The working grids of room extraction at one height, shared by the stage that finds the regions
// and their openings and the stage that fills in each piece's items and counts.

#include <cstdint>
#include <vector>

#include "gen/map_grids.h"
#include "gen/map_item.h"

namespace halvrost::editor::gen {

struct GameData;
struct RoomPiece;

struct RoomRegions {
    std::int32_t z0 = 0;
    std::vector<MapItem> items{};  // the map with its globs expanded
    MapGrids grids{};
    std::vector<std::uint8_t> floor_tiles{};  // cells under a floor piece near the height
    std::vector<std::uint8_t> walls{};        // cells under a wall piece or passage shape that blocks
    std::vector<std::int32_t> labels{};       // region number per cell, 0 for none

    std::int32_t label(std::int32_t column, std::int32_t row) const {
        return grids.contains(column, row) ? labels[grids.index(column, row)] : 0;
    }
};

// The grids and the grown regions of the items at height z0.
RoomRegions find_regions(std::vector<MapItem> items, const GameData& data, std::int32_t z0);

// Fills the piece's items, counts, squared floor, wall openings and links; the piece holds its
// map, height, bounds, cells and edge openings already.
void complete_piece(RoomPiece& piece, std::int32_t label, const RoomRegions& regions, const GameData& data);

}  // namespace halvrost::editor::gen
