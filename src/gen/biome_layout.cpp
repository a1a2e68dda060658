#include "gen/biome_layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

#include "gen/random_stream.h"
#include "gen/room_graph.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t most_rooms = 16;
constexpr std::int32_t fewest_drawn_rooms = 6, most_drawn_rooms = 10;
constexpr std::int32_t growth_tries = 1000;
constexpr std::int32_t extra_passage_percent = 20;
constexpr std::int32_t fewest_drawn_locks = 1, most_drawn_locks = 3;
constexpr std::int32_t two_storey_percent = 75;
constexpr std::int32_t room_step = 256;       // rooms start and end on this step inside their cell
constexpr std::int32_t lift_clearance = 512;  // a lift corridor needs at least this much between its rooms
constexpr std::int32_t lock_kinds = 4;

struct Step {
    std::int32_t dx, dy;
};
constexpr std::array<Step, 4> directions = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// Each cell: -1 or the room in it.
class Grid {
public:
    Grid() { std::fill(&cells_[0][0], &cells_[0][0] + biome_grid_cells * biome_grid_cells, -1); }
    static bool inside(std::int32_t x, std::int32_t y) {
        return x >= 0 && y >= 0 && x < biome_grid_cells && y < biome_grid_cells;
    }
    std::int32_t room(std::int32_t x, std::int32_t y) const { return inside(x, y) ? cells_[y][x] : -1; }
    void set(std::int32_t x, std::int32_t y, std::int32_t room) { cells_[y][x] = room; }

private:
    std::int32_t cells_[biome_grid_cells][biome_grid_cells];
};

void add_room(Result& level, Grid& grid, std::int32_t x, std::int32_t y) {
    grid.set(x, y, static_cast<std::int32_t>(level.rooms.size()));
    Room room;
    room.cell_x = x;
    room.cell_y = y;
    level.rooms.push_back(room);
}

void add_passage(Result& level, std::int32_t from, std::int32_t to) {
    Passage passage;
    passage.room_a = from;
    passage.room_b = to;
    level.passages.push_back(passage);
}

std::int32_t room_count(const Result& level) { return static_cast<std::int32_t>(level.rooms.size()); }

// Room 0 in a drawn cell (row first), then rooms grown off a drawn room in a drawn direction.
Grid grow_rooms(Result& level, std::uint64_t& random, std::int32_t wanted) {
    Grid grid;
    const std::int32_t y = random_below(random, biome_grid_cells);
    const std::int32_t x = random_below(random, biome_grid_cells);
    add_room(level, grid, x, y);
    for (std::int32_t attempt = 0; attempt < growth_tries && room_count(level) < wanted; ++attempt) {
        const std::int32_t from = random_below(random, room_count(level));
        const Step step = directions[static_cast<std::size_t>(random_below(random, 4))];
        const Room& room = level.rooms[static_cast<std::size_t>(from)];
        const std::int32_t nx = room.cell_x + step.dx, ny = room.cell_y + step.dy;
        if (!Grid::inside(nx, ny) || grid.room(nx, ny) >= 0) continue;
        add_room(level, grid, nx, ny);
        add_passage(level, from, room_count(level) - 1);
    }
    return grid;
}

bool joined(const Result& level, std::int32_t a, std::int32_t b) {
    return std::any_of(level.passages.begin(), level.passages.end(), [&](const Passage& p) {
        return (p.room_a == a && p.room_b == b) || (p.room_a == b && p.room_b == a);
    });
}

// Loops: a room and its neighbour to the right, then below, not yet joined, one time in five.
void add_extra_passages(Result& level, const Grid& grid, std::uint64_t& random) {
    for (std::int32_t i = 0; i < room_count(level); ++i) {
        const Room& room = level.rooms[static_cast<std::size_t>(i)];
        for (const Step step : {Step{1, 0}, Step{0, 1}}) {
            const std::int32_t other = grid.room(room.cell_x + step.dx, room.cell_y + step.dy);
            if (other >= 0 && !joined(level, i, other) && random_percent(random, extra_passage_percent))
                add_passage(level, i, other);
        }
    }
}

// A breadth-first search from the start room over every passage in index order: each room's
// distance (-1 when unreached) and the passage it was first reached through.
struct Search {
    std::vector<std::int32_t> distance;
    std::vector<std::int32_t> arrival;
};

