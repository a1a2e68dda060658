/*
 * Places at most one steam trap in the level. For each unlocked step after the first, SteamSearch
 * looks for a clear 80-unit box just behind that step's door line. It then looks for a valve,
 * either on a floor-standing steam pipe or at a new pipe spot, in the connection's room_a or else
 * in the room_a of that room's own connection. place_steam_valve prefers candidates on existing
 * pipes, draws one, and appends the steam, a damage egg, the valve, a handle and any new pipe, all
 * sharing one bounded link, plus a steam_valves record. SteamSearch builds its walkability grids
 * from result.items once, when it is constructed, and is destroyed before any item is added.
 */
#include "gen/mission_steam.h"

#include <array>
#include <optional>

#include "gen/game_data.h"
#include "gen/npc_eggs.h"
#include "gen/random_stream.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t egg_reach = 48;     // NPC eggs this near a box count as in it
constexpr std::int32_t front_reach = 112;  // how far past a box's high sides items hide it
constexpr std::int32_t floor_reach = 9;    // tops at most this far above the base stand on the floor
constexpr std::int32_t box_side = 80;
constexpr std::int32_t box_height = 80;
constexpr std::int32_t half_box = box_side / 2;
constexpr std::int32_t box_gap = 16;          // between the door line and the nearest box
constexpr std::int32_t farthest_offset = 48;  // of the four boxes tried, one cell apart
constexpr std::int32_t pipe_clearance = 64;   // between a valve's pipe and the steam box
constexpr std::int32_t pipe_side = 64;        // a new pipe's square
constexpr std::int32_t pipe_room_height = 48;
constexpr std::int32_t new_valve_height = 32;
constexpr std::int32_t pipe_base_reach = 9;  // existing pipes stand on the floor
constexpr std::uint8_t valve_map_bits = 0x0E;
constexpr std::uint8_t handle_map_bits = 0x06;
constexpr std::uint16_t valve_quality = 0x100;

