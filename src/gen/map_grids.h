#pragma once
// Cell grids of a list of map items at one height: where there is floor, where a passage shape
// stands and where one can walk. Cells are 16 x 16 units; cell (column c, row r) is element
// c + width x r. Only top-level items count; an item covers the cells from its far corner back
// over its footprint (at least one cell each way), cut at the grid's edge. Positions are u16 in
// the map format, so a grid read from a map is at most 4097 x 4097 cells.

#include <cstdint>
#include <vector>

#include "gamedata/type_flags.h"
#include "gen/map_item.h"

namespace halvrost::editor::gen {

struct GameData;

inline constexpr std::int32_t cell_size = 16;

struct MapGrids {
    std::int32_t width = 0;   // (largest top-level x) / 16 + 2
    std::int32_t height = 0;  // (largest top-level y) / 16 + 2
    std::vector<std::uint8_t> walkable{};  // floor, not blocked, no passage
    std::vector<std::uint8_t> passages{};  // a passage shape within 8 units of the height
    std::vector<std::uint8_t> floor{};     // a floor top within 9 units of the height

    bool contains(std::int32_t column, std::int32_t row) const {
        return column >= 0 && row >= 0 && column < width && row < height;
    }
    std::size_t index(std::int32_t column, std::int32_t row) const {
        return static_cast<std::size_t>(column) + static_cast<std::size_t>(width) * static_cast<std::size_t>(row);
    }
};

// The cells [c0, c1] x [r0, r1] an item covers: from its far corner back over its footprint, at
// least one cell each way, not cut at any edge.
struct CellSpan {
    std::int32_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
};
CellSpan cells_under(const MapItem& item, const ShapeInfo& info);

// The grids of the items at height z0. Items past the shape count or with a 0 x 0 footprint mark
// nothing. Floor: a solid shape at most 2 steps high whose top is within 9 units of z0, unless its
// class is a black one or has code and begins with "DEATH". Blocking: a solid shape whose base is
// below z0 + 80 and whose top is above z0 + 9.
MapGrids map_grids(const std::vector<MapItem>& items, const GameData& data, std::int32_t z0);

}  // namespace halvrost::editor::gen
