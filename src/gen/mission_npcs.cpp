/*
 * Populates a built mission with its people by reading and extending build.result. adjust_npcs
 * pairs each NPC's place egg (frame 0) with its kind egg (frame 1) by link, retunes and records
 * the guards, and drops unusable kinds. place_start_and_exit sets the start and exit. place_guards
 * then tops each room up to its step's guard count and adds alarm guards. Guards already recorded
 * count toward a room's total, and the start, exit pad, keys and earlier guards are kept clear, so
 * those must be in place before place_guards.
 */
#include "gen/mission_npcs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>

#include "gen/game_data.h"
#include "gen/npc_eggs.h"
#include "gen/random_stream.h"
#include "gen/walk_check.h"

namespace halvrost::editor::gen {

namespace {

// Indexed by 4 + 3 x (x sign) + (y sign), each sign -1, 0 or 1; the middle entry serves the aim
// itself.
constexpr std::array<std::int32_t, 9> facing_table = {7, 6, 5, 0, 0, 4, 1, 2, 3};
constexpr std::uint8_t default_guard_type = 4;
constexpr std::int32_t guard_activity_start = 8;
constexpr std::int32_t activity_attack = 5, activity_alarm = 10;
constexpr std::int64_t aim_clearance = 65536;    // 256 units, squared
constexpr std::int64_t guard_clearance = 12544;  // 112 units, squared
constexpr std::int32_t candidate_margin = 3;     // cells: the 7 x 7 square around a candidate
constexpr std::int32_t alarm_guards = 2;
constexpr std::uint16_t teleport_egg = 404, exit_pad = 475;
constexpr std::uint16_t arrival_quality = 30, teleporter_quality = 0x100;
constexpr std::uint8_t teleporter_npc = 34;
constexpr std::int32_t exit_pad_offset = 56;

// Non-guard types that adjust_npcs keeps; every other non-guard type is removed.
bool kept_type(std::int32_t type) {
    constexpr std::array<std::int32_t, 7> kept = {1, 2, 3, 5, 6, 7, 12};
    return std::find(kept.begin(), kept.end(), type) != kept.end();
}

// The last step whose moved piece bounds, one cell past the far edges, hold the point; 0 if none.
std::int32_t room_of(const MissionBuild& build, const MapItem& egg) {
    // Later steps win, so where moved bounds overlap, the egg goes to the highest step holding it.
    std::int32_t room = 0;
    for (std::size_t k = 0; k < build.steps.size(); ++k) {
        const auto step = static_cast<std::int32_t>(k);
        const RoomPiece& piece = build.piece(step);
        const Placement& at = build.placement(step);
        if (piece.x0 + at.dx <= egg.x && egg.x < piece.x1 + 16 + at.dx && piece.y0 + at.dy <= egg.y &&
            egg.y < piece.y1 + 16 + at.dy)
            room = step;
    }
    return room;
}

Point3 room_centre(const MissionBuild& build, std::int32_t step) {
    const RoomPiece& piece = build.piece(step);
    const Placement& at = build.placement(step);
    // Midpoint of the moved bounds, ((x0 + dx) + (x1 + dx)) / 2, with integer division.
    return {(piece.x0 + 2 * at.dx + piece.x1) / 2, (piece.y0 + 2 * at.dy + piece.y1) / 2, 0};
}

// A new NPC's egg pair facing `direction`, appended to the level.
void add_npc(Result& result, const Point3& at, std::uint8_t type, std::uint8_t link, std::int32_t direction,
             std::int32_t lowest_difficulty, bool appears_when_near) {
    // Settings are read, changed and written back, so the fields not set here keep make_npc_eggs'
    // values. The place egg is appended before the kind egg.
    auto [place, kind] = make_npc_eggs(at[0], at[1], 0, type, link);
    NpcSettings settings = read_npc_settings(place, kind);
    settings.direction = direction;
    settings.lowest_difficulty = lowest_difficulty;
    settings.appears_when_near = appears_when_near;
    write_npc_settings(place, kind, settings);
    result.items.push_back(std::move(place));
    result.items.push_back(std::move(kind));
}

void remove_near(std::vector<Point3>& candidates, const Point3& at) {
    // Drops every candidate within 112 units of the new guard, keeping later picks apart from it.
    std::erase_if(candidates, [&](const Point3& p) { return squared_distance(p, at) < guard_clearance; });
}

void place_room_guards(MissionBuild& build, std::int32_t step, std::uint8_t type) {
    Result& result = build.result;
    const MissionStep& mission_step = build.steps[static_cast<std::size_t>(step)];
    std::int32_t have = static_cast<std::int32_t>(
        std::count_if(result.guards.begin(), result.guards.end(), [&](const Guard& g) { return g.room == step; }));
    const std::uint8_t alarm_link = build.alarm_links[static_cast<std::size_t>(step)];
    // Alarm guards come only for a room with an alarm link whose step asks for NPCs.
    const std::int32_t alarm = alarm_link != 0 && mission_step.npcs > 0 ? alarm_guards : 0;
    if (have >= mission_step.guards && alarm == 0) return;
    const Point3 aim = step == 0 ? result.start : room_target(result, step);
    std::vector<Point3> avoid = {
        aim, result.start, {result.exit[0] + exit_pad_offset, result.exit[1] + exit_pad_offset, 0}};
    for (const Lock& lock : result.locks) avoid.push_back(lock.key);
    for (const Guard& guard : result.guards) avoid.push_back({guard.x, guard.y, guard.z});
    std::vector<Point3> candidates = guard_candidates(build.piece(step), build.placement(step), aim, avoid);
    // Stops when the count is met, the places run out or links reach bounded_link_limit. Each
    // guard takes a fresh link, lowest difficulty 1, and appears when near.
    while (have < mission_step.guards && !candidates.empty() && build.next_link < bounded_link_limit) {
        const std::size_t i =
            candidates.size() == 1
                ? 0
                : static_cast<std::size_t>((random_next(build.random) & 0xFFFFFFFFu) % candidates.size());
        const Point3 at = candidates[i];
        const std::uint8_t link = build.take_link();
        const std::int32_t direction = facing(at, aim);
        add_npc(result, at, type, link, direction, 1, true);
        result.guards.push_back({step, at[0], at[1], 0, type, 1, direction, link});
        remove_near(candidates, at);
        ++have;
    }
    // Alarm guards take the remaining place farthest from the aim, the first one on ties. They
    // share the room's alarm link, take difficulty 1 then 2, appear from the start, and go into
    // cameras. They use no new link.
    for (std::int32_t j = 1; j <= alarm && !candidates.empty(); ++j) {
        std::size_t far = 0;
        for (std::size_t i = 1; i < candidates.size(); ++i)
            if (squared_distance(candidates[i], aim) > squared_distance(candidates[far], aim)) far = i;
        const Point3 at = candidates[far];
        const std::int32_t direction = facing(at, aim);
        add_npc(result, at, type, alarm_link, direction, j, false);
        result.cameras.push_back({step, at[0], at[1], 0, type, j, direction, alarm_link});
        remove_near(candidates, at);
    }
}

}  // namespace

bool is_guard_type(std::int32_t type) {
    constexpr std::array<std::int32_t, 9> guards = {4, 8, 9, 11, 13, 15, 17, 18, 19};
    return std::find(guards.begin(), guards.end(), type) != guards.end();
}

std::int32_t facing(const Point3& from, const Point3& aim) {
    // 64-bit differences keep the subtraction of two 32-bit coordinates from overflowing.
    const std::int64_t ddx = std::int64_t{aim[0]} - from[0], ddy = std::int64_t{aim[1]} - from[1];
    // A component counts only when it exceeds half the other's magnitude. Example: (10, 4) gives x
    // sign 1 (10 > 2) and y sign 0 (4 is not > 5), so index 7 and direction 2. (10, 10) gives
    // index 8 and direction 3.
    const auto sign = [](std::int64_t d, std::int64_t other) {
        const std::int64_t half = (other < 0 ? -other : other) / 2;
        return d > half ? 1 : d < -half ? -1 : 0;
    };
    return facing_table[static_cast<std::size_t>(4 + 3 * sign(ddx, ddy) + sign(ddy, ddx))];
}

std::uint8_t guard_npc_type(const GameData& data, std::int32_t map) {
    if (map < 0 || static_cast<std::size_t>(map) >= data.maps.size()) return default_guard_type;
    std::map<std::uint8_t, std::int32_t> counts;
    for (const MapItem& item : data.maps[static_cast<std::size_t>(map)])
        if (item.shape == monster_egg_shape && item.frame == 1 && is_guard_type(item.npc)) ++counts[item.npc];
    std::uint8_t type = default_guard_type;
    std::int32_t best = 0;
    // std::map walks types in ascending order and only a strictly higher count replaces the pick,
    // so the lowest type wins ties.
    for (const auto& [npc, count] : counts)
        if (count > best) {
            best = count;
            type = npc;
        }
    return type;
}

std::vector<Point3> guard_candidates(const RoomPiece& piece, const Placement& placement, const Point3& aim,
                                     const std::vector<Point3>& avoid) {
    const auto set = [&](std::int32_t c, std::int32_t r) {
        // Row-major over the piece's cells. The margins keep every 7 x 7 square inside the grid.
        return piece.cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(piece.width) * r] != 0;
    };
    std::vector<Point3> candidates;
    for (std::int32_t r = candidate_margin; r < piece.height - candidate_margin; r += 2)
        for (std::int32_t c = candidate_margin; c < piece.width - candidate_margin; c += 2) {
            bool whole = true;
            for (std::int32_t rr = r - candidate_margin; rr <= r + candidate_margin && whole; ++rr)
                for (std::int32_t cc = c - candidate_margin; cc <= c + candidate_margin && whole; ++cc)
                    whole = set(cc, rr);
            if (!whole) continue;
            const Point3 point{piece.x0 + placement.dx + cell_size * c + 32,
                               piece.y0 + placement.dy + cell_size * r + 32, 0};
            if (squared_distance(point, aim) < aim_clearance) continue;
            if (std::all_of(avoid.begin(), avoid.end(),
                            [&](const Point3& p) { return squared_distance(point, p) >= guard_clearance; }))
                candidates.push_back(point);
        }
    return candidates;
}

