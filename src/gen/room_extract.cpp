/*
 * Cuts one height of a map into room pieces. find_regions labels the map's cells into regions,
 * region_boxes takes each label's bounding box, and every box whose width and height fit the
 * limits becomes a RoomPiece with a cell mask of its label. add_edge_openings then walks each side
 * of the box line by line, turning runs of edge cells that face another region or a nearby passage
 * into openings, and complete_piece is applied to each piece. The caller's RoomRegions carries
 * only its grids' memory from one call to the next.
 */
#include "gen/room_extract.h"

#include <algorithm>
#include <limits>

#include "gen/game_data.h"
#include "gen/room_regions.h"
#include "gen/similar_maps.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t passage_look = 3;      // cells across a side searched for a passage shape
constexpr std::int32_t shortest_opening = 64;  // units an opening must exceed
constexpr std::int32_t side_steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// The bounding box of one label in grid cells; its starting values let the first cell's min and
// max set it, and cells counts the label's cells.
struct Box {
    std::int32_t first_column = std::numeric_limits<std::int32_t>::max();
    std::int32_t first_row = std::numeric_limits<std::int32_t>::max();
    std::int32_t last_column = -1;
    std::int32_t last_row = -1;
    std::int32_t cells = 0;
};

std::vector<Box> region_boxes(const RoomRegions& regions) {
    std::vector<Box> boxes;
    const MapGrids& grids = regions.grids;
    for (std::int32_t r = grids.first_row; r < grids.end_row(); ++r)
        for (std::int32_t c = grids.first_column; c < grids.end_column(); ++c) {
            const std::int32_t label = regions.labels[grids.index(c, r)];
            if (label == 0) continue;
            // Labels start at 1, so box label - 1 belongs to label; a label never seen keeps zero
            // cells and is skipped later.
            if (static_cast<std::size_t>(label) > boxes.size()) boxes.resize(label);
            Box& box = boxes[label - 1];
            box.first_column = std::min(box.first_column, c);
            box.first_row = std::min(box.first_row, r);
            box.last_column = std::max(box.last_column, c);
            box.last_row = std::max(box.last_row, r);
            ++box.cells;
        }
    return boxes;
}

bool fits(std::int32_t first, std::int32_t last, std::int32_t smallest, std::int32_t largest) {
    // The width in units of cells first to last inclusive: cells 4 to 11 span 8 cells, which is 8
    // * cell_size units.
    const std::int32_t units = (last - first) * cell_size + cell_size;
    return units >= smallest && units <= largest;
}

// Side 0 steps to the previous row and side 3 to the previous column, so their lines are the
// cell's own lower edge; sides 1 and 2 step forward and take the upper edge, one cell_size on.
std::int32_t side_line(std::int32_t side, std::int32_t column, std::int32_t row) {
    switch (side) {
    case 0: return row * cell_size;
    case 1: return column * cell_size + cell_size;
    case 2: return row * cell_size + cell_size;
    default: return column * cell_size;
    }
}

// Whether the region's cell opens across the side, and whether a passage shape lies there.
struct OpeningCell {
    bool open = false;
    bool passage = false;
};

OpeningCell opening_cell(const RoomRegions& regions, std::int32_t label, std::int32_t side, std::int32_t column,
                         std::int32_t row) {
    const MapGrids& grids = regions.grids;
    const std::int32_t dc = side_steps[side][0], dr = side_steps[side][1];
    // The cell is no edge unless it carries the label and its neighbour across the side is inside
    // the grid; a neighbour with the same label means the cell is interior.
    if (regions.label(column, row) != label || !grids.contains(column + dc, row + dr)) return {};
    const std::int32_t beyond = regions.label(column + dc, row + dr);
    if (beyond == label) return {};
    // A neighbour with another label opens the cell; an unlabelled neighbour opens it only when a
    // passage lies within passage_look cells outward.
    OpeningCell cell{.open = beyond != 0};
    for (std::int32_t d = 1; d <= passage_look; ++d)
        if (grids.contains(column + d * dc, row + d * dr) && grids.passages[grids.index(column + d * dc, row + d * dr)])
            cell.passage = true;
    cell.open = cell.open || cell.passage;
    return cell;
}

