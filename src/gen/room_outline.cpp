/*
 * Works out the shape of a room piece from the region labels: how much of its border is open,
 * which cells form the room, and a floor box with one empty corner cut away. outline_piece runs
 * the steps in order: solid items around the box are sorted into low and high obstacle grids, a
 * probe from each region edge counts border and open border with them, the region is grown into
 * unlabelled floor next to it, gaps among the room are closed, and the floor and its hole
 * percentage are set from that. It returns the grown room cells.
 */
#include <algorithm>

#include "gen/game_data.h"
#include "gen/grown_cells.h"
#include "gen/room_outline.h"
#include "gen/room_piece.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t probe_cells = 6;      // how far the border probe looks, and the margin around the box
constexpr std::int32_t near_radius = 3;      // 7 x 7 squares
constexpr std::int32_t obstacle_base = 80;   // solids based this far above the height stand clear
constexpr std::int32_t obstacle_top = 16;    // lower tops are no obstacle
constexpr std::int32_t high_obstacle = 64;   // tops from here up block the view
constexpr std::int32_t smallest_cut = 4;     // rows and columns a cut-out corner needs
constexpr std::int32_t z_step = 8;
constexpr std::int32_t directions[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// A byte grid over the piece's box grown by `margin` cells, addressed in map cells.
struct BoxGrid {
    std::int32_t first_column = 0, first_row = 0, width = 0, height = 0;
    std::vector<std::uint8_t> bytes;

    BoxGrid(const RoomPiece& piece, std::int32_t margin)
        : first_column(piece.x0 / cell_size - margin),
          first_row(piece.y0 / cell_size - margin),
          width(piece.width + 2 * margin),
          height(piece.height + 2 * margin),
          bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

    bool contains(std::int32_t column, std::int32_t row) const {
        return column >= first_column && row >= first_row && column < first_column + width &&
               row < first_row + height;
    }
    std::uint8_t& at(std::int32_t column, std::int32_t row) {
        return bytes[static_cast<std::size_t>(column - first_column) +
                     static_cast<std::size_t>(width) * static_cast<std::size_t>(row - first_row)];
    }
    // Cells outside the grid read as 0; the const_cast only lets the read reuse at.
    std::uint8_t get(std::int32_t column, std::int32_t row) const {
        return contains(column, row) ? const_cast<BoxGrid*>(this)->at(column, row) : 0;
    }
};

struct Obstacles {
    BoxGrid low, high;
};

// Solid items based below the height plus obstacle_base whose top reaches the height plus
// obstacle_top are marked; tops under high_obstacle go to `low`, others to `high`. Example at
// height 0: based at 0 with footprint_z 4 the top is 32, low; footprint_z 8 gives 64, high.
Obstacles obstacles(const RoomPiece& piece, const RoomRegions& regions, const GameData& data) {
    Obstacles grids{BoxGrid(piece, probe_cells), BoxGrid(piece, probe_cells)};
    const std::int32_t z0 = regions.z0;
    const BoxGrid& box = grids.low;
    const CellSpan area{box.first_column, box.first_column + box.width - 1, box.first_row,
                        box.first_row + box.height - 1};
    for (const std::uint32_t i : regions.nearby.near(area)) {
        const MapItem& item = regions.items[i];
        const ShapeInfo* info = data.info(item.shape);
        if (!info || (info->flags & shape_flag::solid) == 0 || item.z >= z0 + obstacle_base) continue;
        const std::int32_t top = item.z + z_step * info->footprint_z;
        if (top < z0 + obstacle_top) continue;
        BoxGrid& grid = top < z0 + high_obstacle ? grids.low : grids.high;
        // An item with a zero footprint side marks no cells here.
        for (std::int32_t r = item.y / cell_size - info->footprint_y + 1; r <= item.y / cell_size; ++r)
            for (std::int32_t c = item.x / cell_size - info->footprint_x + 1; c <= item.x / cell_size; ++c)
                if (grid.contains(c, r)) grid.at(c, r) = 1;
    }
    return grids;
}

void count_border(RoomPiece& piece, std::int32_t label, const RoomRegions& regions, const Obstacles& grids) {
    const MapGrids& map = regions.grids;
    const std::int32_t fc = piece.x0 / cell_size, fr = piece.y0 / cell_size;
    for (std::int32_t r = fr; r < fr + piece.height; ++r)
        for (std::int32_t c = fc; c < fc + piece.width; ++c) {
            if (regions.label(c, r) != label) continue;
            for (const auto& d : directions) {
                if (regions.label(c + d[0], r + d[1]) == label) continue;
                bool railed = false, open = true, counted = true;
                // Walking outward: leaving the map ends the probe with the edge open; meeting this
                // region again means it folds back and the edge is not counted; another region
                // keeps it open only when directly adjacent; a passage cell or high obstacle
                // closes it; low obstacles passed before the probe stops mark a railing. Six empty
                // cells in a row leave it open.
                for (std::int32_t step = 1; step <= probe_cells; ++step) {
                    const std::int32_t pc = c + step * d[0], pr = r + step * d[1];
                    if (!map.contains(pc, pr)) break;
                    railed = railed || grids.low.get(pc, pr);
                    const std::int32_t other = regions.label(pc, pr);
                    if (other == label) {
                        counted = false;
                        break;
                    }
                    if (other != 0) {
                        open = step == 1;
                        break;
                    }
                    if (map.passages[map.index(pc, pr)] || grids.high.get(pc, pr)) {
                        open = false;
                        break;
                    }
                }
                if (!counted) continue;
                ++piece.border;
                if (!open) continue;
                ++piece.open_border;
                if (railed) ++piece.railings;
            }
        }
}

// The region's cells plus the floor cells next to it that belong to no region.
std::vector<std::uint8_t> room_cells(const RoomPiece& piece, const RoomRegions& regions) {
    const MapGrids& map = regions.grids;
    const std::int32_t fc = piece.x0 / cell_size, fr = piece.y0 / cell_size;
    std::vector<std::uint8_t> room = piece.cells;
    std::vector<std::uint32_t> queue;  // box cell elements, each joining once
    queue.reserve(room.size());
    for (std::size_t i = 0; i < room.size(); ++i)
        if (room[i]) queue.push_back(static_cast<std::uint32_t>(i));
    for (std::size_t head = 0; head < queue.size(); ++head) {
        // Queue entries are box-local indices: column is the remainder by width, row the quotient.
        const std::int32_t c = static_cast<std::int32_t>(queue[head] % piece.width);
        const std::int32_t r = static_cast<std::int32_t>(queue[head] / piece.width);
        for (const auto& d : directions) {
            const std::int32_t nc = c + d[0], nr = r + d[1];
            if (nc < 0 || nr < 0 || nc >= piece.width || nr >= piece.height) continue;
            const std::size_t n = static_cast<std::size_t>(nc) + static_cast<std::size_t>(piece.width) * nr;
            const std::size_t m = map.index(fc + nc, fr + nr);
            if (room[n] || regions.labels[m] != 0 || regions.marked(m, cell_mark::wall) || map.passages[m] ||
                !map.floor[m])
                continue;
            room[n] = 1;
            queue.push_back(static_cast<std::uint32_t>(n));
        }
    }
    return room;
}

// Room cells with the gaps filled that lie wholly among cells near the room.
std::vector<std::uint8_t> closed_cells(const RoomPiece& piece, const std::vector<std::uint8_t>& room) {
    const std::int32_t w = piece.width, h = piece.height;
    const std::vector<std::uint8_t> near = grown_by(room, w, h, near_radius);
    // whole_squares is given the grown grid's size, width and height each plus twice near_radius.
    std::vector<std::uint8_t> closed = whole_squares(near, w + 2 * near_radius, h + 2 * near_radius, near_radius);
    // The union keeps every room cell, whatever whole_squares returned for it.
    for (std::size_t i = 0; i < closed.size(); ++i) closed[i] = room[i] || closed[i] ? 1 : 0;
    return closed;
}

// Cuts out the largest empty rectangle at a corner of the box, when it is large enough, and sets
// `floor` and `squared`.
void square_floor(RoomPiece& piece, const std::vector<std::uint8_t>& closed) {
    // From each corner, rows are scanned inward counting empty cells from the corner side, each
    // count capped by the previous row's, so k rows by the latest count is always wholly empty;
    // the largest such area over all corners wins.
    const std::int32_t w = piece.width, h = piece.height;
    struct Cut {
        std::int32_t area = 0, corner = 0, rows = 0, columns = 0;
    } best;
    for (std::int32_t corner = 0; corner < 4; ++corner) {
        const bool right = corner == 1 || corner == 3, bottom = corner >= 2;
        std::int32_t previous = w;
        // The scan of a corner stops at the first row with no empty cell at the corner.
        for (std::int32_t k = 1; k <= h && previous > 0; ++k) {
            const std::int32_t r = bottom ? h - k : k - 1;
            std::int32_t n = 0;
            while (n < previous && !closed[(right ? w - 1 - n : n) + static_cast<std::size_t>(w) * r]) ++n;
            previous = n;
            // Only a strictly larger area replaces the best, so ties keep the earlier corner in
            // the order top-left, top-right, bottom-left, bottom-right.
            if (k * n > best.area) best = {k * n, corner, k, n};
        }
    }
    // Both sides must reach smallest_cut; otherwise the whole box is floor.
    const bool cut = best.rows >= smallest_cut && best.columns >= smallest_cut;
    const auto cut_out = [&](std::int32_t c, std::int32_t r) {
        if (!cut) return false;
        const bool right = best.corner == 1 || best.corner == 3, bottom = best.corner >= 2;
        const bool in_rows = bottom ? r >= h - best.rows : r < best.rows;
        const bool in_columns = right ? c >= w - best.columns : c < best.columns;
        return in_rows && in_columns;
    };
    piece.floor.assign(closed.size(), 0);
    std::int32_t counted = 0, holes = 0;
    for (std::int32_t r = 0; r < h; ++r)
        for (std::int32_t c = 0; c < w; ++c) {
            if (cut_out(c, r)) continue;
            const std::size_t i = c + static_cast<std::size_t>(w) * r;
            piece.floor[i] = 1;
            ++counted;
            if (!closed[i]) ++holes;
        }
    // Percent of floor cells left open, rounded down: 12 holes in 80 floor cells give 15. It is 0
    // when no cell is floor.
    piece.squared = counted == 0 ? 0 : holes * 100 / counted;
}

}  // namespace

std::vector<std::uint8_t> outline_piece(RoomPiece& piece, std::int32_t label, const RoomRegions& regions,
                                        const GameData& data) {
    // The border is counted from the region labels and obstacles alone, before the room is grown.
    count_border(piece, label, regions, obstacles(piece, regions, data));
    std::vector<std::uint8_t> room = room_cells(piece, regions);
    square_floor(piece, closed_cells(piece, room));
    return room;
}

}  // namespace halvrost::editor::gen
