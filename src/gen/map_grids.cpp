#include "gen/map_grids.h"

#include <algorithm>
#include <limits>

#include "gen/game_data.h"
#include "gen/shape_kinds.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t passage_reach = 8;    // units above or below the height
constexpr std::int32_t floor_reach = 9;      // units a floor top may lie off the height
constexpr std::int32_t blocking_reach = 80;  // solids based this far above the height stand clear
constexpr std::int32_t z_step = 8;           // units per footprint z step
constexpr std::uint8_t max_floor_steps = 2;
constexpr std::int32_t empty_rim = 1;  // cells round the covered ones

// The cells that the items with a shape record can cover, from column and row 0 on (c1 < c0 when
// none can), and the first items that reach the last column and the last row.
struct Covered {
    CellSpan span{.c0 = std::numeric_limits<std::int32_t>::max(),
                  .c1 = -1,
                  .r0 = std::numeric_limits<std::int32_t>::max(),
                  .r1 = -1};
    const MapItem* last_column_item = nullptr;
    const MapItem* last_row_item = nullptr;
};

Covered covered_cells(const std::vector<MapItem>& items, const GameData& data) {
    Covered covered;
    CellSpan& span = covered.span;
    for (const MapItem& item : items) {
        const ShapeInfo* info = data.info(item.shape);
        if (!info) continue;
        const CellSpan s = cells_under(item, *info);
        if (s.c1 < 0 || s.r1 < 0) continue;
        if (s.c1 > span.c1) covered.last_column_item = &item;
        if (s.r1 > span.r1) covered.last_row_item = &item;
        span = {std::min(span.c0, std::max(s.c0, 0)), std::max(span.c1, s.c1), std::min(span.r0, std::max(s.r0, 0)),
                std::max(span.r1, s.r1)};
    }
    return covered;
}

// "TELEPORT (shape 3) at x 40000, y 1000, z 0", or "shape 3 at ..." when the data names no class.
std::string describe_item(const MapItem& item, const GameData& data) {
    const std::string& name = data.class_name(item.shape);
    const std::string shape = "shape " + std::to_string(item.shape);
    return (name.empty() ? shape : name + " (" + shape + ")") + " at x " + std::to_string(item.x) + ", y " +
           std::to_string(item.y) + ", z " + std::to_string(item.z);
}

// Sizes the grids to the covered cells and clears them. Items spread wider than the world start
// at column or row 0 at the least (cells are cut there), so the item that reaches farthest lies
// past the world's last unit: that is the one MapTooWide names.
void size_grids(const Covered& covered, const GameData& data, std::int32_t map, MapGrids& grids) {
    grids.clear();
    const CellSpan& span = covered.span;
    if (span.c1 < span.c0 || span.r1 < span.r0) return;
    if (span.c1 - span.c0 >= widest_map_cells) throw MapTooWide(map, describe_item(*covered.last_column_item, data));
    if (span.r1 - span.r0 >= widest_map_cells) throw MapTooWide(map, describe_item(*covered.last_row_item, data));
    grids.first_column = std::max(0, span.c0 - empty_rim);
    grids.first_row = std::max(0, span.r0 - empty_rim);
    grids.width = span.c1 + empty_rim + 1 - grids.first_column;
    grids.height = span.r1 + empty_rim + 1 - grids.first_row;
    const std::size_t cells = static_cast<std::size_t>(grids.width) * static_cast<std::size_t>(grids.height);
    grids.walkable.assign(cells, 0);
    grids.passages.assign(cells, 0);
    grids.floor.assign(cells, 0);
}

void mark(const MapGrids& grids, std::vector<std::uint8_t>& grid, const MapItem& item, const ShapeInfo& info) {
    const CellSpan s = cells_under(item, info);
    for (std::int32_t r = std::max(grids.first_row, s.r0); r <= std::min(s.r1, grids.end_row() - 1); ++r)
        for (std::int32_t c = std::max(grids.first_column, s.c0); c <= std::min(s.c1, grids.end_column() - 1); ++c)
            grid[grids.index(c, r)] = 1;
}

bool is_floor(const GameData& data, const MapItem& item, const ShapeInfo& info, std::int32_t top, std::int32_t z0) {
    if (top < z0 - floor_reach || top > z0 + floor_reach || info.footprint_z > max_floor_steps) return false;
    const std::string& name = data.class_name(item.shape);
    return !is_black_class(name) && !(data.class_has_code(item.shape) && name.starts_with("DEATH"));
}

}  // namespace

MapTooWide::MapTooWide(std::int32_t map, const std::string& farthest_item)
    : std::runtime_error((map > 0 ? "map " + std::to_string(map) + ": its items" : std::string("map items")) +
                         " spread over more than " + std::to_string(widest_map_cells * cell_size) +
                         " units: " + farthest_item + " lies past the game's grid (" +
                         std::to_string(widest_map_cells * cell_size - 1) + " at most)") {}

CellSpan cells_under(const MapItem& item, const ShapeInfo& info) {
    const std::int32_t last_column = item.x / cell_size, last_row = item.y / cell_size;
    return {last_column - std::max<std::int32_t>(info.footprint_x, 1) + 1, last_column,
            last_row - std::max<std::int32_t>(info.footprint_y, 1) + 1, last_row};
}

void MapGrids::clear() {
    first_column = first_row = width = height = 0;
    walkable.clear();
    passages.clear();
    floor.clear();
}

MapGrids map_grids(const std::vector<MapItem>& items, const GameData& data, std::int32_t z0) {
    MapGrids grids;
    fill_map_grids(items, data, 0, z0, grids);
    return grids;
}

void fill_map_grids(const std::vector<MapItem>& items, const GameData& data, std::int32_t map, std::int32_t z0,
                    MapGrids& grids) {
    size_grids(covered_cells(items, data), data, map, grids);
    std::vector<std::uint8_t>& blocked = grids.walkable;  // until the last pass makes it what it names
    for (const MapItem& item : items) {
        const ShapeInfo* info = data.info(item.shape);
        if (!info || (info->footprint_x == 0 && info->footprint_y == 0)) continue;
        if (is_passage_shape(item.shape) && item.z >= z0 - passage_reach && item.z <= z0 + passage_reach) {
            mark(grids, grids.passages, item, *info);
            continue;
        }
        if ((info->flags & shape_flag::solid) == 0) continue;
        const std::int32_t top = item.z + z_step * info->footprint_z;
        if (is_floor(data, item, *info, top, z0)) mark(grids, grids.floor, item, *info);
        if (item.z < z0 + blocking_reach && top > z0 + floor_reach) mark(grids, blocked, item, *info);
    }
    for (std::size_t i = 0; i < blocked.size(); ++i)
        grids.walkable[i] = grids.floor[i] && !blocked[i] && !grids.passages[i] ? 1 : 0;
}

}  // namespace halvrost::editor::gen
