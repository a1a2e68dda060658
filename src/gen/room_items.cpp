/*
 * Fills a room piece with the map items that belong to it and with the counts read from them.
 * complete_piece first outlines the piece, then gathers candidate items near its box and decides
 * for each whether it is taken, lets furniture that stands together be taken as a group, adds flat
 * items lying under taken furniture, and copies the taken items in, splitting some whole floor
 * tiles into quarters. Wall openings, floor coverage and links are worked out last from the copied
 * items, so they must run after the copy loop.
 */
#include <algorithm>
#include <array>
#include <numeric>

#include "gen/game_data.h"
#include "gen/grown_cells.h"
#include "gen/piece.h"
#include "gen/room_outline.h"
#include "gen/room_piece.h"
#include "gen/room_regions.h"
#include "gen/shape_kinds.h"
#include "gen/square_counts.h"

namespace halvrost::editor::gen {

namespace {

// One footprint_z step is this many height units: an item based at 0 with footprint_z 2 has its
// top at 16.
constexpr std::int32_t z_step = 8;
// A flat item's top must lie within this distance above or below the height.
constexpr std::int32_t floor_reach = 9;
constexpr std::int32_t below_reach = 8;   // items based this far under the height still count
constexpr std::int32_t above_reach = 96;  // items based this high are on another floor
constexpr std::int32_t raised = 16;       // thin items based this high hang on a wall
constexpr std::uint8_t raised_steps = 6;
// Flat items are at most this many footprint_z steps tall.
constexpr std::uint8_t flat_steps = 2;
constexpr std::int32_t room_side_cells = 6;  // region cells a wall opening needs behind it
// How many cells up or left count_floor looks for floor past a flat item's cell.
constexpr std::int32_t past_wall_reach = 16;
constexpr std::uint16_t npc_egg = 1232;
// Shapes never counted as furniture, even when they have height.
constexpr std::uint16_t not_furniture[] = {17, 404, 591, npc_egg};

struct Quarter {
    std::uint16_t whole, quarter;
};
// Each pair gives a whole floor tile shape and the shape that replaces it in four parts when the
// tile only partly touches the room.
constexpr Quarter quartered[] = {{204, 206}, {20, 22}};
// Offsets subtracted from a whole tile's x and y to place each of its four quarters.
constexpr std::int32_t quarter_offsets[4][2] = {{0, 0}, {0, 128}, {128, 0}, {128, 128}};
constexpr std::int32_t quarter_cells = 8;

// One nearby item and the verdict on it. The column and row ranges are the inclusive map cells of
// its footprint, which ends at the cell holding the item's x and y; `box` is its extent in map
// units, used to group furniture.
struct Candidate {
    const MapItem* item = nullptr;
    const ShapeInfo* info = nullptr;
    std::int32_t first_column = 0, last_column = 0, first_row = 0, last_row = 0;
    bool flat = false, wall_like = false, thin = false, furniture = false, taken = false;
    // `cells` is the footprint's cell count; `touching` is how many of those cells have a room
    // cell in the 3 x 3 square round them.
    std::int32_t cells = 0, touching = 0;
    std::int32_t box[3][2]{};  // x, y, z ranges

    bool all_touch() const { return touching == cells; }
};

// Box-local lookups of the piece's room cells and floor.
struct PieceView {
    const RoomPiece& piece;
    const std::vector<std::uint8_t>& room;
    // Map column and row of the box's first cell; local indices are row-major, box width per row.
    std::int32_t fc, fr;

    bool inside(std::int32_t c, std::int32_t r) const {
        return c >= fc && r >= fr && c < fc + piece.width && r < fr + piece.height;
    }
    std::size_t local(std::int32_t c, std::int32_t r) const {
        // Assumes the cell is inside; every caller checks inside first.
        return static_cast<std::size_t>(c - fc) + static_cast<std::size_t>(piece.width) * (r - fr);
    }
    bool room_cell(std::int32_t c, std::int32_t r) const { return inside(c, r) && room[local(c, r)]; }
    bool floor_cell(std::int32_t c, std::int32_t r) const { return inside(c, r) && piece.floor[local(c, r)]; }
};

// Counts over footprints of the piece's room cells, its floor and the cells touching the room (a
// room cell in the 3 x 3 square round them): an item's footprint is read in a few steps however
// large, where floor tiles span 256 cells each.
struct PieceCounts {
    SquareCounts room, floor, touching;  // `touching` over the box grown by one cell all round

