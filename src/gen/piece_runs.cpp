/*
 * Turns a piece's row-major floor mask into horizontal runs and keeps the runs of each piece once
 * they are first asked for.
 */
#include "gen/piece_runs.h"

#include "gen/grown_cells.h"

namespace halvrost::editor::gen {

namespace {

// The runs of nonzero cells of a `width` x `height` mask, row by row, each offset by `shift`.
CellRuns runs_of(const std::vector<std::uint8_t>& mask, std::int32_t width, std::int32_t height, std::int32_t shift) {
    CellRuns runs;
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* row = mask.data() + static_cast<std::size_t>(width) * r;
        for (std::int32_t k = 0; k < width;) {
            if (!row[k]) {
                ++k;
                continue;
            }
            const std::int32_t first = k;
            while (k < width && row[k]) ++k;
            // The shift maps the grown mask, which has one extra column and row on each side, back
            // to the piece's own frame, so its first column is -1.
            runs.push_back({first + shift, r + shift, k - first});
        }
    }
    return runs;
}

}  // namespace

CellRuns floor_runs(const RoomPiece& piece) { return runs_of(piece.floor, piece.width, piece.height, 0); }

CellRuns grown_floor_runs(const RoomPiece& piece) {
    return runs_of(grown_by(piece.floor, piece.width, piece.height, 1), piece.width + 2, piece.height + 2, -1);
}

const CellRuns& PieceRuns::floor(std::size_t piece) {
    // The piece index must be below pieces().size(); the cache vectors are sized once in the
    // constructor and never resized, so the references they return stay valid.
    std::optional<CellRuns>& runs = floor_[piece];
    if (!runs) runs = floor_runs((*pieces_)[piece]);
    return *runs;
}

const CellRuns& PieceRuns::grown(std::size_t piece) {
    std::optional<CellRuns>& runs = grown_[piece];
    if (!runs) runs = grown_floor_runs((*pieces_)[piece]);
    return *runs;
}

}  // namespace halvrost::editor::gen