Search search_from(const Result& level, std::int32_t start) {
    Search search{std::vector<std::int32_t>(level.rooms.size(), -1), std::vector<std::int32_t>(level.rooms.size(), -1)};
    std::deque<std::int32_t> queue{start};
    search.distance[static_cast<std::size_t>(start)] = 0;
    while (!queue.empty()) {
        const std::int32_t room = queue.front();
        queue.pop_front();
        for (std::size_t p = 0; p < level.passages.size(); ++p) {
            const Passage& passage = level.passages[p];
            if (passage.room_a != room && passage.room_b != room) continue;
            const std::int32_t other = passage.room_a == room ? passage.room_b : passage.room_a;
            auto& distance = search.distance[static_cast<std::size_t>(other)];
            if (distance >= 0) continue;
            distance = search.distance[static_cast<std::size_t>(room)] + 1;
            search.arrival[static_cast<std::size_t>(other)] = static_cast<std::int32_t>(p);
            queue.push_back(other);
        }
    }
    return search;
}

void set_distances(Result& level, const Search& search) {
    for (std::size_t r = 0; r < level.rooms.size(); ++r) level.rooms[r].links = search.distance[r];
}

// The exit is the first room farthest from room 0.
void choose_start_and_exit(Result& level) {
    set_distances(level, search_from(level, 0));
    level.start_room = 0;
    level.exit_room = 0;
    for (std::size_t r = 0; r < level.rooms.size(); ++r)
        if (level.rooms[r].links > level.rooms[static_cast<std::size_t>(level.exit_room)].links)
            level.exit_room = static_cast<std::int32_t>(r);
}

// A, W, B, H: the room starts A steps into its cell and is W steps wide, likewise along y.
void size_rooms(Result& level, std::uint64_t& random) {
    for (Room& room : level.rooms) {
        const std::int32_t a = random_below(random, 2);
        const std::int32_t w = random_between(random, 2, 3);
        const std::int32_t b = random_below(random, 2);
        const std::int32_t h = random_between(random, 2, 3);
        room.x0 = cell_origin(room.cell_x) + room_step * a;
        room.x1 = cell_origin(room.cell_x) + room_step * (a + w);
        room.y0 = cell_origin(room.cell_y) + room_step * b;
        room.y1 = cell_origin(room.cell_y) + room_step * (b + h);
    }
}

// The way from the start to the exit: rooms[k] and rooms[k + 1] are joined by passages[k].
struct Path {
    std::vector<std::int32_t> rooms;
    std::vector<std::int32_t> passages;
    std::vector<std::int32_t> bridges;  // positions k whose passage alone cuts the exit off
};

Path find_path(Result& level) {
    const Search search = search_from(level, level.start_room);
    set_distances(level, search);
    Path path;
    for (std::int32_t room = level.exit_room; room != level.start_room;) {
        const std::int32_t passage = search.arrival[static_cast<std::size_t>(room)];
        if (passage < 0) return {};  // the exit cannot be reached at all: no way to lock
        path.rooms.push_back(room);
        path.passages.push_back(passage);
        const Passage& p = level.passages[static_cast<std::size_t>(passage)];
        room = p.room_a == room ? p.room_b : p.room_a;
    }
    path.rooms.push_back(level.start_room);
    std::reverse(path.rooms.begin(), path.rooms.end());
    std::reverse(path.passages.begin(), path.passages.end());
    BitSet closed(level.passages.size(), false);
    for (std::size_t k = 0; k < path.passages.size(); ++k) {
        closed[static_cast<std::size_t>(path.passages[k])] = true;
        if (!reachable_rooms(level, level.start_room, closed)[static_cast<std::size_t>(level.exit_room)])
            path.bridges.push_back(static_cast<std::int32_t>(k));
        closed[static_cast<std::size_t>(path.passages[k])] = false;
    }
    return path;
}

// Fisher-Yates from the top, then the first `wanted` in path order.
std::vector<std::int32_t> choose_bridges(std::vector<std::int32_t> bridges, std::uint64_t& random,
                                         std::int32_t wanted) {
    for (auto n = static_cast<std::int32_t>(bridges.size()); n >= 2; --n)
        std::swap(bridges[static_cast<std::size_t>(n - 1)], bridges[static_cast<std::size_t>(random_below(random, n))]);
    if (bridges.size() > static_cast<std::size_t>(wanted)) bridges.resize(static_cast<std::size_t>(wanted));
    std::sort(bridges.begin(), bridges.end());
    return bridges;
}

bool next_to(const Room& a, const Room& b) {
    return std::abs(a.cell_x - b.cell_x) <= 1 && std::abs(a.cell_y - b.cell_y) <= 1;
}

