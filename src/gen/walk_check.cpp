#include "gen/walk_check.h"

#include <algorithm>
#include <array>
#include <deque>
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
        if (parent.links < room.links) return doorway_point(room, parent);
    }
    const auto middle = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>((std::int64_t{a} + b) / 2);
    };
    return {middle(room.x0, room.x1), middle(room.y0, room.y1), room.z};
}

WalkGrid::WalkGrid(MapGrids grids)
    : grids_(std::move(grids)), closed_(grids_.walkable.size(), 0), reached_(grids_.walkable.size(), 0) {
    update_standable();
}

bool WalkGrid::blocked(std::size_t i) const { return (!grids_.walkable[i] && !grids_.passages[i]) || closed_[i]; }

// Two passes of a 4-wide window: rows first, then columns over the row results. A window reaching
// past the grid, or before column or row 0, is blocked.
void WalkGrid::update_standable() {
    const std::int32_t first_column = std::max(1, grids_.first_column + 1);
    const std::int32_t first_row = std::max(1, grids_.first_row + 1);
    const std::int32_t end_column = grids_.end_column() - (walker_size - 2);
    const std::int32_t end_row = grids_.end_row() - (walker_size - 2);
    std::vector<std::uint8_t> row_free(grids_.walkable.size(), 0);
    for (std::int32_t r = grids_.first_row; r < grids_.end_row(); ++r)
        for (std::int32_t c = first_column; c < end_column; ++c) {
            bool free = true;
            for (std::int32_t k = c - 1; k < c - 1 + walker_size && free; ++k) free = !blocked(grids_.index(k, r));
            row_free[grids_.index(c, r)] = free;
        }
    standable_.assign(grids_.walkable.size(), 0);
    for (std::int32_t r = first_row; r < end_row; ++r)
        for (std::int32_t c = first_column; c < end_column; ++c) {
            bool free = true;
            for (std::int32_t k = r - 1; k < r - 1 + walker_size && free; ++k) free = row_free[grids_.index(c, k)];
            standable_[grids_.index(c, r)] = free;
        }
}

bool WalkGrid::stands(Cell cell) const {
    return grids_.contains(cell.column, cell.row) && standable_[grids_.index(cell.column, cell.row)];
}

std::optional<Cell> WalkGrid::find_start_cell(const Point3& start) const {
    const Cell centre = point_cell(start);
    if (stands(centre)) return centre;
    for (std::int32_t radius = 1; radius <= search_radius; ++radius)
        for (std::int32_t dr = -radius; dr <= radius; ++dr)
            for (std::int32_t dc = -radius; dc <= radius; ++dc)
                if (const Cell cell{centre.column + dc, centre.row + dr}; stands(cell)) return cell;
    return std::nullopt;
}

void WalkGrid::flood_fill(Cell start) {
    std::fill(reached_.begin(), reached_.end(), 0);
    if (!grids_.contains(start.column, start.row)) return;
    reached_[grids_.index(start.column, start.row)] = 1;
    std::deque<Cell> queue{start};
    while (!queue.empty()) {
        const Cell cell = queue.front();
        queue.pop_front();
        for (const Cell step : neighbour_steps) {
            const Cell next{cell.column + step.column, cell.row + step.row};
            if (!stands(next) || reached_[grids_.index(next.column, next.row)]) continue;
            reached_[grids_.index(next.column, next.row)] = 1;
            queue.push_back(next);
        }
    }
}

bool WalkGrid::reached_near(const Point3& point) const {
    const Cell centre = point_cell(point);
    for (std::int32_t dr = -search_radius; dr <= search_radius; ++dr)
        for (std::int32_t dc = -search_radius; dc <= search_radius; ++dc) {
            const std::int32_t c = centre.column + dc, r = centre.row + dr;
            if (grids_.contains(c, r) && reached_[grids_.index(c, r)]) return true;
        }
    return false;
}

void WalkGrid::close_only(const Point3& corner, std::int32_t footprint_x, std::int32_t footprint_y) {
    std::fill(closed_.begin(), closed_.end(), 0);
    const std::int32_t last_column = corner[0] / cell_size, last_row = corner[1] / cell_size;
    for (std::int32_t r = std::max(0, last_row - footprint_y + 1); r <= last_row; ++r)
        for (std::int32_t c = std::max(0, last_column - footprint_x + 1); c <= last_column; ++c)
            if (grids_.contains(c, r)) closed_[grids_.index(c, r)] = 1;
    update_standable();
}

std::string check_walkable(const Result& level, const GameData& data, std::int32_t* choice) {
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
        if (!door) continue;
        grid.close_only(lock.door, door->footprint_x, door->footprint_y);
        grid.flood_fill(*start);
        if (grid.reached_near(room_target(level, lock.room))) {
            if (choice) *choice = lock.room;
            return text_for("room ", lock.room, " can be walked to round its card door");
        }
    }
    return {};
}

}  // namespace halvrost::editor::gen
