/*
 * Removes items that would hang in the air and returns how many went. A first pass looks at each
 * item: low items need floor under them, and thin, short items high up need a wall cell beside
 * them. Cascade rounds then drop solid raised items whose only support was an item already
 * removed. Removed items are kept in a local list only to tell what they held up, and the rounds
 * repeat until one removes nothing.
 */
#include <algorithm>

#include "gen/game_data.h"
#include "gen/map_grids.h"
#include "gen/mission_finish.h"
#include "gen/mission_steam.h"
#include "gen/npc_eggs.h"
#include "gen/piece.h"
#include "gen/shape_kinds.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t on_floor_z = 8;          // at most this high an item needs floor under it
constexpr std::int32_t on_wall_z = 16;          // from this high a thin, low item needs a wall beside it
constexpr std::int32_t lowest_wall_height = 8;  // solid items this high count as walls
constexpr std::int32_t hanging_height = 6;      // pictures and the like are at most this high
// The units by which one item's top may miss another's base and still hold it up.
constexpr std::int32_t support_reach = 2;

// Eggs, cards and NPC eggs stand on nothing; a steam valve and its handle hang on their pipe, away
// from any wall.
bool never_falls(const MapItem& item, const ShapeInfo& info) {
    constexpr std::uint16_t free_shapes[] = {17, 273, 404, monster_egg_shape, valve_shape, valve_handle_shape};
    // Passages, floor pieces and wall-kind shapes are themselves the support, so they are never
    // checked.
    return std::ranges::find(free_shapes, item.shape) != std::end(free_shapes) || is_passage_shape(item.shape) ||
           is_floor_piece(info) || wall_kind(info).has_value();
}

// Less than two cells in either direction; together with a height of at most hanging_height this
// marks a hanging item.
bool thin(const ShapeInfo& info) { return info.footprint_x < 2 || info.footprint_y < 2; }

// Span cells outside the grids count as unset, so a span that reaches past the map only tests its
// part inside.
bool any_set(const MapGrids& grids, const std::vector<std::uint8_t>& grid, const CellSpan& s) {
    for (std::int32_t r = s.r0; r <= s.r1; ++r)
        for (std::int32_t c = s.c0; c <= s.c1; ++c)
            if (grids.contains(c, r) && grid[grids.index(c, r)]) return true;
    return false;
}

// Marks the cells under every wall-kind item and every solid item at least lowest_wall_height
// tall, whatever its z.
std::vector<std::uint8_t> walls_grid(const std::vector<MapItem>& items, const GameData& data, const MapGrids& grids) {
    std::vector<std::uint8_t> walls(grids.floor.size(), 0);
    for (const MapItem& item : items) {
        const ShapeInfo* info = data.info(item.shape);
        if (!info ||
            !(wall_kind(*info) || ((info->flags & shape_flag::solid) && info->footprint_z >= lowest_wall_height)))
            continue;
        const CellSpan s = cells_under(item, *info);
        for (std::int32_t r = s.r0; r <= s.r1; ++r)
            for (std::int32_t c = s.c0; c <= s.c1; ++c)
                if (grids.contains(c, r)) walls[grids.index(c, r)] = 1;
    }
    return walls;
}

// Whether p's top lies within 2 units of q's base and their footprints overlap.
bool supports(const MapItem& p, const ShapeInfo& pi, const MapItem& q, const ShapeInfo& qi) {
    // Heights are in steps of 8 units. For example, p at z 0 with footprint_z 3 has its top at 24,
    // which supports q when q's base lies from 22 to 26.
    const std::int32_t p_top = p.z + 8 * pi.footprint_z;
    if (p_top < q.z - support_reach || p_top > q.z + support_reach) return false;
    // Items are anchored at their far corner, so a footprint reaches back toward lower x and y,
    // and a zero footprint counts as one cell. The strict comparisons mean that edges which only
    // touch do not overlap.
    const std::int32_t pw = 16 * std::max<std::int32_t>(pi.footprint_x, 1),
                       pd = 16 * std::max<std::int32_t>(pi.footprint_y, 1);
    const std::int32_t qw = 16 * std::max<std::int32_t>(qi.footprint_x, 1),
                       qd = 16 * std::max<std::int32_t>(qi.footprint_y, 1);
    return p.x - pw < q.x && q.x - qw < p.x && p.y - pd < q.y && q.y - qd < p.y;
}

bool supported_by(const std::vector<MapItem>& list, const GameData& data, const MapItem& q, const ShapeInfo& qi) {
    return std::ranges::any_of(list, [&](const MapItem& p) {
        const ShapeInfo* pi = data.info(p.shape);
        // Skips q itself, since q may be compared with the list it is in.
        return &p != &q && pi && supports(p, *pi, q, qi);
    });
}

// Moves the flagged items, last first, from the level to the left list.
std::int32_t move_flagged(std::vector<MapItem>& items, const std::vector<bool>& flagged, std::vector<MapItem>& left) {
    std::int32_t moved = 0;
    // Walking from the end keeps the indices of the items not yet visited valid while erasing;
    // `left` receives them in reverse order.
    for (std::size_t i = items.size(); i-- > 0;)
        if (flagged[i]) {
            left.push_back(std::move(items[i]));
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            ++moved;
        }
    return moved;
}

bool may_fall_in_cascade(const MapItem& item, const ShapeInfo& info) {
    // Only solid items above floor height that are not hangers can fall by losing what held them.
    return item.z > on_floor_z && !never_falls(item, info) && !(thin(info) && info.footprint_z <= hanging_height) &&
           (info.flags & shape_flag::solid) != 0;
}

}  // namespace

std::int32_t remove_unsupported(MissionBuild& build) {
    std::vector<MapItem>& items = build.result.items;
    const GameData& data = build.data;
    const MapGrids grids = map_grids(items, data, 0);
    const std::vector<std::uint8_t> walls = walls_grid(items, data, grids);
    std::vector<bool> flagged(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MapItem& item = items[i];
        const ShapeInfo* info = data.info(item.shape);
        if (!info || never_falls(item, *info)) continue;
        const CellSpan under = cells_under(item, *info);
        // Items at floor height need floor under them, and thin, short items at wall height need a
        // wall in the ring one cell around them. Items in between, and tall items high up, are not
        // checked in this pass.
        if (item.z <= on_floor_z)
            flagged[i] = !any_set(grids, grids.floor, under);
        else if (item.z >= on_wall_z && thin(*info) && info->footprint_z <= hanging_height)
            flagged[i] = !any_set(grids, walls, {under.c0 - 1, under.c1 + 1, under.r0 - 1, under.r1 + 1});
    }
    std::vector<MapItem> left;
    std::int32_t removed = move_flagged(items, flagged, left);
    for (;;) {
        flagged.assign(items.size(), false);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ShapeInfo* info = data.info(items[i].shape);
            // An item falls only when something removed held it and nothing still in the level
            // does, so an item resting on two others stays while one of them remains.
            flagged[i] = info && may_fall_in_cascade(items[i], *info) && supported_by(left, data, items[i], *info) &&
                         !supported_by(items, data, items[i], *info);
        }
        const std::int32_t moved = move_flagged(items, flagged, left);
        // Each round either removes at least one item or stops, so the loop ends.
        if (moved == 0) break;
        removed += moved;
    }
    return removed;
}

}  // namespace halvrost::editor::gen