struct Box {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    // The box is half-open, and grown widens every side by the same amount: {0,0,80,80}.grown(64)
    // is {-64,-64,144,144}.
    Box grown(std::int32_t by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

std::int32_t top(const MapItem& item, const ShapeInfo& info) { return item.z + 8 * info.footprint_z; }

// Whether the item's footprint, ending at its position, reaches into the box.
bool reaches(const MapItem& item, const ShapeInfo& info, const Box& box) {
    // On each axis the footprint spans (x - 16·fx, x]. It overlaps the half-open box when its low
    // end lies below x1 and its far corner lies at or past x0.
    return item.x - 16 * info.footprint_x < box.x1 && item.x >= box.x0 && item.y - 16 * info.footprint_y < box.y1 &&
           item.y >= box.y0;
}

bool drawn(const ShapeInfo& info) { return (info.flags & shape_flag::not_drawn) == 0; }

// step and valve_room are step indexes, while steam, valve and aim are level points. new_pipe is
// set only when the valve needs a new pipe item.
struct Candidate {
    std::int32_t step = 0;
    std::int32_t room = 0;
    std::int32_t valve_room = 0;
    Point3 steam{};
    Point3 valve{};
    Point3 aim{};
    bool along_x = false;
    std::optional<MapItem> new_pipe;
};

class SteamSearch {
public:
    // The grids reflect only the items present at construction, and items_ refers to result.items,
    // so the search must not be used after items are added.
    explicit SteamSearch(const MissionBuild& build)
        : build_(build), items_(build.result.items), grids_(map_grids(build.result.items, build.data, 0)) {}

    std::optional<Candidate> candidate(std::int32_t step) const;

private:
    std::int32_t room_of(std::int32_t x, std::int32_t y) const;
    bool within_bounds(std::int32_t room, std::int32_t x, std::int32_t y) const;
    std::optional<Box> steam_box(const Connection& connection, std::int32_t& room) const;
    bool box_taken(const Box& box, std::int32_t room) const;
    std::optional<Candidate> existing_pipe(std::int32_t d, const Box& box) const;
    std::optional<Candidate> new_pipe(std::int32_t d, const Box& box) const;
    bool pipe_blocked(std::int32_t x, std::int32_t y) const;

    const MissionBuild& build_;
    const std::vector<MapItem>& items_;
    MapGrids grids_;
};

// Returns the first built room whose piece covers the point after moving it back into piece
// coordinates, or -1 when none does.
std::int32_t SteamSearch::room_of(std::int32_t x, std::int32_t y) const {
    for (std::int32_t step = 0; step < static_cast<std::int32_t>(build_.result.rooms.size()); ++step) {
        const Placement& at = build_.placement(step);
        if (build_.piece(step).covers(x - at.dx, y - at.dy)) return step;
    }
    return -1;
}

// A pipe is solid, so the cells under it never belong to its room's region: a point on it lies in
// the room when it lies within the room's bounds.
bool SteamSearch::within_bounds(std::int32_t room, std::int32_t x, std::int32_t y) const {
    const Placement& at = build_.placement(room);
    const RoomPiece& piece = build_.piece(room);
    return x - at.dx >= piece.x0 && x - at.dx < piece.x1 && y - at.dy >= piece.y0 && y - at.dy < piece.y1;
}

// Returns true when the box is free: every sampled cell lies in the grid, is walkable and is
// covered by the room's piece, nothing stands within 80 up in the box, and nothing in front rises
// higher than 80.
bool SteamSearch::box_taken(const Box& box, std::int32_t room) const {
    const Placement& at = build_.placement(room);
    // Samples the box one cell at a time from its low corner, and each grid cell is the coordinate
    // divided by cell_size.
    for (std::int32_t y = box.y0; y < box.y1; y += cell_size)
        for (std::int32_t x = box.x0; x < box.x1; x += cell_size) {
            const std::int32_t column = x / cell_size, row = y / cell_size;
            if (!grids_.contains(column, row) || !grids_.walkable[grids_.index(column, row)] ||
                !build_.piece(room).covers(x - at.dx, y - at.dy))
                return false;
        }
    return !something_in_box(items_, build_.data, nullptr, box.x0, box.y0, box.x1, box.y1, 0, box_height) &&
           !something_in_front(items_, build_.data, nullptr, box.x0, box.y0, box.x1, box.y1, box_height);
}

// The first of four boxes ever further behind the door that the steam's room wholly holds; `room`
// is set to the room of the boxes' centres. None when a centre lies in no room or in the first.
std::optional<Box> SteamSearch::steam_box(const Connection& c, std::int32_t& room) const {
    const bool along_x = runs_along_x(c.side);
    // Offsets run from 0 to 48 in steps of cell_size, and the near side starts 16 past the line: a
    // line at 1000 gives near 1016, a box reaching to 1096 and a centre at 1056.
    for (std::int32_t s = 0; s <= farthest_offset; s += cell_size) {
        const std::int32_t near = c.line + box_gap + s, centre = near + half_box;
        room = along_x ? room_of(c.door_centre, centre) : room_of(centre, c.door_centre);
        // A centre in room 0 or in no room ends the search at once, without trying deeper boxes.
        if (room <= 0) return std::nullopt;
        // Along the door line the box spans 40 to each side of the door centre, 80 in all.
        const std::int32_t low = c.door_centre - half_box, high = c.door_centre + half_box;
        const Box box = along_x ? Box{low, near, high, near + box_side} : Box{near, low, near + box_side, high};
        if (box_taken(box, room)) return box;
    }
    return std::nullopt;
}

std::optional<Candidate> SteamSearch::existing_pipe(std::int32_t d, const Box& box) const {
    // The pipe must stay at least 64 units clear of the steam box on every side.
    const Box kept_off = box.grown(pipe_clearance);
    for (const MapItem& pipe : items_) {
        const ShapeInfo* info = build_.data.info(pipe.shape);
        // Only steam pipes standing at z 9 or lower, with known shape info, are tried, in item
        // order.
        if (pipe.shape != steam_pipe_shape || pipe.z > pipe_base_reach || !info) continue;
        const std::int32_t low_x = pipe.x - 16 * info->footprint_x, low_y = pipe.y - 16 * info->footprint_y;
        const std::int32_t mid_x = (pipe.x + 1 + low_x) / 2, mid_y = (pipe.y + 1 + low_y) / 2;
        if (!within_bounds(d, mid_x, mid_y) || reaches(pipe, *info, kept_off)) continue;
        const std::int32_t pipe_top = top(pipe, *info);
        // The pipe itself is skipped in both tests. Anything else in its footprint from 10 below
        // its top up to 48, or anything in front rising more than 16 over its top, rules the pipe
        // out.
        if (something_in_box(items_, build_.data, &pipe, low_x + 1, low_y + 1, pipe.x + 1, pipe.y + 1, pipe_top - 10,
                             pipe_room_height) ||
            something_in_front(items_, build_.data, &pipe, low_x + 1, low_y + 1, pipe.x + 1, pipe.y + 1, pipe_top + 16))
            continue;
        // Four standing points are tried around the pipe: past its high y side, past its high x
        // side, before its low y side and before its low x side. The first with standing room
        // wins.
        const std::array<std::array<std::int32_t, 2>, 4> aims{
            {{mid_x + 24, pipe.y + 49}, {pipe.x + 49, mid_y + 24}, {pipe.x, low_y - 15}, {low_x - 15, pipe.y}}};
        for (const auto& [x, y] : aims)
            if (standing_room(grids_, x, y)) {
                Candidate found;
                // The valve is recorded at the pipe's far corner and top, and place shifts it 16
                // back in x and y.
                found.valve = {pipe.x, pipe.y, pipe_top};
                found.aim = {x, y, 0};
                return found;
            }
    }
    return std::nullopt;
}

bool SteamSearch::pipe_blocked(std::int32_t x, std::int32_t y) const {
    // Checks the 64-unit square that ends at (x, y), from floor level up to 48.
    return something_in_box(items_, build_.data, nullptr, x - pipe_side + 1, y - pipe_side + 1, x + 1, y + 1, 0,
                            pipe_room_height);
}

std::optional<Candidate> SteamSearch::new_pipe(std::int32_t d, const Box& box) const {
    const Box kept_off = box.grown(pipe_clearance);
    for (const SteamSpot& spot : build_.steam_spots[static_cast<std::size_t>(d)]) {
        const std::int32_t x = spot.pipe.x, y = spot.pipe.y;
        // Uses the same overlap rule as reaches, applied to the 64-unit pipe square against the
        // box grown by 64.
        const bool overlaps =
            x - pipe_side < kept_off.x1 && x >= kept_off.x0 && y - pipe_side < kept_off.y1 && y >= kept_off.y0;
        if (overlaps || pipe_blocked(x, y) || !standing_room(grids_, spot.aim[0], spot.aim[1])) continue;
        Candidate found;
        // A new valve hangs 32 above the spot's base. Spots are tried in the order add_steam_spots
        // stored them.
        found.valve = {x, y, spot.pipe.z + new_valve_height};
        found.aim = spot.aim;
        found.new_pipe = spot.pipe;
        return found;
    }
    return std::nullopt;
}

std::optional<Candidate> SteamSearch::candidate(std::int32_t step) const {
    // Step s uses connection s - 1, so step 0 is never passed in.
    const Connection& c = build_.assignment.connections[static_cast<std::size_t>(step - 1)];
    std::int32_t room = -1;
    const std::optional<Box> box = steam_box(c, room);
    if (!box) return std::nullopt;
    std::int32_t d = c.room_a;
    // At most two valve rooms are tried: room_a, then room_a's own parent, stopping at the first
    // room.
    for (int tries = 0; tries < 2; ++tries) {
        std::optional<Candidate> found = existing_pipe(d, *box);
        if (!found) found = new_pipe(d, *box);
        if (found) {
            found->step = step;
            found->room = room;
            found->valve_room = d;
            // The steam stands at the box's far corner, the last unit inside it in both x and y.
            found->steam = {box->x1 - 1, box->y1 - 1, 0};
            found->along_x = runs_along_x(c.side);
            return found;
        }
        if (d <= 0) break;  // the first room has no parent
        d = build_.assignment.connections[static_cast<std::size_t>(d - 1)].room_a;
    }
    return std::nullopt;
}

void place(MissionBuild& build, Candidate chosen, std::uint8_t link) {
    std::vector<MapItem>& items = build.result.items;
    if (chosen.new_pipe) items.push_back(std::move(*chosen.new_pipe));
    // Every added item carries the link: the steam, damage egg and handle as their quality, and
    // the valve as 0x100 + link. The valve and the handle both work the damage egg.
    MapItem steam = new_level_item(steam_shape, 0, chosen.steam);
    steam.quality = link;
    items.push_back(steam);
    MapItem damage = new_level_item(damage_egg_shape, 0, chosen.steam);
    damage.quality = link;
    items.push_back(damage);
    const Point3 valve_at{chosen.valve[0] - 16, chosen.valve[1] - 16, chosen.valve[2]};
    MapItem valve = new_level_item(valve_shape, 0, valve_at);
    valve.set_packed_shape(damage_egg_shape);
    valve.map |= valve_map_bits;
    valve.quality = static_cast<std::uint16_t>(valve_quality + link);
    items.push_back(valve);
    // The handle sits 4 above the valve.
    MapItem handle = new_level_item(valve_handle_shape, 0, {valve_at[0], valve_at[1], valve_at[2] + 4});
    handle.set_packed_shape(damage_egg_shape);
    handle.map |= handle_map_bits;
    handle.quality = link;
    items.push_back(handle);
    // The record's passage index is step - 1, the same connection index that candidate used.
    build.result.steam_valves.push_back({chosen.step - 1, chosen.room, chosen.valve_room, chosen.steam, valve_at,
                                         chosen.aim, link, static_cast<std::uint8_t>(chosen.along_x ? 1 : 0)});
}

}  // namespace

// skip is compared by address, so it must point into items for that item to be left out.
bool something_in_box(const std::vector<MapItem>& items, const GameData& data, const MapItem* skip, std::int32_t x0,
                      std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t b, std::int32_t h) {
    const Box box{x0, y0, x1, y1};
    for (const MapItem& item : items) {
        const ShapeInfo* info = data.info(item.shape);
        if (&item == skip || !info) continue;
        // A drawn item counts when its top is above b + 9 and its z is below b + h. With b 0 and h
        // 80, a crate from 0 to 24 counts, but a floor tile topping out at 8 does not.
        if (drawn(*info) && top(item, *info) > b + floor_reach && item.z < b + h && reaches(item, *info, box))
            return true;
        // Monster eggs count whether or not they are drawn, when within 48 of the box on every
        // side.
        if (item.shape == monster_egg_shape && reaches(item, *info, box.grown(egg_reach))) return true;
    }
    return false;
}

bool something_in_front(const std::vector<MapItem>& items, const GameData& data, const MapItem* skip, std::int32_t x0,
                        std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t e) {
    // The front region grows by 112, only toward higher x and higher y.
    const Box front{x0, y0, x1 + front_reach, y1 + front_reach};
    for (const MapItem& item : items) {
        const ShapeInfo* info = data.info(item.shape);
        if (&item != skip && info && drawn(*info) && top(item, *info) > e && reaches(item, *info, front)) return true;
    }
    return false;
}

bool standing_room(const MapGrids& grids, std::int32_t x, std::int32_t y) {
    // Needs all 16 cells of a 4x4 block, from one before to two after the cell of (x - 24, y -
    // 24), to exist and be walkable. A row of 0 or less is refused.
    const std::int32_t row = (y - 24) / cell_size, column = (x - 24) / cell_size;
    if (row <= 0) return false;
    for (std::int32_t r = row - 1; r <= row + 2; ++r)
        for (std::int32_t c = column - 1; c <= column + 2; ++c)
            if (!grids.contains(c, r) || !grids.walkable[grids.index(c, r)]) return false;
    return true;
}

void place_steam_valve(MissionBuild& build) {
    std::vector<Candidate> candidates;
    {
        // The search lives only in this block, so it is gone before place adds any items.
        const SteamSearch search(build);
        // Locked steps are skipped, and each other step after the first adds at most one
        // candidate.
        for (std::int32_t step = 1; step < static_cast<std::int32_t>(build.steps.size()); ++step)
            if (!build.steps[static_cast<std::size_t>(step)].locked)
                if (std::optional<Candidate> found = search.candidate(step)) candidates.push_back(std::move(*found));
    }
    // Returns before the random draw when there is no candidate or when next_link has reached
    // bounded_link_limit.
    if (candidates.empty() || build.next_link >= bounded_link_limit) return;
    std::vector<Candidate> on_pipes;
    for (const Candidate& candidate : candidates)
        if (!candidate.new_pipe) on_pipes.push_back(candidate);
    // Candidates on existing pipes are preferred; new-pipe candidates are used only when no others
    // exist.
    if (!on_pipes.empty()) candidates = std::move(on_pipes);
    // A single draw chooses among the remaining candidates.
    const auto i = static_cast<std::size_t>(random_below(build.random, static_cast<std::int32_t>(candidates.size())));
    const std::optional<std::uint8_t> link = build.take_bounded_link();
    place(build, std::move(candidates[i]), *link);
}

}  // namespace halvrost::editor::gen
