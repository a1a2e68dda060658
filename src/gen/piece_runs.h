#pragma once
// Room pieces as room assignment marks and tests them on its occupancy grid: rows of floor cells,
// as (column, row) offsets from a piece's corner cell and a length, so that whole rows are set and
// tested at once instead of cell by cell.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gen/room_piece.h"

namespace halvrost::editor::gen {

struct CellRun {
    std::int32_t column = 0, row = 0, count = 0;
    bool operator==(const CellRun&) const = default;
};
using CellRuns = std::vector<CellRun>;

// The runs of the piece's squared floor, row by row.
CellRuns floor_runs(const RoomPiece& piece);
// The runs of the floor grown by one cell all round (offsets from -1): the cells that must be free
// for the piece to keep a cell of space from every placed room.
CellRuns grown_floor_runs(const RoomPiece& piece);

// A list of pieces with the runs of each, worked out when first asked for and kept: a layout
// searches the same pieces attempt after attempt, and most pieces are never tried. The list must
// outlive this and stay unchanged.
class PieceRuns {
public:
    explicit PieceRuns(const std::vector<RoomPiece>& pieces)
        : pieces_(&pieces), floor_(pieces.size()), grown_(pieces.size()) {}

    const std::vector<RoomPiece>& pieces() const { return *pieces_; }
    const CellRuns& floor(std::size_t piece);
    const CellRuns& grown(std::size_t piece);

private:
    const std::vector<RoomPiece>* pieces_;
    std::vector<std::optional<CellRuns>> floor_;
    std::vector<std::optional<CellRuns>> grown_;
};

}  // namespace halvrost::editor::gen
