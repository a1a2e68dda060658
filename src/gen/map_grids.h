#pragma once
// Cell grids of a list of map items at one height: where there is floor, where a passage shape
// stands and where one can walk. Cells are 16 x 16 units and keep their map coordinates: cell
// (column c, row r) covers x from 16 c and y from 16 r. Only top-level items count; an item covers
// the cells from its far corner back over its footprint (at least one cell each way), cut at
// column and row 0.
//
// The grid holds only the cells that the items can cover, with one empty cell all round: every
// cell outside it is as empty as one inside that no item covers. A map's items lie in a world of
// 32768 x 32768 units, so a map's grid spans at most 2048 cells each way; items spread wider fail
// with MapTooWide, before any grid is made.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/type_flags.h"
#include "gen/map_item.h"

namespace halvrost::editor::gen {

struct GameData;

inline constexpr std::int32_t cell_size = 16;
inline constexpr std::int32_t widest_map_cells = 2048;  // the world's 32768 units

// Items spread over more than the world's width: "map items spread over more than 32768 units: "
// and the item farthest out, which lies past the game's grid, so that the user can find it: its
// class (when the data names one), shape and place: "... units: TELEPORT (shape 3) at x 40000,
// y 1000, z 0 lies past the game's grid (32767 at most)". For a map of the archive the text begins
// "map N: its items spread" instead.
class MapTooWide : public std::runtime_error {
public:
    // `map` 0 for items that are no map of the archive (a generated level).
    MapTooWide(std::int32_t map, const std::string& farthest_item);
};

struct MapGrids {
    std::int32_t first_column = 0;  // map coordinates of the grid's first cell
    std::int32_t first_row = 0;
    std::int32_t width = 0;                // cells along x from first_column
    std::int32_t height = 0;               // cells along y from first_row
    std::vector<std::uint8_t> walkable{};  // floor, not blocked, no passage
    std::vector<std::uint8_t> passages{};  // a passage shape within 8 units of the height
    std::vector<std::uint8_t> floor{};     // a floor top within 9 units of the height

    // To no cells, keeping the grids' memory for the next fill.
    void clear();
    std::int32_t end_column() const { return first_column + width; }
    std::int32_t end_row() const { return first_row + height; }
    bool contains(std::int32_t column, std::int32_t row) const {
        return column >= first_column && row >= first_row && column < end_column() && row < end_row();
    }
    // The element of a cell that `contains` holds.
    std::size_t index(std::int32_t column, std::int32_t row) const {
        return static_cast<std::size_t>(column - first_column) +
               static_cast<std::size_t>(width) * static_cast<std::size_t>(row - first_row);
    }
    std::int32_t column_of(std::size_t index) const {
        return first_column + static_cast<std::int32_t>(index % static_cast<std::size_t>(width));
    }
    std::int32_t row_of(std::size_t index) const {
        return first_row + static_cast<std::int32_t>(index / static_cast<std::size_t>(width));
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
// below z0 + 80 and whose top is above z0 + 9. Throws MapTooWide as above, naming no map.
MapGrids map_grids(const std::vector<MapItem>& items, const GameData& data, std::int32_t z0);
// The same into `grids`, whose memory serves again: a caller that makes grid after grid spares an
// allocation and a first touch of every page per grid. The items are map `map`'s (0 for none),
// which MapTooWide names; on MapTooWide `grids` holds no cells.
void fill_map_grids(const std::vector<MapItem>& items, const GameData& data, std::int32_t map, std::int32_t z0,
                    MapGrids& grids);

}  // namespace halvrost::editor::gen
