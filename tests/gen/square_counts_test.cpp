/*
 * Checks SquareCounts::within, which counts the set cells in an inclusive column and row rectangle
 * of a row-major grid. Parts of the rectangle that fall outside the grid count nothing.
 */
#include "gen/square_counts.h"

#include <gtest/gtest.h>

namespace halvrost::editor::gen {
namespace {

struct WithinCase {
    const char* name;
    std::int32_t c0, c1, r0, r1;
    std::int32_t count;
};

// Rectangles inside, across the edges and wholly outside a 4 x 3 grid.
TEST(SquareCounts, CountsSetCellsWithinRectanglesAndNoneOutsideTheGrid) {
    // Row-major with 4 columns; the grid has 7 set cells in all.
    const std::vector<std::uint8_t> grid = {1, 0, 0, 1,  //
                                            0, 1, 1, 0,  //
                                            1, 1, 0, 1};
    const SquareCounts counts(grid, 4, 3);
    const WithinCase cases[] = {
        {"one cell", 1, 1, 1, 1, 1},          {"whole grid", 0, 3, 0, 2, 7},
        {"first row", 0, 3, 0, 0, 2},         {"last column", 3, 3, 0, 2, 2},
        {"over every edge", -5, 9, -5, 9, 7}, {"past the right edge", 4, 6, 0, 2, 0},
        {"above the grid", 0, 3, -3, -1, 0},  {"corner across edges", -2, 0, 1, 5, 1},
    };
    for (const WithinCase& c : cases) EXPECT_EQ(counts.within(c.c0, c.c1, c.r0, c.r1), c.count) << c.name;
}

}  // namespace
}  // namespace halvrost::editor::gen
