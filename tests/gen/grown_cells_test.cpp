/*
 * Checks grown_by and whole_squares, which grow or shrink a row-major 0/1 mask by a square of side
 * 2·radius+1, against a brute-force count over every square. Four drawn masks, including a single
 * cell, a nearly full block and scattered cells, are tried at radii 1 to 3.
 */
#include "gen/grown_cells.h"

#include <string>

#include <gtest/gtest.h>

namespace halvrost::editor::gen {
namespace {

// A row-major mask; set treats cells outside it as clear, which is what lets a grown result reach
// past the edges.
struct Mask {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> cells;

    bool set(std::int32_t c, std::int32_t r) const {
        return c >= 0 && r >= 0 && c < width && r < height && cells[c + static_cast<std::size_t>(width) * r];
    }
};

// Drawn row by row, '#' for a set cell.
Mask drawn(const std::vector<std::string>& rows) {
    // Width comes from the first row, so rows must be non-empty and of equal length.
    Mask mask{static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()), {}};
    for (const std::string& row : rows)
        for (const char cell : row) mask.cells.push_back(cell == '#' ? 1 : 0);
    return mask;
}

// Cell by cell over each square, as the running windows must agree with.
std::vector<std::uint8_t> square_by_square(const Mask& mask, std::int32_t radius, bool grow) {
    // Growing adds radius cells on each side and shrinking removes them: an 8 by 7 mask at radius
    // 2 gives 12 by 11 grown and 4 by 3 shrunk.
    const std::int32_t shift = grow ? radius : -radius;
    const std::int32_t w = mask.width + 2 * shift, h = mask.height + 2 * shift;
    std::vector<std::uint8_t> out;
    for (std::int32_t r = 0; r < h; ++r)
        for (std::int32_t c = 0; c < w; ++c) {
            std::int32_t count = 0;
            for (std::int32_t dr = -radius; dr <= radius; ++dr)
                for (std::int32_t dc = -radius; dc <= radius; ++dc) count += mask.set(c - shift + dc, r - shift + dr);
            // Growing keeps a cell if any cell of its square is set; shrinking keeps it only if
            // all are, 9 of 9 at radius 1.
            out.push_back(grow ? count > 0 : count == (2 * radius + 1) * (2 * radius + 1));
        }
    return out;
}

TEST(GrownCells, GrowingAndWholeSquaresMatchSquareBySquare) {
    const std::vector<std::vector<std::string>> masks = {
        {"#"},
        {"#.......", "........", "..###...", "..####..", "..####..", ".....#.#", "........"},
        {"########", "########", "###.####", "########", "########", "########", "########"},
        {"..#.....#..", "...........", "#..........", ".........#.", "...#......."},
    };
    for (std::size_t m = 0; m < masks.size(); ++m)
        for (const std::int32_t radius : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(m) + " radius " + std::to_string(radius));
            const Mask mask = drawn(masks[m]);
            EXPECT_EQ(grown_by(mask.cells, mask.width, mask.height, radius), square_by_square(mask, radius, true));
            // Shrinking only leaves cells when each side exceeds 2·radius, so the single-cell mask
            // is never checked this way.
            if (mask.width > 2 * radius && mask.height > 2 * radius) {
                EXPECT_EQ(whole_squares(mask.cells, mask.width, mask.height, radius),
                          square_by_square(mask, radius, false));
            }
        }
}

}  // namespace
}  // namespace halvrost::editor::gen
