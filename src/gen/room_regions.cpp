#include "gen/room_regions.h"

#include <algorithm>

#include "gen/game_data.h"
#include "gen/piece.h"
#include "gen/shape_kinds.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t floor_reach = 9;
constexpr std::int32_t blocking_reach = 80;
constexpr std::int32_t z_step = 8;
constexpr std::int32_t core_radius = 4;   // a core cell's 9 x 9 square is all walkable
constexpr std::int32_t across_mark = -1;  // while marking: the middle of 9 walkable cells in a row
constexpr std::int32_t core_mark = -2;    // while labelling: a core cell without its label yet
constexpr std::int32_t floor_piece_cells = 16;
constexpr std::int32_t search_margin = 8;  // cells round the grid in which pieces look for items

void mark_cells(RoomRegions& regions, std::uint8_t mark, std::int32_t x, std::int32_t y, std::int32_t columns,
                std::int32_t rows) {
    const MapGrids& grids = regions.grids;
    const std::int32_t last_column = std::min(x / cell_size, grids.end_column() - 1);
    const std::int32_t last_row = std::min(y / cell_size, grids.end_row() - 1);
    for (std::int32_t r = std::max(grids.first_row, y / cell_size - rows + 1); r <= last_row; ++r)
        for (std::int32_t c = std::max(grids.first_column, x / cell_size - columns + 1); c <= last_column; ++c)
            regions.marks[grids.index(c, r)] |= mark;
}

// Marks the core cells in `labels`, by runs of walkable cells: first along each row, marking the
// middle of every 9 walkable cells in a row, then down each column over those marks. A square
// reaching past the grid is not all walkable.
void mark_core_cells(const MapGrids& grids, std::vector<std::int32_t>& labels) {
    constexpr std::size_t radius = core_radius, side = 2 * radius + 1;
    const std::size_t width = static_cast<std::size_t>(grids.width);
    for (std::size_t row = 0; row < labels.size(); row += width)
        for (std::size_t c = 0, run = 0; c < width; ++c) {
            run = grids.walkable[row + c] ? run + 1 : 0;
            if (run >= side) labels[row + c - radius] = across_mark;
        }
    // A row gets its core marks only once the rows below it are read.
    std::vector<std::size_t> runs(width, 0);  // per column
    for (std::size_t row = 0; row < labels.size(); row += width)
        for (std::size_t c = 0; c < width; ++c) {
            std::size_t& run = runs[c];
            run = labels[row + c] == across_mark ? run + 1 : 0;
            if (run >= side) labels[row + c - radius * width] = core_mark;
        }
    for (std::int32_t& label : labels)
        if (label == across_mark) label = 0;
}

// Labels the core regions, each filled breadth first, then grows them into the walkable cells;
// one queue serves every fill and the growth, so growth starts in the order the fills labelled.
void label_regions(RoomRegions& regions) {
    const MapGrids& grids = regions.grids;
    std::vector<std::int32_t>& labels = regions.labels;
    mark_core_cells(grids, labels);
    std::vector<std::uint32_t>& queue = regions.queue;  // a grid holds fewer than 2^32 cells
    queue.clear();
    std::int32_t next_label = 0;
    const std::size_t width = static_cast<std::size_t>(grids.width);
    const auto spread = [&](std::size_t head, auto&& joins) {
        const auto visit = [&](std::size_t from, bool inside, std::size_t n) {
            if (!inside || !joins(n)) return;
            labels[n] = labels[from];
            queue.push_back(static_cast<std::uint32_t>(n));
        };
        for (; head < queue.size(); ++head) {
            const std::size_t cell = queue[head], c = cell % width;
            visit(cell, cell >= width, cell - width);                 // up
            visit(cell, c + 1 < width, cell + 1);                     // right
            visit(cell, cell + width < labels.size(), cell + width);  // down
            visit(cell, c > 0, cell - 1);                             // left
        }
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] != core_mark) continue;
        const std::size_t start = queue.size();
        labels[i] = ++next_label;
        queue.push_back(static_cast<std::uint32_t>(i));
        spread(start, [&](std::size_t n) { return labels[n] == core_mark; });
    }
    spread(0, [&](std::size_t n) { return labels[n] == 0 && grids.walkable[n] != 0; });
}

}  // namespace

void find_regions(std::vector<MapItem> items, const GameData& data, std::int32_t map, std::int32_t z0,
                  RoomRegions& regions) {
    regions.z0 = z0;
    regions.items = std::move(items);
    regions.marks.clear();
    regions.labels.clear();
    regions.nearby = {};
    regions.coded_links.fill(0);
    fill_map_grids(regions.items, data, map, z0, regions.grids);
    const MapGrids& grids = regions.grids;
    // Most maps have no floor at one of the two heights: nothing more to find there.
    if (std::find(grids.walkable.begin(), grids.walkable.end(), 1) == grids.walkable.end()) {
        regions.grids.clear();
        return;
    }
    regions.marks.assign(grids.walkable.size(), 0);
    regions.labels.assign(grids.walkable.size(), 0);
    for (const MapItem& item : regions.items) {
        const ShapeInfo* info = data.info(item.shape);
        if (!info) continue;
        if (is_floor_piece(*info) && item.z >= z0 - floor_reach && item.z <= z0 + floor_reach)
            mark_cells(regions, cell_mark::floor_tile, item.x, item.y, floor_piece_cells, floor_piece_cells);
        const std::int32_t top = item.z + z_step * info->footprint_z;
        if (info->footprint_x != 0 && info->footprint_y != 0 && item.z < z0 + blocking_reach &&
            top > z0 + floor_reach && (wall_kind(*info) || is_passage_shape(item.shape)))
            mark_cells(regions, cell_mark::wall, item.x, item.y, info->footprint_x, info->footprint_y);
    }
    label_regions(regions);
    const CellSpan area{grids.first_column - search_margin, grids.end_column() - 1 + search_margin,
                        grids.first_row - search_margin, grids.end_row() - 1 + search_margin};
    regions.nearby = ItemBuckets(regions.items, data, area);
    for (const MapItem& item : regions.items)
        if (data.class_has_code(item.shape)) ++regions.coded_links[item_link(item)];
}

}  // namespace halvrost::editor::gen
