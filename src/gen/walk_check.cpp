/*
 * Checks a built level: builds its floor grids at height 0, works out where the 4 x 4 walker can
 * stand, and floods from the start cell. check_walkable tests, in order, each room target, the
 * exit, keys, gun panels and steam valves with reached_near. Then, for each lock, close_only shuts
 * that lock's door and reopens the one shut before it. close_only also reworks standability over
 * both spans before the next flood_fill reads it. If the locked room is still reached, the level
 * fails.
 */
#include "gen/walk_check.h"

#include <algorithm>
#include <array>
#include <utility>

#include "gen/game_data.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t point_margin = 24;     // units between a point and its cell's origin
constexpr std::int32_t walker_size = 4;       // cells each way, from one before the standing cell
constexpr std::int32_t search_radius = 3;     // cells, for the start and for reached points
constexpr std::int32_t layout_cell = 1280;    // units per multi-storey layout cell
constexpr std::int32_t doorway_centre = 2456; // units from a layout cell's origin to its doorway
constexpr std::int32_t near_inset = 143;      // units in from the floor's near edge
constexpr std::int32_t far_inset = 96;        // units in from the floor's far edge

constexpr std::array<Cell, 4> neighbour_steps = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};  // up, right, down, left

bool valid_room(const Result& level, std::int32_t room) {
    return room >= 0 && static_cast<std::size_t>(room) < level.rooms.size();
}

// The point beside the doorway of a passage between two rooms of the layout grid.
Point3 doorway_point(const Room& room, const Room& parent) {
    // Rooms in the same layout row share a passage along x. The point sits near_inset in from the
    // room's low x edge when the parent lies to the left, else far_inset in from its high edge, at
    // the row's doorway y. For example, cell_y 2 gives y = 2 * 1280 + 2456 = 5016. Otherwise the
    // passage runs along y, mirrored.
    if (room.cell_y == parent.cell_y)
        return {parent.cell_x < room.cell_x ? room.x0 + near_inset : room.x1 - far_inset,
                room.cell_y * layout_cell + doorway_centre, room.z};
    return {room.cell_x * layout_cell + doorway_centre,
            parent.cell_y < room.cell_y ? room.y0 + near_inset : room.y1 - far_inset, room.z};
}

std::string text_for(const char* before, std::int32_t room, const char* after) {
    return before + std::to_string(room) + after;
}

// A point that must be reached, the room its text names and the room to avoid when it is not.
struct Goal {
    Point3 point;
    std::int32_t named = 0;
    std::int32_t avoid = 0;
};

// The problem of the first element whose goal was not reached.
template <typename List, typename GoalOf>
std::string first_unreached(const WalkGrid& grid, const List& list, GoalOf goal_of, const char* what,
                            std::int32_t* choice) {
    // Goals are checked in list order, and only the first unreached one is reported. For a key,
    // `choice` gets the key's room rather than the locked room.
    for (const auto& element : list)
        if (const Goal goal = goal_of(element); !grid.reached_near(goal.point)) {
            if (choice) *choice = goal.avoid;
            return text_for(what, goal.named, " cannot be walked to");
        }
    return {};
}

}  // namespace

// Wide arithmetic: a point may lie anywhere in the 32-bit range.
Cell point_cell(const Point3& point) {
    const auto cell = [](std::int32_t at) {
        // Example: x = 56 gives (56 - 24) / 16 = 2. x = 10 gives -14 / 16 = 0 by truncation, so
        // column 0 takes the points from 9 to 39.
        return static_cast<std::int32_t>((std::int64_t{at} - point_margin) / cell_size);
    };
    return {cell(point[0]), cell(point[1])};
}

Point3 room_target(const Result& level, std::int32_t index) {
    if (!valid_room(level, index)) return {};
    const Room& room = level.rooms[static_cast<std::size_t>(index)];
    if (room.target[0] > 0) return room.target;
    for (const Passage& passage : level.passages) {
        if (passage.room_a != index && passage.room_b != index) continue;
        const std::int32_t other = passage.room_a == index ? passage.room_b : passage.room_a;
        if (!valid_room(level, other)) continue;
        const Room& parent = level.rooms[static_cast<std::size_t>(other)];
        // Equal link counts do not qualify, and passages naming an invalid room are skipped.
        if (parent.links < room.links) return doorway_point(room, parent);
    }
    const auto middle = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>((std::int64_t{a} + b) / 2);
    };
    return {middle(room.x0, room.x1), middle(room.y0, room.y1), room.z};
}

