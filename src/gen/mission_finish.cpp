/*
 * Finishes a built mission over its room-floor occupancy grid, a row-major square of
 * occupancy_side cells where nonzero marks floor. darken_back_walls runs darken on each item: a
 * low wall piece whose back looks onto the rooms from open space is restyled, and posts that
 * cannot be restyled are collected and then erased. cover_stray_floor collects the cells under
 * low, flat, solid items that lie two or more cells from every room. It then lays black tiles over
 * them, each with a clear one-cell border. Neither stage writes to the grid.
 */
#include "gen/mission_finish.h"

#include <set>
#include <utility>

#include "gen/game_data.h"
#include "gen/map_grids.h"
#include "gen/piece.h"
#include "gen/room_assignment.h"

namespace halvrost::editor::gen {

namespace {

// Items above this z are never darkened.
constexpr std::int32_t highest_dark_wall = 24;
constexpr std::int32_t behind = 3;          // cells of open space a back wall needs behind it
constexpr std::int32_t lowest_floor_z = 8;  // flat floor items at most this high may stick out
constexpr std::int32_t tile_cells = 8;      // a black tile's side
constexpr std::int32_t tile_far_corner = 127;
constexpr std::int32_t black_tile_z = 1;

// Scans the inclusive rectangle of columns c0..c1 and rows r0..r1. Cells off the grid read as
// empty, and an empty range gives false.
bool any_occupied(const std::vector<std::uint8_t>& occupancy, std::int32_t c0, std::int32_t c1, std::int32_t r0,
                  std::int32_t r1) {
    for (std::int32_t r = r0; r <= r1; ++r)
        for (std::int32_t c = c0; c <= c1; ++c)
            if (occupied(occupancy, c, r)) return true;
    return false;
}

// Floor in front (the low side) and open space for three cells behind.
bool back_faces_rooms(const std::vector<std::uint8_t>& occupancy, const CellSpan& s, int orientation) {
    // Orientation 0 needs floor in the row just above the span and none in the three rows below
    // it. Any other orientation tests the column left of the span and the three columns right of
    // it. Example: a span in row 10 needs floor somewhere in row 9 and none in rows 11 to 13.
    if (orientation == 0)
        return any_occupied(occupancy, s.c0, s.c1, s.r0 - 1, s.r0 - 1) &&
               !any_occupied(occupancy, s.c0, s.c1, s.r1 + 1, s.r1 + behind);
    return any_occupied(occupancy, s.c0 - 1, s.c0 - 1, s.r0, s.r1) &&
           !any_occupied(occupancy, s.c1 + 1, s.c1 + behind, s.r0, s.r1);
}

// A post just past a room's low corner, with open space behind it both ways.
bool outer_corner(const std::vector<std::uint8_t>& occupancy, const CellSpan& s) {
    // Needs floor diagonally before the low corner, no floor in the three rows below (columns c0-1
    // to c0+3), and none in the three columns to the right (rows r0-1 to r0+3).
    return occupied(occupancy, s.c0 - 1, s.r0 - 1) &&
           !any_occupied(occupancy, s.c0 - 1, s.c0 + behind, s.r1 + 1, s.r1 + behind) &&
           !any_occupied(occupancy, s.c1 + 1, s.c1 + behind, s.r0 - 1, s.r0 + behind);
}

enum class Darkening { none, frame, replaced, removed };

// The cheap exits come before any grid test: no shape info, too high, already dark, or not a wall.
// A 1 x 1 post qualifies facing either way or as an outer corner, and longer walls are tested only
// along their own orientation. The shape's own dark frame wins. Otherwise the biome's far wall for
// that orientation (0 for posts) and size is used, but only if that piece is itself on its dark
// frame.
Darkening darken(MapItem& item, const GameData& data, const Biome& biome, const std::vector<std::uint8_t>& occupancy) {
    const ShapeInfo* info = data.info(item.shape);
    if (!info || item.z > highest_dark_wall) return Darkening::none;
    const auto dark = data.dark_frames.find(item.shape);
    if (dark != data.dark_frames.end() && item.frame == dark->second) return Darkening::none;
    const std::optional<WallKind> wall = wall_kind(*info);
    if (!wall) return Darkening::none;
    const CellSpan span = cells_under(item, *info);
    const bool post = info->footprint_x == 1 && info->footprint_y == 1;
    const bool taken = post ? back_faces_rooms(occupancy, span, 0) || back_faces_rooms(occupancy, span, 1) ||
                                  outer_corner(occupancy, span)
                            : back_faces_rooms(occupancy, span, wall->orientation);
    if (!taken) return Darkening::none;
    if (dark != data.dark_frames.end()) {
        item.frame = dark->second;
        return Darkening::frame;
    }
    const Piece far = biome.far_walls[post ? 0 : wall->orientation][static_cast<std::size_t>(wall->size)];
    const auto far_dark = data.dark_frames.find(far.shape);
    if (far.shape != 0 && far_dark != data.dark_frames.end() && far.frame == far_dark->second) {
        item.shape = far.shape;
        item.frame = far.frame;
        return Darkening::replaced;
    }
    // A post with no dark look is marked for removal; a longer wall keeps its look.
    return post ? Darkening::removed : Darkening::none;
}

using CellSet = std::set<std::pair<std::int32_t, std::int32_t>>;  // (row, column)

// The cell and its eight neighbours hold no floor, so the cell is at least two cells from every
// room.
bool stray(const std::vector<std::uint8_t>& occupancy, std::int32_t column, std::int32_t row) {
    return !any_occupied(occupancy, column - 1, column + 1, row - 1, row + 1);
}

CellSet stray_cells(const std::vector<MapItem>& items, const GameData& data,
                    const std::vector<std::uint8_t>& occupancy) {
    CellSet cells;
    for (const MapItem& item : items) {
        const ShapeInfo* info = data.info(item.shape);
        // Only solid, flat (zero footprint height) items with a nonzero ground footprint at z 8 or
        // below count.
        if (!info || (info->flags & shape_flag::solid) == 0 || info->footprint_z != 0 || info->footprint_x == 0 ||
            info->footprint_y == 0 || item.z > lowest_floor_z)
            continue;
        const CellSpan span = cells_under(item, *info);
        for (std::int32_t r = span.r0; r <= span.r1; ++r)
            for (std::int32_t c = span.c0; c <= span.c1; ++c)
                if (stray(occupancy, c, r)) cells.insert({r, c});
    }
    return cells;
}

// A tile with its corner cell there fits when it and a one-cell border lie on the grid, clear of
// every room.
bool tile_fits(const std::vector<std::uint8_t>& occupancy, std::int32_t column, std::int32_t row) {
    if (column - 1 < 0 || row - 1 < 0 || column + tile_cells >= occupancy_side || row + tile_cells >= occupancy_side)
        return false;
    return !any_occupied(occupancy, column - 1, column + tile_cells, row - 1, row + tile_cells);
}

}  // namespace

bool occupied(const std::vector<std::uint8_t>& occupancy, std::int32_t column, std::int32_t row) {
    // Cell (column, row) is entry column + occupancy_side * row, so the vector needs
    // occupancy_side squared entries.
    return column >= 0 && row >= 0 && column < occupancy_side && row < occupancy_side &&
           occupancy[static_cast<std::size_t>(column) + static_cast<std::size_t>(occupancy_side) * row] != 0;
}

void darken_back_walls(MissionBuild& build, const std::vector<std::uint8_t>& occupancy) {
    std::vector<MapItem>& items = build.result.items;
    // Erasing in descending index order keeps every index still waiting to be erased valid.
    std::vector<std::size_t> removed;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (darken(items[i], build.data, build.biome, occupancy) == Darkening::removed) removed.push_back(i);
    for (auto i = removed.rbegin(); i != removed.rend(); ++i)
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(*i));
}

