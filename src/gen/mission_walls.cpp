/*
 * Closes each placed mission room with wall pieces of the level's biome. For each of four
 * directions, wall_runs walks the room piece's floor and collects runs of edge cells whose
 * neighbour that way is neither floor nor solid. It skips edges where floor resumes within
 * narrow_gap cells and edges inside an opening the placement uses. build_room_walls turns each run
 * into a level line and span, and fill_run lays the longest fitting pieces along it. SolidGrid is
 * built once per call from the items already in the level, so walls appended by earlier calls
 * count as solid, but walls of the same call do not.
 */
#include "gen/mission_walls.h"

#include <algorithm>
#include <map>

#include "gen/game_data.h"
#include "gen/map_grids.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t solid_height = 1;  // steps; taller solids close a room's edge
constexpr std::int32_t solid_below = 48;  // only solids based below this count
constexpr std::int32_t narrow_gap = 8;    // cells: floor this near beyond an edge leaves it open

// Stepping by (dr, dc) reaches the neighbour on side d. Orientation 0 walls run along x, on the
// low-y and high-y sides; orientation 1 walls run along y, on the high-x and low-x sides.
struct Direction {
    std::int32_t dr, dc;
    int orientation;
};
constexpr Direction directions[4] = {{-1, 0, 0}, {0, 1, 1}, {1, 0, 0}, {0, -1, 1}};

using Runs = std::map<std::int32_t, std::vector<WallGap>>;  // line index -> [first cell, last cell + 1)

// Solid items of the level so far, by cell of the piece with a margin of one cell all round.
class SolidGrid {
public:
    // The one-cell margin lets the grid record solids just outside the piece, which is exactly
    // where wall_runs looks past an edge cell.
    SolidGrid(const MissionBuild& build, std::int32_t step) : width_(build.piece(step).width + 2) {
        const RoomPiece& piece = build.piece(step);
        const Placement& at = build.placement(step);
        cells_.assign(static_cast<std::size_t>(width_) * (piece.height + 2), 0);
        for (const MapItem& item : build.result.items) {
            const ShapeInfo* info = build.data.info(item.shape);
            if (!info || (info->flags & shape_flag::solid) == 0 || info->footprint_z <= solid_height ||
                item.z >= solid_below)
                continue;
            // An item's position is its far corner. Subtracting the piece origin and the placement
            // offset gives the piece cell of that corner, and the footprint is marked back from
            // it.
            const std::int32_t column = (item.x - piece.x0 - at.dx) / cell_size;
            const std::int32_t row = (item.y - piece.y0 - at.dy) / cell_size;
            for (std::int32_t r = row - info->footprint_y + 1; r <= row; ++r)
                for (std::int32_t c = column - info->footprint_x + 1; c <= column; ++c)
                    if (r >= -1 && c >= -1 && r <= piece.height && c <= piece.width) cells_[index(c, r)] = 1;
        }
    }
    // Valid only for c in -1..width and r in -1..height; wall_runs asks only about neighbours of
    // cells inside the piece.
    bool solid(std::int32_t c, std::int32_t r) const { return cells_[index(c, r)] != 0; }

private:
    std::size_t index(std::int32_t c, std::int32_t r) const {
        return static_cast<std::size_t>(r + 1) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c + 1);
    }
    std::int32_t width_;
    std::vector<std::uint8_t> cells_;
};

// Anything outside the piece counts as no floor.
bool floor_at(const RoomPiece& piece, std::int32_t c, std::int32_t r) {
    return c >= 0 && r >= 0 && c < piece.width && r < piece.height &&
           piece.floor[static_cast<std::size_t>(c) + static_cast<std::size_t>(piece.width) * r] != 0;
}

// Whether the edge cell's side `d` lies in an opening the placement uses.
bool in_used_opening(const RoomPiece& piece, const Placement& at, int d, std::int32_t line, std::int32_t along) {
    for (std::size_t i = 0; i < piece.openings.size(); ++i) {
        const Opening& o = piece.openings[i];
        // used_openings may be shorter than openings; openings without an entry count as unused.
        if (i < at.used_openings.size() && at.used_openings[i] && o.side == d && o.line == line && o.from <= along &&
            along < o.to)
            return true;
    }
    return false;
}