    // The touching grid is built over the room grown by one cell, so it is two wider and taller
    // and its coordinates are shifted by one.
    explicit PieceCounts(const PieceView& view)
        : room(view.room, view.piece.width, view.piece.height),
          floor(view.piece.floor, view.piece.width, view.piece.height),
          touching(grown_by(view.room, view.piece.width, view.piece.height, 1), view.piece.width + 2,
                   view.piece.height + 2) {}
};

// Flat means solid, at most flat_steps steps tall, with the top near the height. Example at height
// 0: based at -8 with footprint_z 1 the top is 0, flat; footprint_z 3 is never flat.
bool is_flat(const ShapeInfo* info, std::int32_t z, std::int32_t z0) {
    if (!info || (info->flags & shape_flag::solid) == 0 || info->footprint_z > flat_steps) return false;
    const std::int32_t top = z + z_step * info->footprint_z;
    return top >= z0 - floor_reach && top <= z0 + floor_reach;
}

// Every footprint cell must be inside the map grids and marked as a floor tile.
bool on_floor_tiles(const Candidate& cand, const RoomRegions& regions) {
    for (std::int32_t r = cand.first_row; r <= cand.last_row; ++r)
        for (std::int32_t c = cand.first_column; c <= cand.last_column; ++c)
            if (!regions.grids.contains(c, r) || !regions.marked(regions.grids.index(c, r), cell_mark::floor_tile))
                return false;
    return true;
}

// Whether the thin item's cell has a room cell just past it.
bool room_past(const PieceView& view, const ShapeInfo& info, std::int32_t c, std::int32_t r) {
    // An item long in x looks one row down, one long in y looks one column right, and any other
    // thin item checks the three cells down, right and diagonally.
    if (info.footprint_x > 1 && info.footprint_y < 2) return view.room_cell(c, r + 1);
    if (info.footprint_x < 2 && info.footprint_y > 1) return view.room_cell(c + 1, r);
    return view.room_cell(c + 1, r) || view.room_cell(c, r + 1) || view.room_cell(c + 1, r + 1);
}

std::vector<Candidate> candidates(const PieceView& view, const RoomRegions& regions, const GameData& data) {
    const std::int32_t z0 = regions.z0;
    // The box grown by two cells on every side, inclusive.
    const CellSpan reach{view.fc - 2, view.fc + view.piece.width + 1, view.fr - 2, view.fr + view.piece.height + 1};
    const std::vector<std::uint32_t> near = regions.nearby.near(reach);
    const PieceCounts counts(view);
    std::vector<Candidate> list;
    list.reserve(near.size());
    for (const std::uint32_t i : near) {
        const MapItem& item = regions.items[i];
        Candidate cand{.item = &item, .info = data.info(item.shape)};
        const ShapeInfo* info = cand.info;
        cand.flat = is_flat(info, item.z, z0);
        // Kept when based no lower than eight under the height, or lower but flat, and always
        // below the height plus 96. Example at height 100: a flat item at 88 stays, a solid block
        // at 88 goes, anything at 196 goes.
        if (!(item.z >= z0 - below_reach || cand.flat) || item.z >= z0 + above_reach) continue;
        const std::int32_t fx = info ? info->footprint_x : 0, fy = info ? info->footprint_y : 0;
        cand.last_column = item.x / cell_size;
        cand.last_row = item.y / cell_size;
        // A zero footprint side is treated as one cell.
        cand.first_column = cand.last_column - std::max(fx, 1) + 1;
        cand.first_row = cand.last_row - std::max(fy, 1) + 1;
        // Items whose footprint misses the grown box are dropped.
        if (cand.last_column < reach.c0 || cand.first_column > reach.c1 || cand.last_row < reach.r0 ||
            cand.first_row > reach.r1)
            continue;
        cand.wall_like = info && (wall_kind(*info) || is_passage_shape(item.shape));
        // Items without shape info are never thin, wall-like or furniture.
        cand.thin = info && (fx < 2 || fy < 2);
        // Footprint in box-local cells; it may start before the box or run past it.
        const std::int32_t c0 = cand.first_column - view.fc, c1 = cand.last_column - view.fc;
        const std::int32_t r0 = cand.first_row - view.fr, r1 = cand.last_row - view.fr;
        cand.cells = (c1 - c0 + 1) * (r1 - r0 + 1);
        cand.touching = counts.touching.within(c0 + 1, c1 + 1, r0 + 1, r1 + 1);
        const bool in_room = counts.room.within(c0, c1, r0, r1) > 0;
        const bool on_floor = counts.floor.within(c0, c1, r0, r1) > 0;
        bool past = false;
        if (cand.thin && !cand.wall_like)
            for (std::int32_t r = cand.first_row; r <= cand.last_row; ++r)
                for (std::int32_t c = cand.first_column; c <= cand.last_column; ++c)
                    past = past || room_past(view, *info, c, r);
        // Flat items are taken over the piece's floor; wall-like ones when at least half their
        // cells touch the room, so a 4-cell wall with 2 touching is taken; others when any cell is
        // a room cell or, for thin non-wall items, a room cell lies just past one.
        if (cand.flat)
            cand.taken = on_floor;
        else if (cand.wall_like)
            cand.taken = 2 * cand.touching >= cand.cells;
        else
            cand.taken = in_room || past;
        // A flat item on floor tiles that is not itself a floor piece is taken only when every
        // footprint cell touches the room.
        if (cand.flat && cand.taken && !is_floor_piece(*info) && on_floor_tiles(cand, regions))
            cand.taken = cand.all_touch();
        // Furniture has shape info, some height, is neither wall-like nor flat, and is not in
        // not_furniture.
        cand.furniture =
            info && !cand.wall_like && !cand.flat && info->footprint_z > 0 &&
            std::find(std::begin(not_furniture), std::end(not_furniture), item.shape) == std::end(not_furniture);
        // Without shape info the box stays all zeros.
        if (info) {
            cand.box[0][0] = item.x - cell_size * fx;
            cand.box[0][1] = item.x;
            cand.box[1][0] = item.y - cell_size * fy;
            cand.box[1][1] = item.y;
            cand.box[2][0] = item.z;
            cand.box[2][1] = item.z + z_step * info->footprint_z;
        }
        list.push_back(cand);
    }
    return list;
}

// Closed intervals: boxes that only touch still meet. `axes` tests the first that many of x, y and
// z.
bool boxes_meet(const Candidate& a, const Candidate& b, int axes) {
    for (int i = 0; i < axes; ++i)
        if (a.box[i][1] < b.box[i][0] || b.box[i][1] < a.box[i][0]) return false;
    return true;
}

// Furniture that stands together is taken together, and only when all of it lies by the room.
void take_groups(std::vector<Candidate>& list) {
    // Union-find over the list, with path halving in root.
    std::vector<std::size_t> parent(list.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    // Only furniture pairs whose 3D boxes meet are joined, and joining is transitive, so a chain
    // of touching pieces forms one group.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; list[i].furniture && j < list.size(); ++j)
            if (list[j].furniture && boxes_meet(list[i], list[j], 3)) parent[root(j)] = root(i);
    std::vector<std::uint8_t> any_taken(list.size(), 0), all_touch(list.size(), 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].furniture) continue;
        if (list[i].taken) any_taken[root(i)] = 1;
        if (!list[i].all_touch()) all_touch[root(i)] = 0;
    }
    // A group is taken when any member was taken and every member touches the room throughout. A
    // chair taken beside a table that only half touches is dropped with it; a table taken beside
    // an untaken fully touching chair brings the chair.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].furniture) list[i].taken = any_taken[root(i)] && all_touch[root(i)];
}

// Floor pieces under taken furniture come with it.
void take_floor_under_furniture(std::vector<Candidate>& list, std::int32_t z0) {
    for (Candidate& cand : list) {
        if (cand.taken || cand.furniture || !is_flat(cand.info, cand.item->z, z0)) continue;
        for (const Candidate& other : list) {
            // Only taken furniture based at most floor_reach above the height carries floor; the
            // overlap test is strict, so boxes that only share an edge do not count.
            if (!other.taken || !other.furniture || other.item->z > z0 + floor_reach) continue;
            if (cand.box[0][0] < other.box[0][1] && other.box[0][0] < cand.box[0][1] &&
                cand.box[1][0] < other.box[1][1] && other.box[1][0] < cand.box[1][1]) {
                cand.taken = true;
                break;
            }
        }
    }
}

// Only listed whole shapes that are floor pieces and do not touch the room everywhere are split.
const Quarter* quartered_tile(const Candidate& cand) {
    for (const Quarter& q : quartered)
        if (cand.item->shape == q.whole && cand.info && is_floor_piece(*cand.info) && !cand.all_touch()) return &q;
    return nullptr;
}

// Each quarter is a copy of the tile with the quarter shape and its anchor moved back by the
// offset; it is kept only when its quarter_cells square holds a floor cell. Quarters skip
// count_item.
void add_quarters(RoomPiece& piece, const Candidate& cand, const Quarter& q, const PieceView& view) {
    for (const auto& offset : quarter_offsets) {
        MapItem quarter = *cand.item;
        quarter.shape = q.quarter;
        quarter.x -= offset[0];
        quarter.y -= offset[1];
        bool carries = false;
        for (std::int32_t r = quarter.y / cell_size - quarter_cells + 1; r <= quarter.y / cell_size; ++r)
            for (std::int32_t c = quarter.x / cell_size - quarter_cells + 1; c <= quarter.x / cell_size; ++c)
                carries = carries || view.floor_cell(c, r);
        if (carries) piece.items.push_back(std::move(quarter));
    }
}

void count_item(RoomPiece& piece, const Candidate& cand, const GameData& data, std::int32_t z0) {
    const MapItem& item = *cand.item;
    // An item of this shape counts as an NPC only with frame 0.
    if (item.shape == npc_egg && item.frame == 0) ++piece.npcs;
    // Thin items based at least `raised` above the height and at most raised_steps tall hang on a
    // wall and are kept but not counted as furniture; `thin` implies info is present.
    const bool raised_thin = cand.thin && item.z >= z0 + raised && cand.info->footprint_z <= raised_steps;
    if (cand.furniture && item.z >= z0 - below_reach && !raised_thin) ++piece.furniture;
    const std::string& name = data.class_name(item.shape);
    const std::int32_t category = shape_category(name);
    if (category != shape_category_value::none) ++piece.categories[category];
    // Cameras, alarm boxes, guns and lasers are recognised by class name.
    if (name.starts_with("CAMERANS") || name.starts_with("CAMERAEW") || name.starts_with("CAMERACO")) ++piece.cameras;
    if (name == "ALARMBOX") ++piece.alarm_boxes;
    if (is_gun_class(name)) ++piece.guns;
    if (name.starts_with("LAZER")) ++piece.lasers;
}

// For each wall item of size 3 or more based within eight of the height, each of its two sides
// gets an opening when, behind every cell along the wall, the six cells on that side all carry
// this piece's label.
void add_wall_openings(RoomPiece& piece, std::int32_t label, const RoomRegions& regions, const GameData& data) {
    constexpr std::int32_t steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (std::size_t i = 0; i < piece.items.size(); ++i) {
        const MapItem& item = piece.items[i];
        const ShapeInfo* info = data.info(item.shape);
        const auto kind = info ? wall_kind(*info) : std::nullopt;
        if (!kind || kind->size < 3 || item.z < regions.z0 - below_reach || item.z > regions.z0 + below_reach) continue;
        const bool along_x = kind->orientation == 0;
        // The wall runs 2 to the power of its size cells back from its anchor: size 3 ending at
        // column 20 covers columns 13 to 20.
        const std::int32_t length = 1 << kind->size;
        const std::int32_t column = item.x / cell_size, row = item.y / cell_size;
        const std::int32_t last = along_x ? column : row, first = last - length + 1;
        for (std::int32_t side : along_x ? std::array{0, 2} : std::array{1, 3}) {
            bool backed = true;
            for (std::int32_t along = first; along <= last && backed; ++along)
                for (std::int32_t d = 1; d <= room_side_cells && backed; ++d) {
                    // Cells are stepped opposite to steps[side]: side 0 checks the rows below the
                    // wall, side 1 the columns to its left.
                    const std::int32_t c = (along_x ? along : column) - d * steps[side][0];
                    const std::int32_t r = (along_x ? row : along) - d * steps[side][1];
                    backed = regions.label(c, r) == label;
                }
            if (!backed) continue;
            const std::int32_t at = along_x ? row : column;
            // The line is the wall cell's edge on the side that was checked: the far edge for
            // sides 0 and 3, the near edge for 1 and 2.
            const std::int32_t line = side == 0 || side == 3 ? at * cell_size + cell_size : at * cell_size;
            const Opening opening{
                .side = side, .from = first * cell_size, .to = (last + 1) * cell_size, .line = line, .from_wall = 1};
            // An opening overlapping one already recorded on the same side and line is not added
            // again.
            const bool overlapped = std::any_of(piece.openings.begin(), piece.openings.end(), [&](const Opening& o) {
                return o.side == side && o.line == line && o.from < opening.to && opening.from < o.to;
            });
            if (!overlapped) piece.openings.push_back(opening);
        }
    }
}

// Cells of `floor` and the flat items of the piece that cover them.
void count_floor(RoomPiece& piece, const PieceView& view, const GameData& data, std::int32_t z0) {
    // Marks the box cells under any flat item of the piece.
    std::vector<std::uint8_t> covered(piece.floor.size(), 0);
    for (const MapItem& item : piece.items) {
        const ShapeInfo* info = data.info(item.shape);
        if (!is_flat(info, item.z, z0)) continue;
        // Info is present here, since is_flat is false without it.
        const std::int32_t fx = info->footprint_x, fy = info->footprint_y;
        for (std::int32_t r = item.y / cell_size - std::max(fy, 1) + 1; r <= item.y / cell_size; ++r)
            for (std::int32_t c = item.x / cell_size - std::max(fx, 1) + 1; c <= item.x / cell_size; ++c) {
                if (view.inside(c, r)) covered[view.local(c, r)] = 1;
                // A cell of a full-footprint flat item with no floor at itself or its up, left and
                // up-left neighbours adds one to floor_past_walls when floor lies two to sixteen
                // cells straight up or left.
                if (fx == 0 || fy == 0 || view.floor_cell(c, r) || view.floor_cell(c, r - 1) ||
                    view.floor_cell(c - 1, r) || view.floor_cell(c - 1, r - 1))
                    continue;
                for (std::int32_t d = 2; d <= past_wall_reach; ++d)
                    if (view.floor_cell(c, r - d) || view.floor_cell(c - d, r)) {
                        ++piece.floor_past_walls;
                        break;
                    }
            }
    }
    // no_floor counts floor cells that no flat item covers.
    for (std::size_t i = 0; i < covered.size(); ++i)
        if (piece.floor[i] && !covered[i]) ++piece.no_floor;
}

void add_links(RoomPiece& piece, const RoomRegions& regions, const GameData& data) {
    // Counts the piece's items on this link whose class has code.
    const auto coded_with = [&](std::uint8_t link) {
        return std::count_if(piece.items.begin(), piece.items.end(), [&](const MapItem& item) {
            return item_link(item) == link && data.class_has_code(item.shape);
        });
    };
    for (const MapItem& item : piece.items) {
        const std::uint8_t link = item_link(item);
        if (link == 0 || !data.class_has_code(item.shape)) continue;
        if (std::find(piece.links.begin(), piece.links.end(), link) != piece.links.end()) continue;
        // A link is listed once, and only when the piece holds as many coded items on it as the
        // whole map does: with three on the map, a piece holding all three lists it, one holding
        // two does not.
        if (regions.coded_links[link] == coded_with(link)) piece.links.push_back(link);
    }
}

}  // namespace

void complete_piece(RoomPiece& piece, std::int32_t label, const RoomRegions& regions, const GameData& data) {
    // Sets the piece's floor, border counts and squared value, and returns the room cells the item
    // tests read.
    const std::vector<std::uint8_t> room = outline_piece(piece, label, regions, data);
    const PieceView view{piece, room, piece.x0 / cell_size, piece.y0 / cell_size};
    std::vector<Candidate> list = candidates(view, regions, data);
    take_groups(list);
    // Runs after grouping, so furniture's taken state is final.
    take_floor_under_furniture(list, regions.z0);
    for (const Candidate& cand : list) {
        if (!cand.taken) continue;
        if (const Quarter* q = quartered_tile(cand)) {
            add_quarters(piece, cand, *q, view);
            continue;
        }
        piece.items.push_back(*cand.item);
        count_item(piece, cand, data, regions.z0);
    }
    // Openings, floor coverage and links read piece.items, so they come after the copy loop.
    add_wall_openings(piece, label, regions, data);
    count_floor(piece, view, data, regions.z0);
    add_links(piece, regions, data);
}

}  // namespace halvrost::editor::gen