void adjust_npcs(MissionBuild& build) {
    Result& result = build.result;
    std::set<std::uint8_t> removed;
    for (MapItem& place : result.items) {
        // The kind egg is the first frame-1 monster egg sharing the place egg's link. A place egg
        // without one is skipped.
        if (place.shape != monster_egg_shape || place.frame != 0) continue;
        const auto kind = std::find_if(result.items.begin(), result.items.end(), [&](const MapItem& item) {
            return item.shape == monster_egg_shape && item.frame == 1 && item_link(item) == item_link(place);
        });
        if (kind == result.items.end()) continue;
        const std::int32_t room = room_of(build, place);
        NpcSettings settings = read_npc_settings(place, *kind);
        // Guards face their room's target and start on activity 8. A sighting response other than
        // attack or alarm becomes attack, and a shot response other than those copies the sighting
        // one.
        if (is_guard_type(settings.type)) {
            const std::int32_t direction = facing({place.x, place.y, place.z}, room_target(result, room));
            settings.direction = direction;
            settings.starting_activity = guard_activity_start;
            if (settings.activity_on_sight != activity_attack && settings.activity_on_sight != activity_alarm)
                settings.activity_on_sight = activity_attack;
            if (settings.activity_when_shot != activity_attack && settings.activity_when_shot != activity_alarm)
                settings.activity_when_shot = settings.activity_on_sight;
            settings.appears_when_near = true;
            write_npc_settings(place, *kind, settings);
            result.guards.push_back({room, place.x, place.y, place.z, settings.type, settings.lowest_difficulty,
                                     direction, item_link(place)});
        } else if (!kept_type(settings.type)) {
            // Links are only gathered here, because the loop holds references into items. Every
            // monster egg with a gathered link is erased afterwards.
            removed.insert(item_link(place));
        }
    }
    std::erase_if(result.items, [&](const MapItem& item) {
        return item.shape == monster_egg_shape && removed.contains(item_link(item));
    });
}

