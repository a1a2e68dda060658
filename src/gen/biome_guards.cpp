// The guards of a biome level: a few in every room but the start, more the farther the room and in
// the exit room, on a lattice of free points, facing the way the player comes in.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "gen/biome_builder.h"
#include "gen/biome_layout.h"
#include "gen/mission_npcs.h"
#include "gen/npc_eggs.h"
#include "gen/random_stream.h"

namespace halvrost::editor::gen {

namespace {

// These are the half-widths of the square each record keeps clear. A lattice point is blocked when
// both its x and y distances from the record fall under that record's radius.
constexpr std::int32_t door_radius = 128, key_radius = 112, stand_radius = 144;
constexpr std::int32_t start_radius = 160, exit_radius = 176, guard_radius = 96;
// Guard placement stops once number_ reaches this, so a room may get fewer guards than were drawn
// for it.
constexpr std::int32_t last_link = 250;                                        // guard links stay below this
// With x0 = 0 and x1 = 768, the lattice runs x = 96, 128, ... up to 704, the last step that is not
// past 720.
constexpr std::int32_t lattice_from = 96, lattice_to = 48, lattice_step = 32;  // from x0 + 96 to x1 - 48
constexpr std::int32_t extra_guard_percent = 50;
constexpr std::int32_t other_weapon_percent = 20;
// These are offsets used by guard_target: inside the near edge, inside the far edge, and the depth
// into the shared row or column cell.
constexpr std::int32_t entry_near = 143, entry_far = 96, entry_across = 408;
// NPC types by a draw of 15: 0-4, 5-8, 9-12, 13-14.
constexpr std::array<std::uint8_t, 15> guard_types = {4, 4, 4, 4, 4, 9, 9, 9, 9, 8, 8, 8, 8, 15, 15};

// Makes one draw and is true when the result is odd.
bool low_bit(std::uint64_t& random) { return (random_next(random) & 1) != 0; }

}  // namespace

// Every door, locked door, key, keypad stand, the start and the exit marker are recorded before
// any guard goes in, so guards keep clear of all of them. The start room gets no guards.
void BiomeBuilder::place_guards() {
    for (const Door& door : doors_) occupied_.push_back({door.at, door_radius});
    for (const LockedDoor& locked : locked_doors_) occupied_.push_back({locked.door, door_radius});
    for (const Lock& lock : level_.locks) {
        occupied_.push_back({lock.key, key_radius});
        if (lock.kind == lock_kind::keypad_door) occupied_.push_back({lock.keypad_stand, stand_radius});
    }
    occupied_.push_back({level_.start, start_radius});
    occupied_.push_back({exit_marker_, exit_radius});
    for (std::size_t r = 0; r < level_.rooms.size(); ++r)
        if (static_cast<std::int32_t>(r) != level_.start_room) place_room_guards(static_cast<std::int32_t>(r));
}

// Where the player comes in: beside the doorway of the first passage from a room nearer the start,
// else the room's centre.
Point3 BiomeBuilder::guard_target(std::int32_t room_index) const {
    const Room& r = level_.rooms[static_cast<std::size_t>(room_index)];
    for (const Passage& passage : level_.passages) {
        if (passage.room_a != room_index && passage.room_b != room_index) continue;
        const Room& other =
            level_.rooms[static_cast<std::size_t>(passage.room_a == room_index ? passage.room_b : passage.room_a)];
        // Only a neighbour with fewer links, meaning one nearer the start in the layout's
        // breadth-first distance, can give the way in.
        if (other.links >= r.links) continue;
        // For a neighbour in the same row, the point stands entry_near inside the near x edge or
        // entry_far inside the far one, at a fixed depth into the row's cell.
        if (other.cell_y == r.cell_y)
            return {other.cell_x < r.cell_x ? r.x0 + entry_near : r.x1 - entry_far,
                    cell_origin(r.cell_y) + entry_across, r.z};
        return {cell_origin(r.cell_x) + entry_across, other.cell_y < r.cell_y ? r.y0 + entry_near : r.y1 - entry_far,
                r.z};
    }
    return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, r.z};
}

void BiomeBuilder::place_room_guards(std::int32_t room_index) {
    const Room& r = room(room_index);
    // The count is one guard when the room has two or more links, one more in the exit room, and
    // one more on a coin flip. Then there is a 50% chance of one extra guard; for example, an exit
    // room at distance 3 that wins both draws gets planned 3 and total 4.
    const std::int32_t planned =
        (r.links >= 2 ? 1 : 0) + (room_index == level_.exit_room ? 1 : 0) + (low_bit(random_) ? 1 : 0);
    const std::int32_t total = planned + (random_percent(random_, extra_guard_percent) ? 1 : 0);
    const Point3 target = guard_target(room_index);
    // Only the records that can reach the room's lattice matter; the guards placed here join them.
    std::vector<Occupied> near;
    // The filter keeps only records on this storey whose square overlaps the lattice rectangle,
    // which makes the check for each point cheaper.
    for (const Occupied& o : occupied_)
        if (o.at[2] == r.z && o.at[0] + o.radius > r.x0 + lattice_from && o.at[0] - o.radius < r.x1 - lattice_to &&
            o.at[1] + o.radius > r.y0 + lattice_from && o.at[1] - o.radius < r.y1 - lattice_to)
            near.push_back(o);
    std::vector<Point3> free;
    // The free points are recomputed for each guard, because the previous guard's square now
    // blocks some of them.
    for (std::int32_t placed = 0; placed < total && number_ < last_link; ++placed) {
        free.clear();
        for (std::int32_t x = r.x0 + lattice_from; x <= r.x1 - lattice_to; x += lattice_step)
            for (std::int32_t y = r.y0 + lattice_from; y <= r.y1 - lattice_to; y += lattice_step)
                if (std::none_of(near.begin(), near.end(), [&](const Occupied& o) {
                        return std::abs(o.at[0] - x) < o.radius && std::abs(o.at[1] - y) < o.radius;
                    }))
                    free.push_back({x, y, r.z});
        // When the room is full, the remaining guards and their draws are skipped.
        if (free.empty()) return;
        const Point3 at = free[static_cast<std::size_t>(random_below(random_, static_cast<std::int32_t>(free.size())))];
        occupied_.push_back({at, guard_radius});
        // Adding the new guard to near as well means later guards in this room avoid it.
        near.push_back(occupied_.back());
        Guard guard;
        guard.room = room_index;
        guard.x = at[0];
        guard.y = at[1];
        guard.z = at[2];
        guard.npc_type = guard_types[static_cast<std::size_t>(random_below(random_, guard_types.size()))];
        // Planned guards appear from difficulty 1; the extra guard appears from difficulty 2 or 3,
        // which takes one more draw.
        guard.lowest_difficulty = placed < planned ? 1 : 2 + (low_bit(random_) ? 1 : 0);
        guard.facing = facing(at, target);
        guard.link = take_number();
        auto [place, kind] = make_npc_eggs(at[0], at[1], at[2], static_cast<std::uint8_t>(guard.npc_type), guard.link);
        NpcSettings settings = read_npc_settings(place, kind);
        settings.direction = guard.facing;
        settings.lowest_difficulty = guard.lowest_difficulty;
        settings.appears_when_near = true;
        settings.other_weapon = random_percent(random_, other_weapon_percent);
        // The edited settings are written back into both egg items before they are moved into the
        // level.
        write_npc_settings(place, kind, settings);
        level_.items.push_back(std::move(place));
        level_.items.push_back(std::move(kind));
        level_.guards.push_back(guard);
    }
}

}  // namespace halvrost::editor::gen
