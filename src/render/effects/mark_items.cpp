/*
 * Decides which world items can carry marks and finds the floor item under a point. mark_box turns
 * an item's footprint into a box ending at the item's position. can_hold_marks filters out the
 * items and shapes that take no marks. find_mark_floor applies both to the items within 256 units,
 * keeping the highest box top within a height window around the point.
 */
#include "render/effects/mark_items.h"

#include <algorithm>

#include "gamedata/type_flags.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {
namespace {

// A shape whose items never carry marks.
inline constexpr std::uint16_t unmarkable_shape = 473;
inline constexpr std::uint16_t unmarkable_item_flags = item_flag::contained | item_flag::invisible | item_flag::held;
inline constexpr std::uint32_t unmarkable_shape_flags =
    shape_flag::lit_like_npc | shape_flag::not_drawn | shape_flag::translucent;
// Half-side of the square around the point searched for floor items.
inline constexpr std::int32_t floor_search_margin = 256;
// A floor's top may lie from 16 below to 4 above the point.
inline constexpr std::int32_t floor_below = 16;
inline constexpr std::int32_t floor_above = 4;

}  // namespace

// Each coordinate is held to the box's range, giving the box point nearest p.
WorldPosition MarkBox::clamp(const WorldPosition& p) const {
    return {std::clamp(p.x, x0, x1), std::clamp(p.y, y0, y1), std::clamp(p.z, z0, top)};
}

MarkBox mark_box(const World& world, const Item& item) {
    const ShapeInfo* info = world.shape_info(item.shape);
    // Without ShapeInfo every footprint is 0, so the box shrinks to the item's own position.
    std::int32_t fx = info ? info->footprint_x : 0;
    std::int32_t fy = info ? info->footprint_y : 0;
    const std::int32_t fz = info ? info->footprint_z : 0;
    if (item.has(item_flag::flipped)) std::swap(fx, fy);
    // Footprint 2 x 3 x 4 at (100, 200, 8) gives x 68..100, y 152..200 and z 8..40.
    return {.x0 = item.x - 16 * fx, .y0 = item.y - 16 * fy, .z0 = item.z,
            .x1 = item.x, .y1 = item.y, .top = item.z + 8 * fz, .footprint_z = fz};
}

bool can_hold_marks(const World& world, const Item& item) {
    // NPCs, contained, off-grid and effect items are rejected before the shape is looked up.
    if (is_npc_id(item.id) || item.parent != 0 || item.parked != 0 || item.effect != 0) return false;
    if ((item.flags & unmarkable_item_flags) != 0 || item.shape == unmarkable_shape) return false;
    const ShapeInfo* info = world.shape_info(item.shape);
    return info && (info->flags & unmarkable_shape_flags) == 0;
}

std::optional<MarkFloor> find_mark_floor(const World& world, const WorldPosition& point) {
    std::optional<MarkFloor> best;
    for (const std::uint16_t id :
         world.items_in_area(point.x - floor_search_margin, point.y - floor_search_margin,
                             point.x + floor_search_margin, point.y + floor_search_margin)) {
        const Item* item = world.find_item(id);
        if (!item || !can_hold_marks(world, *item)) continue;
        const MarkBox box = mark_box(world, *item);
        if (!box.covers_xy(point.x, point.y) || box.top < point.z - floor_below || box.top > point.z + floor_above)
            continue;
        // The strict > keeps the earlier item when two tops are equal.
        if (!best || box.top > best->top) best = MarkFloor{id, box.top};
    }
    return best;
}

}  // namespace halvrost