void add_edge_openings(RoomPiece& piece, const RoomRegions& regions, std::int32_t label, const Box& box) {
    for (std::int32_t side = 0; side < 4; ++side) {
        const bool rows_outer = side == 0 || side == 2;
        const std::int32_t outer_first = rows_outer ? box.first_row : box.first_column;
        const std::int32_t outer_last = rows_outer ? box.last_row : box.last_column;
        const std::int32_t inner_first = rows_outer ? box.first_column : box.first_row;
        const std::int32_t inner_last = rows_outer ? box.last_column : box.last_row;
        // Most cells of the box lie outside the region or have a cell of it beyond them, and
        // neither opens: the piece's own cells tell so before any map lookup.
        const std::int32_t dc = side_steps[side][0], dr = side_steps[side][1];
        // beyond is the offset within piece.cells of the neighbour across the side, and step is
        // the offset between successive inner cells: 1 along a row, the width down a column.
        const std::ptrdiff_t beyond = dc + static_cast<std::ptrdiff_t>(piece.width) * dr;
        const std::ptrdiff_t step = rows_outer ? 1 : piece.width;
        const std::uint8_t* own = piece.cells.data();
        // Each line of the box is scanned separately, so a concave region can give openings on one
        // side at several lines.
        for (std::int32_t outer = outer_first; outer <= outer_last; ++outer) {
            const std::int32_t c0 = (rows_outer ? inner_first : outer) - box.first_column;
            const std::int32_t r0 = (rows_outer ? outer : inner_first) - box.first_row;
            // Only a neighbour inside the box can be read from the piece's own mask; outside the
            // box, opening_cell consults the map.
            const bool beyond_in_box =
                rows_outer ? r0 + dr >= 0 && r0 + dr < piece.height : c0 + dc >= 0 && c0 + dc < piece.width;
            std::ptrdiff_t at = c0 + static_cast<std::ptrdiff_t>(piece.width) * r0;
            std::int32_t run_first = 0, run_cells = 0;
            bool through = false;
            const auto flush = [&] {
                if (run_cells * cell_size > shortest_opening) {
                    const std::int32_t column = rows_outer ? run_first : outer;
                    const std::int32_t row = rows_outer ? outer : run_first;
                    piece.openings.push_back({.side = side,
                                              .from = run_first * cell_size,
                                              .to = (run_first + run_cells) * cell_size,
                                              .line = side_line(side, column, row),
                                              .through_passage = static_cast<std::uint8_t>(through ? 1 : 0)});
                }
                run_cells = 0;
                through = false;
            };
            for (std::int32_t inner = inner_first; inner <= inner_last; ++inner, at += step) {
                // Cells outside the region, or whose neighbour is a cell of the region inside the
                // box, end the run without a map lookup.
                const bool may_open = own[at] != 0 && !(beyond_in_box && own[at + beyond] != 0);
                const OpeningCell cell = !may_open    ? OpeningCell{}
                                         : rows_outer ? opening_cell(regions, label, side, inner, outer)
                                                      : opening_cell(regions, label, side, outer, inner);
                if (!cell.open) {
                    flush();
                    continue;
                }
                if (run_cells == 0) run_first = inner;
                ++run_cells;
                // The opening is marked as through a passage when any of its cells had one.
                through = through || cell.passage;
            }
            flush();
        }
    }
}

RoomPiece region_piece(std::int32_t map, const RoomRegions& regions, std::int32_t label, const Box& box) {
    // The bounds in units cover the box's cells inclusive; the mask marks only this label's cells,
    // so other regions inside the box stay 0.
    RoomPiece piece{.map = map,
                    .z = regions.z0,
                    .x0 = box.first_column * cell_size,
                    .y0 = box.first_row * cell_size,
                    .x1 = box.last_column * cell_size + cell_size,
                    .y1 = box.last_row * cell_size + cell_size,
                    .width = box.last_column - box.first_column + 1,
                    .height = box.last_row - box.first_row + 1};
    piece.area = box.cells;
    piece.cells.assign(static_cast<std::size_t>(piece.width) * static_cast<std::size_t>(piece.height), 0);
    for (std::int32_t r = 0; r < piece.height; ++r)
        for (std::int32_t c = 0; c < piece.width; ++c)
            piece.cells[c + static_cast<std::size_t>(piece.width) * r] =
                regions.label(box.first_column + c, box.first_row + r) == label ? 1 : 0;
    add_edge_openings(piece, regions, label, box);
    return piece;
}

}  // namespace

std::vector<RoomPiece> extract_rooms(const GameData& data, std::int32_t map, std::int32_t z, std::int32_t smallest,
                                     std::int32_t largest) {
    RoomRegions scratch;
    return extract_rooms(data, map, z, smallest, largest, scratch);
}

std::vector<RoomPiece> extract_rooms(const GameData& data, std::int32_t map, std::int32_t z, std::int32_t smallest,
                                     std::int32_t largest, RoomRegions& regions) {
    std::vector<RoomPiece> pieces;
    // A map number out of range, or a map without items, gives no pieces.
    if (map < 0 || static_cast<std::size_t>(map) >= data.maps.size() || data.maps[map].empty()) return pieces;
    find_regions(expand_globs(data.maps[map], data, map), data, map, z, regions);
    const std::vector<Box> boxes = region_boxes(regions);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        // Both the box's width and its height must lie from smallest to largest units.
        if (box.cells == 0 || !fits(box.first_column, box.last_column, smallest, largest) ||
            !fits(box.first_row, box.last_row, smallest, largest))
            continue;
        const std::int32_t label = static_cast<std::int32_t>(i) + 1;
        RoomPiece piece = region_piece(map, regions, label, box);
        complete_piece(piece, label, regions, data);
        pieces.push_back(std::move(piece));
    }
    // Only the grids' memory serves the next map: the items and their buckets go with this one, so
    // a call frees all it allocates beyond that (what leak hunters count).
    regions.items = {};
    regions.nearby = {};
    return pieces;
}

}  // namespace halvrost::editor::gen
