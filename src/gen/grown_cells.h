#pragma once
// A mask of cells grown by one cell all round: what lies within one cell of a piece's floor or
// room cells.

#include <cstdint>
#include <vector>

namespace halvrost::editor::gen {

// The `width` x `height` mask (row by row, nonzero where set) grown by one cell all round, as a
// (width + 2) x (height + 2) mask of 0 and 1: its cell (c + 1, r + 1) is set when the 3 x 3 square
// round the mask's cell (c, r) holds a set cell.
std::vector<std::uint8_t> grown_by_one(const std::vector<std::uint8_t>& mask, std::int32_t width, std::int32_t height);

}  // namespace halvrost::editor::gen