Runs wall_runs(const RoomPiece& piece, const Placement& at, const SolidGrid& solids, int d) {
    const Direction dir = directions[d];
    Runs runs;
    for (std::int32_t r = 0; r < piece.height; ++r)
        for (std::int32_t c = 0; c < piece.width; ++c) {
            if (!floor_at(piece, c, r) || floor_at(piece, c + dir.dc, r + dir.dr) ||
                solids.solid(c + dir.dc, r + dir.dr))
                continue;
            bool continues = false;
            // Looks 2 to narrow_gap cells further out. Floor there means the room goes on across a
            // narrow gap, so this edge gets no wall.
            for (std::int32_t m = 2; m <= narrow_gap && !continues; ++m)
                continues = floor_at(piece, c + m * dir.dc, r + m * dir.dr);
            if (continues) continue;
            // `along` is where the cell starts along the wall. `line` is the edge's coordinate:
            // the cell's low side for d 0 and 3, its high side for d 1 and 2, matching how
            // openings store their line.
            const std::int32_t along = dir.orientation == 0 ? piece.x0 + cell_size * c : piece.y0 + cell_size * r;
            const std::int32_t line = d == 0   ? piece.y0 + cell_size * r
                                      : d == 1 ? piece.x0 + cell_size * c + cell_size
                                      : d == 2 ? piece.y0 + cell_size * r + cell_size
                                               : piece.x0 + cell_size * c;
            if (in_used_opening(piece, at, d, line, along)) continue;
            // Runs are keyed by row for horizontal walls and by column for vertical ones. Cells of
            // each key are visited in increasing order, so a cell starting right where the last
            // run ends extends that run.
            const std::int32_t index = dir.orientation == 0 ? r : c, cell = dir.orientation == 0 ? c : r;
            std::vector<WallGap>& line_runs = runs[index];
            if (!line_runs.empty() && line_runs.back().second == cell)
                ++line_runs.back().second;
            else
                line_runs.emplace_back(cell, cell + 1);
        }
    return runs;
}

// The level coordinate of direction d's wall line beside line index i.
std::int32_t wall_line(const RoomPiece& piece, const Placement& at, int d, std::int32_t i) {
    switch (d) {
        // The low sides (d 0 and 3) put the line one unit before the row's or column's start; the
        // high sides put it 31 units past it.
        case 0: return at.dy + piece.y0 + cell_size * i - 1;
        case 1: return at.dx + piece.x0 + cell_size * i + 31;
        case 2: return at.dy + piece.y0 + cell_size * i + 31;
        default: return at.dx + piece.x0 + cell_size * i - 1;
    }
}

void fill_between(std::vector<MapItem>& items, const WallSet& walls, int o, std::int32_t line, std::int32_t& cur,
                  std::int32_t to, std::int32_t z) {
    // Tries lengths from cell_size << (wall_sizes - 1) down to one cell, skipping sizes whose
    // shape is 0, and lays each while it fits. With lengths of 4, 2 and 1 cells, a 7-cell stretch
    // gets one of each.
    for (int t = wall_sizes - 1; t >= 0; --t) {
        const Piece& piece = walls[static_cast<std::size_t>(o)][static_cast<std::size_t>(t)];
        const std::int32_t length = cell_size << t;
        if (piece.shape == 0) continue;
        while (to - cur >= length) {
            // The item is placed at the last unit of its span.
            const std::int32_t along = cur + length - 1;
            items.push_back(
                new_level_item(piece.shape, piece.frame, o == 0 ? Point3{along, line, z} : Point3{line, along, z}));
            cur += length;
        }
    }
}

}  // namespace

// A gap that ends before the run so far would send it back over built pieces, so the run only
// ever moves forward.
void fill_run(std::vector<MapItem>& items, const WallSet& walls, int orientation, std::int32_t line, std::int32_t start,
              std::int32_t end, std::int32_t z, std::vector<WallGap> gaps) {
    // Sorting lets one forward pass handle all gaps; overlapping gaps merge through the max.
    std::sort(gaps.begin(), gaps.end());
    std::int32_t cur = start;
    for (const auto& [from, to] : gaps) {
        fill_between(items, walls, orientation, line, cur, from, z);
        cur = std::max(cur, to);
    }
    fill_between(items, walls, orientation, line, cur, end, z);
}

void build_room_walls(MissionBuild& build, std::int32_t step) {
    const RoomPiece& piece = build.piece(step);
    const Placement& at = build.placement(step);
    const SolidGrid solids(build, step);
    for (int d = 0; d < 4; ++d) {
        const int o = directions[d].orientation;
        // Converts run cell indices into level coordinates along the wall line.
        const std::int32_t base = o == 0 ? piece.x0 + at.dx : piece.y0 + at.dy;
        for (const auto& [i, runs] : wall_runs(piece, at, solids, d))
            for (const auto& [a, b] : runs)
                fill_run(build.result.items, build.biome.walls, o, wall_line(piece, at, d, i), base + cell_size * a,
                         base + cell_size * b, 0, {});
    }
}

void set_room_targets(MissionBuild& build) {
    // Room 0 is skipped, and rooms without an entry opening keep whatever target they had.
    for (std::size_t k = 1; k < build.result.rooms.size(); ++k) {
        const auto step = static_cast<std::int32_t>(k);
        const Placement& at = build.placement(step);
        if (at.entry_opening < 0) continue;
        const Opening o = level_opening(build, step, static_cast<std::size_t>(at.entry_opening));
        // m is the opening's midpoint shifted by 24. For example, an opening from 100 to 164 gives
        // m 156. The target lies 127 units past a low-side line or 80 units before a high-side
        // line.
        const std::int32_t m = (o.from + o.to) / 2 + 24, line = o.line;
        Point3& target = build.result.rooms[k].target;
        switch (o.side) {
            case opening_side::low_y: target = {m, line + 127, 0}; break;
            case opening_side::high_x: target = {line - 80, m, 0}; break;
            case opening_side::high_y: target = {m, line - 80, 0}; break;
            default: target = {line + 127, m, 0}; break;
        }
    }
}

}  // namespace halvrost::editor::gen