// Lock `index` of `kept` (path positions): its kind and a key room reachable with this lock and
// every later one still closed, preferring rooms off the way to the exit. A switch, panel or keypad
// must lie next to the room it opens (or be in the start room next to it), else it is a card door.
Lock make_lock(const Result& level, const Path& path, const std::vector<std::int32_t>& kept, std::size_t index,
               std::uint64_t& random) {
    const auto k = static_cast<std::size_t>(kept[index]);
    Lock lock;
    lock.passage = path.passages[k];
    lock.room = path.rooms[k + 1];
    BitSet closed(level.passages.size(), false);
    for (std::size_t later = index; later < kept.size(); ++later)
        closed[static_cast<std::size_t>(path.passages[static_cast<std::size_t>(kept[later])])] = true;
    const BitSet reached = reachable_rooms(level, level.start_room, closed);
    std::vector<std::int32_t> off_path, on_path;
    for (std::int32_t r = 0; r < room_count(level); ++r) {
        if (r == level.start_room || !reached[static_cast<std::size_t>(r)]) continue;
        const bool on = std::find(path.rooms.begin(), path.rooms.end(), r) != path.rooms.end();
        (on ? on_path : off_path).push_back(r);
    }
    lock.kind = random_below(random, lock_kinds);
    if (lock.kind != lock_kind::card_door) {
        const Room& guarded = level.rooms[static_cast<std::size_t>(lock.room)];
        const auto far = [&](std::int32_t r) { return !next_to(level.rooms[static_cast<std::size_t>(r)], guarded); };
        std::erase_if(off_path, far);
        std::erase_if(on_path, far);
        if (off_path.empty() && on_path.empty() && far(level.start_room)) lock.kind = lock_kind::card_door;
    }
    const auto& pool = off_path.empty() ? on_path : off_path;
    lock.key_room = pool.empty()
                        ? level.start_room
                        : pool[static_cast<std::size_t>(random_below(random, static_cast<std::int32_t>(pool.size())))];
    return lock;
}

void split_storeys(Result& level, std::uint64_t& random, std::int32_t wanted) {
    const std::int32_t storeys =
        wanted < 1 ? 1 + (random_percent(random, two_storey_percent) ? 1 : 0) : std::min(wanted, 2);
    const std::int32_t exit_distance = level.rooms[static_cast<std::size_t>(level.exit_room)].links;
    if (storeys < 2 || exit_distance < 1) return;
    const std::int32_t split = random_between(random, 1, exit_distance);
    for (Room& room : level.rooms) room.z = room.links >= split ? upper_storey_z : 0;
    level.storeys = 2;
}

// A lift for every passage between storeys; rooms whose facing edges are too close for a corridor
// with a lift shaft move apart.
void place_lifts(Result& level) {
    for (std::size_t p = 0; p < level.passages.size(); ++p) {
        Passage& passage = level.passages[p];
        Room& a = level.rooms[static_cast<std::size_t>(passage.room_a)];
        Room& b = level.rooms[static_cast<std::size_t>(passage.room_b)];
        if (a.z == b.z) continue;
        Lift lift;
        lift.passage = static_cast<std::int32_t>(p);
        lift.lower_room = a.z < b.z ? passage.room_a : passage.room_b;
        lift.upper_room = a.z < b.z ? passage.room_b : passage.room_a;
        passage.lift = static_cast<std::int32_t>(level.lifts.size());
        level.lifts.push_back(lift);
        if (a.cell_y == b.cell_y) {
            Room& left = a.cell_x < b.cell_x ? a : b;
            const Room& right = a.cell_x < b.cell_x ? b : a;
            if (right.x0 - left.x1 < lift_clearance) left.x1 -= room_step;
        } else {
            Room& upper = a.cell_y < b.cell_y ? a : b;
            const Room& lower = a.cell_y < b.cell_y ? b : a;
            if (lower.y0 - upper.y1 < lift_clearance) upper.y1 -= room_step;
        }
    }
}

}  // namespace

void place_biome_locks(Result& level, std::uint64_t& random, std::int32_t wanted) {
    Path path = find_path(level);
    const std::int32_t locks = wanted < 0 ? random_between(random, fewest_drawn_locks, most_drawn_locks) : wanted;
    if (path.bridges.empty() && locks > 0 && level.passages.size() >= level.rooms.size()) {
        level.passages.resize(level.rooms.size() - 1);  // the growth passages: a tree
        path = find_path(level);
    }
    const std::vector<std::int32_t> kept = choose_bridges(path.bridges, random, locks);
    for (std::size_t index = 0; index < kept.size(); ++index) {
        const Lock lock = make_lock(level, path, kept, index, random);
        level.passages[static_cast<std::size_t>(lock.passage)].lock = static_cast<std::int32_t>(level.locks.size());
        level.locks.push_back(lock);
    }
}

void lay_out_biome_level(Result& level, std::uint64_t& random, const BiomeOptions& options) {
    const std::int32_t rooms = options.rooms < 2 ? random_between(random, fewest_drawn_rooms, most_drawn_rooms)
                                                 : std::min(options.rooms, most_rooms);
    const Grid grid = grow_rooms(level, random, rooms);
    add_extra_passages(level, grid, random);
    choose_start_and_exit(level);
    size_rooms(level, random);
    place_biome_locks(level, random, options.locks);
    split_storeys(level, random, options.storeys);
    place_lifts(level);
}

}  // namespace halvrost::editor::gen