WalkGrid::WalkGrid(MapGrids grids)
    : grids_(std::move(grids)),
      closed_(grids_.walkable.size(), 0),
      reached_(grids_.walkable.size(), 0),
      standable_(grids_.walkable.size(), 0) {
    // update_standable only writes cells whose whole window lies on the grid, so border cells keep
    // the 0 they start with.
    update_standable({grids_.first_column, grids_.end_column() - 1, grids_.first_row, grids_.end_row() - 1});
}

bool WalkGrid::blocked(std::size_t i) const { return (!grids_.walkable[i] && !grids_.passages[i]) || closed_[i]; }

void WalkGrid::set_closed(const CellSpan& cells, std::uint8_t value) {
    for (std::int32_t r = cells.r0; r <= cells.r1; ++r)
        for (std::int32_t c = cells.c0; c <= cells.c1; ++c) closed_[grids_.index(c, r)] = value;
}

// Two passes of a 4-wide window: rows first, then columns over the row results. A window reaching
// past the grid, or before column or row 0, is blocked: such cells stay unstandable.
void WalkGrid::update_standable(const CellSpan& cells) {
    // An empty span, as closed_cells_ is before the first close_only, changes nothing.
    if (cells.c1 < cells.c0 || cells.r1 < cells.r0) return;
    constexpr std::int32_t before = 1, after = walker_size - 2;  // window cells round the standing one
    // The walker on column c covers c - 1 to c + 2, so the cells whose window meets c0 to c1 run
    // from c0 - 2 to c1 + 1. The range is also cut to windows wholly on the grid and to columns
    // from 1. Rows work alike.
    const std::int32_t c0 = std::max({1, grids_.first_column + before, cells.c0 - after});
    const std::int32_t r0 = std::max({1, grids_.first_row + before, cells.r0 - after});
    const std::int32_t c1 = std::min(grids_.end_column() - 1 - after, cells.c1 + before);
    const std::int32_t r1 = std::min(grids_.end_row() - 1 - after, cells.r1 + before);
    if (c1 < c0 || r1 < r0) return;
    const std::int32_t width = c1 - c0 + 1, first_row = r0 - before;
    row_free_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(r1 + after - first_row + 1), 0);
    const auto row_free = [&](std::int32_t c, std::int32_t r) -> std::uint8_t& {
        return row_free_[static_cast<std::size_t>(c - c0) + static_cast<std::size_t>(width) * (r - first_row)];
    };
    for (std::int32_t r = first_row; r <= r1 + after; ++r)
        for (std::int32_t c = c0; c <= c1; ++c) {
            bool free = true;
            // First pass: whether all four cells from c - 1 to c + 2 of row r are open.
            for (std::int32_t k = c - before; k <= c + after && free; ++k) free = !blocked(grids_.index(k, r));
            row_free(c, r) = free;
        }
    for (std::int32_t r = r0; r <= r1; ++r)
        for (std::int32_t c = c0; c <= c1; ++c) {
            bool free = true;
            // Second pass: the column's row results for rows r - 1 to r + 2 must all be free,
            // which together cover the 4 x 4 window.
            for (std::int32_t k = r - before; k <= r + after && free; ++k) free = row_free(c, k);
            standable_[grids_.index(c, r)] = free;
        }
}

bool WalkGrid::stands(Cell cell) const {
    return grids_.contains(cell.column, cell.row) && standable_[grids_.index(cell.column, cell.row)];
}

std::optional<Cell> WalkGrid::find_start_cell(const Point3& start) const {
    const Cell centre = point_cell(start);
    if (stands(centre)) return centre;
    // Each radius scans its full square, so inner cells are checked again. The first standable
    // cell wins.
    for (std::int32_t radius = 1; radius <= search_radius; ++radius)
        for (std::int32_t dr = -radius; dr <= radius; ++dr)
            for (std::int32_t dc = -radius; dc <= radius; ++dc)
                if (const Cell cell{centre.column + dc, centre.row + dr}; stands(cell)) return cell;
    return std::nullopt;
}

