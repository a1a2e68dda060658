#include "gen/piece_runs.h"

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
            runs.push_back({first + shift, r + shift, k - first});
        }
    }
    return runs;
}

}  // namespace

CellRuns floor_runs(const RoomPiece& piece) { return runs_of(piece.floor, piece.width, piece.height, 0); }

// Grown along each row first, then down each column over the grown rows: six marks per floor cell
// instead of nine.
CellRuns grown_floor_runs(const RoomPiece& piece) {
    const std::size_t w = static_cast<std::size_t>(piece.width) + 2, h = static_cast<std::size_t>(piece.height) + 2;
    std::vector<std::uint8_t> across(w * static_cast<std::size_t>(piece.height), 0);
    for (std::size_t r = 0; r < static_cast<std::size_t>(piece.height); ++r) {
        const std::uint8_t* floor = piece.floor.data() + static_cast<std::size_t>(piece.width) * r;
        std::uint8_t* row = across.data() + w * r;
        for (std::size_t k = 0; k < static_cast<std::size_t>(piece.width); ++k)
            if (floor[k]) row[k] = row[k + 1] = row[k + 2] = 1;
    }
    std::vector<std::uint8_t> grown(w * h, 0);
    for (std::size_t i = 0; i < across.size(); ++i)
        if (across[i]) grown[i] = grown[i + w] = grown[i + 2 * w] = 1;
    return runs_of(grown, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), -1);
}

const CellRuns& PieceRuns::floor(std::size_t piece) {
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
