#pragma once
// The walk check of a built level: by flood fill over its floor grid at height 0, can the player
// walk from the start to every room, the exit, every key, gun panel and steam valve, and is no
// locked room reachable round its locked door? The walker is 4 x 4 cells: it stands on cell
// (column c, row r) when r >= 1, c >= 1 and none of rows r - 1 to r + 2 and columns c - 1 to c + 2
// is blocked (neither walkable nor a passage, or closed by a door; cells off the grid are blocked).
//
// Problem texts: "no room", "the start stands on no open floor", "room N cannot be walked to",
// "the exit cannot be walked to", "the key of room N cannot be walked to", "the gun panel of room N
// cannot be walked to", "the steam valve of room N cannot be walked to", "room N can be walked to
// round its card door".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gen/map_grids.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

struct GameData;

struct Cell {
    std::int32_t column = 0;
    std::int32_t row = 0;
    bool operator==(const Cell&) const = default;
};

// The cell of a world point: ((x - 24) / 16, (y - 24) / 16), truncating toward zero.
Cell point_cell(const Point3& point);

// The point of a room that must be reachable: its target when the target's x is above 0; else,
// beside the first passage to a room with fewer links, a point in the multi-storey layout's
// doorway; else the centre of its floor. z is the room's.
Point3 room_target(const Result& level, std::int32_t room);

// The grids of one check, with the closed-door and reach grids beside them.
class WalkGrid {
public:
    explicit WalkGrid(MapGrids grids);

    bool stands(Cell cell) const;
    // The point's own cell when the walker stands on it, else the first standable cell of the
    // squares of radius 1 to 3 around it (rows outer, both ascending).
    std::optional<Cell> find_start_cell(const Point3& start) const;
    // Clears the reach grid and marks every cell reached from `start`, neighbours tried up, right,
    // down, left; breadth first.
    void flood_fill(Cell start);
    // Whether a reached cell lies within the square of radius 3 around the point's cell.
    bool reached_near(const Point3& point) const;
    // Opens the cells closed before, then closes the cells of a footprint (in cells) ending at
    // the point's cell; cells off the grid are ignored.
    void close_only(const Point3& corner, std::int32_t footprint_x, std::int32_t footprint_y);

private:
    bool blocked(std::size_t index) const;
    void set_closed(const CellSpan& cells, std::uint8_t value);
    // Works out again whether the walker stands on the cells whose feet meet `cells`.
    void update_standable(const CellSpan& cells);

    MapGrids grids_;
    std::vector<std::uint8_t> closed_;
    CellSpan closed_cells_{0, -1, 0, -1};  // the cells close_only closed; none at first
    std::vector<std::uint8_t> reached_;
    std::vector<std::uint8_t> standable_;
    std::vector<std::uint8_t> row_free_;  // update_standable's scratch
    std::vector<std::uint32_t> queue_;    // flood_fill's scratch: cell elements
};

// Empty when the level passes, else the first problem. `choice`, when given, is set to the room
// to avoid by the problems that name one (every one but the first three and the exit's).
std::string check_walkable(const Result& level, const GameData& data, std::int32_t* choice = nullptr);

}  // namespace halvrost::editor::gen