void WalkGrid::flood_fill(Cell start) {
    // Clearing first makes each fill reflect only the door closed now. A start off the grid leaves
    // nothing reached.
    std::fill(reached_.begin(), reached_.end(), 0);
    if (!grids_.contains(start.column, start.row)) return;
    reached_[grids_.index(start.column, start.row)] = 1;
    // queue_ is read by index, not popped. Each cell is marked when queued, so no cell is queued
    // twice.
    queue_.assign(1, static_cast<std::uint32_t>(grids_.index(start.column, start.row)));
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const Cell cell{grids_.column_of(queue_[head]), grids_.row_of(queue_[head])};
        for (const Cell step : neighbour_steps) {
            const Cell next{cell.column + step.column, cell.row + step.row};
            if (!stands(next) || reached_[grids_.index(next.column, next.row)]) continue;
            reached_[grids_.index(next.column, next.row)] = 1;
            queue_.push_back(static_cast<std::uint32_t>(grids_.index(next.column, next.row)));
        }
    }
}

bool WalkGrid::reached_near(const Point3& point) const {
    const Cell centre = point_cell(point);
    // Tests the 7 x 7 cells around the point's cell, skipping those off the grid.
    for (std::int32_t dr = -search_radius; dr <= search_radius; ++dr)
        for (std::int32_t dc = -search_radius; dc <= search_radius; ++dc) {
            const std::int32_t c = centre.column + dc, r = centre.row + dr;
            if (grids_.contains(c, r) && reached_[grids_.index(c, r)]) return true;
        }
    return false;
}

// Only the standing cells next to the opened and the closed cells can change.
void WalkGrid::close_only(const Point3& corner, std::int32_t footprint_x, std::int32_t footprint_y) {
    const CellSpan opened = closed_cells_;
    set_closed(opened, 0);
    // The corner is the footprint's far cell, and the footprint runs back from it. For example, x
    // = 160 with 16-unit cells and footprint_x 3 gives columns 8 to 10. No margin is taken off,
    // unlike point_cell.
    const std::int32_t last_column = corner[0] / cell_size, last_row = corner[1] / cell_size;
    closed_cells_ = {std::max({0, grids_.first_column, last_column - footprint_x + 1}),
                     std::min(last_column, grids_.end_column() - 1),
                     std::max({0, grids_.first_row, last_row - footprint_y + 1}),
                     std::min(last_row, grids_.end_row() - 1)};
    set_closed(closed_cells_, 1);
    update_standable(opened);
    update_standable(closed_cells_);
}

std::string check_walkable(const Result& level, const GameData& data, std::int32_t* choice) {
    // The order of these checks decides which problem is reported. Rooms are checked from index 1,
    // so room 0 is not tested.
    if (level.rooms.empty()) return "no room";
    WalkGrid grid(map_grids(level.items, data, 0));
    const std::optional<Cell> start = grid.find_start_cell(level.start);
    if (!start) return "the start stands on no open floor";
    grid.flood_fill(*start);
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(level.rooms.size()); ++i)
        if (!grid.reached_near(room_target(level, i))) {
            if (choice) *choice = i;
            return text_for("room ", i, " cannot be walked to");
        }
    if (!grid.reached_near(level.exit)) return "the exit cannot be walked to";
    std::string problem = first_unreached(
        grid, level.locks, [](const Lock& l) { return Goal{l.key, l.room, l.key_room}; }, "the key of room ", choice);
    if (problem.empty())
        problem = first_unreached(
            grid, level.gun_panels, [](const GunPanel& g) { return Goal{g.panel, g.room, g.room}; },
            "the gun panel of room ", choice);
    if (problem.empty())
        problem = first_unreached(
            grid, level.steam_valves, [](const SteamValve& v) { return Goal{v.valve, v.room, v.room}; },
            "the steam valve of room ", choice);
    if (!problem.empty()) return problem;
    for (const Lock& lock : level.locks) {
        const ShapeInfo* door = data.info(lock.door_shape);
        // A lock whose door shape has no info is not checked, and the door closed before stays
        // closed.
        if (!door) continue;
        grid.close_only(lock.door, door->footprint_x, door->footprint_y);
        grid.flood_fill(*start);
        // Reaching the locked room's target with its door shut means there is another way in.
        if (grid.reached_near(room_target(level, lock.room))) {
            if (choice) *choice = lock.room;
            return text_for("room ", lock.room, " can be walked to round its card door");
        }
    }
    return {};
}

}  // namespace halvrost::editor::gen