std::string cover_stray_floor(MissionBuild& build, const std::vector<std::uint8_t>& occupancy) {
    const CellSet cells = stray_cells(build.result.items, build.data, occupancy);
    CellSet covered;
    std::int32_t tiles = 0;
    // The set runs by row, then column. Cells already under a tile laid here are skipped.
    for (const auto& [r, c] : cells) {
        if (covered.contains({r, c})) continue;
        bool laid = false;
        // Corners are tried from the cell itself up to seven rows above and seven columns left,
        // row offset outermost, so each candidate still covers the cell. Example: for cell (20,
        // 30) the first try is corner (20, 30), covering rows 20 to 27 and columns 30 to 37, and
        // the next is (20, 29). A cell with no fitting tile stays bare but is still counted.
        for (std::int32_t i = 0; i < tile_cells && !laid; ++i)
            for (std::int32_t k = 0; k < tile_cells && !laid; ++k) {
                const std::int32_t row = r - i, column = c - k;
                if (!tile_fits(occupancy, column, row)) continue;
                build.result.items.push_back(new_level_item(
                    black_tile_shape, 0,
                    {column * cell_size + tile_far_corner, row * cell_size + tile_far_corner, black_tile_z}));
                ++tiles;
                for (std::int32_t a = row; a < row + tile_cells; ++a)
                    for (std::int32_t b = column; b < column + tile_cells; ++b) covered.insert({a, b});
                laid = true;
            }
    }
    return "  floor past the rooms: " + std::to_string(cells.size()) + " cells, " + std::to_string(tiles) +
           " black tiles over it";
}

}  // namespace halvrost::editor::gen