void place_start_and_exit(MissionBuild& build) {
    Result& result = build.result;
    result.start_room = 0;
    result.exit_room = 0;
    for (std::size_t k = 0; k < build.steps.size(); ++k)
        if (build.steps[k].role == step_role::extraction) result.exit_room = static_cast<std::int32_t>(k);
    const Point3 start = nearest_spot(build, 0, 3, room_centre(build, 0));
    result.start = {start[0] + 24, start[1] + 24, 0};
    MapItem arrival = new_level_item(teleport_egg, 1, result.start);
    arrival.quality = arrival_quality;
    result.items.push_back(std::move(arrival));
    result.exit = nearest_spot(build, result.exit_room, 5, room_centre(build, result.exit_room));
    result.items.push_back(
        new_level_item(exit_pad, 0, {result.exit[0] + exit_pad_offset, result.exit[1] + exit_pad_offset, 0}));
    if (build.options.next_map <= 0) return;
    MapItem teleporter = new_level_item(teleport_egg, 0, result.exit);
    // Quality is 0x100 plus arrival_egg. The map field keeps only next_map's low byte, so 300 is
    // stored as 44.
    teleporter.quality = static_cast<std::uint16_t>(teleporter_quality + build.options.arrival_egg);
    teleporter.npc = teleporter_npc;
    teleporter.map = static_cast<std::uint8_t>(build.options.next_map & 0xFF);
    result.items.push_back(std::move(teleporter));
}

void place_guards(MissionBuild& build) {
    const std::uint8_t type = guard_npc_type(build.data, build.options.source_map);
    // Rooms go in step order, all drawing from one random stream and link counter, so the order
    // changes the draws.
    for (std::size_t k = 0; k < build.steps.size(); ++k) place_room_guards(build, static_cast<std::int32_t>(k), type);
}

}  // namespace halvrost::editor::gen
