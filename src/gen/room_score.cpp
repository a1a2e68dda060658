/*
 * Scores a room piece for a mission step in two stages: hard limits that return -1 on the first
 * failure, then a base from furniture density plus a role-specific bonus from capped category
 * counts, NPCs and area.
 */
#include "gen/room_score.h"

#include <algorithm>

#include "gen/mission_template.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t narrowest_door = 96;
constexpr std::int32_t widest_door = 224;
constexpr std::int32_t block = 128;  // area is counted in blocks of 128 x 128 units
constexpr std::int32_t category_cap = 5;

std::int32_t smallest_area(std::int32_t role) {
    switch (role) {
    case step_role::extraction: return 9;
    case step_role::climax: return 30;
    case step_role::behind_locked_door: return 20;
    case step_role::key_room: return 12;
    default: return 16;
    }
}

}  // namespace

bool is_usable_opening(const Opening& opening) {
    const std::int32_t width = opening.to - opening.from;
    return width >= narrowest_door && (opening.from_wall || width <= widest_door);
}

std::int32_t score_room(const RoomPiece& piece, std::int32_t role, std::int32_t links) {
    std::int32_t usable = 0, small = 0;
    for (const Opening& opening : piece.openings) {
        const std::int32_t width = opening.to - opening.from;
        if (is_usable_opening(opening)) ++usable;
        // Small counts only edge openings of door width; a wall opening is usable at any width
        // from 96 but never small.
        if (!opening.from_wall && width >= narrowest_door && width <= widest_door) ++small;
    }
    if (usable < links) return -1;
    // Whole 128-unit blocks each way: a 640 x 400 piece gives 5 x 3 = 15, enough for a key room
    // (12) but not a climax (30).
    const std::int32_t area = ((piece.x1 - piece.x0) / block) * ((piece.y1 - piece.y0) / block);
    if (area < smallest_area(role)) return -1;
    // With a border of 200, more than 40 open or more than 20 railed fails.
    if (piece.open_border * 5 > piece.border || piece.railings * 10 > piece.border || piece.squared > 25 ||
        piece.no_floor > 0)
        return -1;
    // Furniture per 16 blocks, truncated: 6 items over 15 blocks gives 6, passing the general
    // floor of 4 but not a key room's 8, and a base of 12.
    const std::int32_t f = piece.furniture * 16 / std::max(area, 1);
    if (f < 4 || (role == step_role::key_room && f < 8)) return -1;
    const std::int32_t base = std::min(f, 20) * 2;
    const auto capped = [&](std::size_t i) { return std::min(piece.categories[i], category_cap); };
    const std::int32_t st = capped(0), of = capped(1), ma = capped(2), se = capped(3);
    const std::int32_t npcs = piece.npcs, c = piece.area;
    std::int32_t bonus = 0;
    switch (role) {
    case step_role::arrival: bonus = 10 * st - 4 * se + c / 128; break;
    case step_role::contact: bonus = c / 64 - se + 20; break;
    case step_role::key_room: bonus = small <= 1 ? 10 * of + 40 - std::max(c / 64 - 40, 0) : 5 * of; break;
    case step_role::behind_locked_door: bonus = 5 * npcs + 8 * (se + of) + c / 128; break;
    case step_role::transit: bonus = 2 * (5 * ma + npcs) + c / 192; break;
    case step_role::climax: bonus = 6 * npcs + 3 * se + 2 * (c / 64); break;
    case step_role::extraction: bonus = (small <= 1 ? 60 : 0) + 2 * (ma + of) - c / 64; break;
    default: break;
    }
    return base + bonus;
}

}  // namespace halvrost::editor::gen
