#pragma once
// Masks of cells grown or shrunk by squares: what lies within some cells of a piece's floor or room
// cells, and where squares of them are whole. Each works by a running window along the rows and
// then down the columns, so a cell costs the same whatever the radius.

#include <cstdint>
#include <vector>

namespace halvrost::editor::gen {

// The `width` x `height` mask (row by row, nonzero where set) grown by `radius` cells all round, as
// a (width + 2 radius) x (height + 2 radius) mask of 0 and 1: its cell (c + radius, r + radius) is
// set when the square of that radius round the mask's cell (c, r) holds a set cell.
std::vector<std::uint8_t> grown_by(const std::vector<std::uint8_t>& mask, std::int32_t width, std::int32_t height,
                                   std::int32_t radius);

// The squares of `radius` wholly inside the mask that are all set, as a (width - 2 radius) x
// (height - 2 radius) mask of 0 and 1: its cell (c, r) stands for the square round the mask's cell
// (c + radius, r + radius). The mask is at least 2 radius + 1 cells each way.
std::vector<std::uint8_t> whole_squares(const std::vector<std::uint8_t>& mask, std::int32_t width, std::int32_t height,
                                        std::int32_t radius);

}  // namespace halvrost::editor::gen
