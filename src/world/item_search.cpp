/*
 * Finds items by position or by containment and passes each candidate through a condition script,
 * which sees a ConditionSubject built from the item. Area searches clamp their bounds to the
 * world. Container searches keep contents order. World::find_touching matches items whose z meets
 * the item's top, or whose top meets its z, with heights wrapping as the z byte does.
 */
#include "world/item_search.h"

#include <algorithm>

#include "world/cell_walk.h"
#include "world/physics/shape_box.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Shapes from here on get no family lookup; condition scripts see them as family 14.
constexpr std::uint16_t first_unknown_shape = 2048;
constexpr std::uint16_t unknown_shape_family = 14;

// A coordinate that wrapped into the 16-bit top bit becomes the bound's limit.
std::int32_t low_bound(std::int32_t value) {
    // Values 0 to 0x7FFF stay as they are. A negative value wraps to 0x8000 or above and becomes
    // 0, so x 10 with range 20 gives 0.
    const auto wrapped = static_cast<std::uint16_t>(value);
    return (wrapped & 0x8000) ? 0 : wrapped;
}

std::int32_t high_bound(std::int32_t value) {
    const auto wrapped = static_cast<std::uint16_t>(value);
    // In the same way, a wrapped value becomes the world's largest coordinate.
    return (wrapped & 0x8000) ? max_world_xy : wrapped;
}

// Height of a box for touching: 8 per z step, 0 for a fixed flat shape, else 1.
std::int32_t touch_height(const ShapeInfo* info) { return info ? info->box_z() : 1; }

// Whether the height is counted in whole z steps, which wrap at 256 as the z byte does.
bool whole_z_steps(const ShapeInfo* info) {
    return info && (info->footprint_z > 0 || (info->flags & shape_flag::fixed));
}

}  // namespace

ConditionSubject condition_subject(const World& world, const Item& item) {
    const std::uint16_t family = item.shape >= first_unknown_shape
                                     ? unknown_shape_family
                                     : static_cast<std::uint16_t>(world.shape_family(item.shape));
    return {.id = item.id,
            .shape = item.shape,
            .frame = item.frame,
            .quality = item.quality,
            .flags = item.flags,
            .family = family,
            .effect = item.effect != 0};
}

bool item_condition(const World& world, const Item& item, ByteSpan script) {
    return run_condition_script(script, condition_subject(world, item));
}

std::vector<std::uint16_t> find_items_in_area(const World& world, std::uint16_t centre, std::int32_t range,
                                              ByteSpan script) {
    const Item* item = world.find_item(centre);
    if (!item) {
        item = world.removed_items.find(centre);
        if (!item) return {};
    }
    std::vector<std::uint16_t> found =
        world.items_in_area(low_bound(item->x - range), low_bound(item->y - range), high_bound(item->x + range),
                            high_bound(item->y + range));
    // Items that fail the script's condition are dropped; the ids from items_in_area are looked up
    // and used directly.
    std::erase_if(found, [&](std::uint16_t id) { return !item_condition(world, *world.find_item(id), script); });
    return found;
}

std::vector<std::uint16_t> filter_items(const World& world, std::uint16_t container, ByteSpan script) {
    const Item* box = world.find_item(container);
    if (!box) return {};
    std::vector<std::uint16_t> found;
    for (std::uint16_t id : box->contents) {
        const Item* inside = world.find_item(id);
        if (inside && item_condition(world, *inside, script)) found.push_back(id);
    }
    return found;
}

std::vector<std::uint16_t> World::find_touching(std::uint16_t id, unsigned sides, ByteSpan script,
                                                std::vector<std::uint8_t>* side_out) const {
    const Item* item = find_item(id);
    if (!item) return {};
    const ShapeInfo* info = shape_info(item->shape);
    const std::int32_t x = item->x;
    const std::int32_t y = item->y;
    const std::int32_t z0 = item->z;
    // Items standing on this one have their z at its top. z 250 with a height of 8 in whole steps
    // gives 258 & 0xFF = 2; without whole steps the top is z + 1.
    const std::int32_t ztop = whole_z_steps(info) ? (z0 + touch_height(info)) & 0xFF : z0 + 1;

    const ShapeBox box = shape_box(info);
    // The scan starts at the item's own footprint edge and reaches 256 beyond its anchor, so it
    // covers candidates whose footprints extend back over the item.
    const std::int32_t x0 = std::max(0, x - box.x + 1);
    const std::int32_t y0 = std::max(0, y - box.y + 1);
    const std::int32_t x1 = std::min(x + 256, max_world_xy);
    const std::int32_t y1 = std::min(y + 256, max_world_xy);
    // An item left of or above the grid has no area.
    if (x1 < x0 || y1 < y0) return {};
    // Only a simple condition script lets the item itself be found.
    const bool self_allowed = is_simple_condition_script(script);

    // Asked for the top side alone, only items standing at ztop can touch, and the cells know that
    // without a lookup.
    const bool top_only = (sides & touch_side::bottom) == 0;
    // Cells are filtered before any lookup: effects are never kept, and a top-only search keeps
    // only spots at ztop.
    const auto may_touch = [&](const CellSpot& spot) { return !spot.effect && (!top_only || spot.z == ztop); };
    std::vector<std::uint16_t> found;
    const auto test = [&](const Item& candidate) {
        if (candidate.effect || (candidate.id == id && !self_allowed)) return true;
        const ShapeInfo* candidate_info = shape_info(candidate.shape);
        const ShapeBox candidate_box = shape_box(candidate_info);
        // A candidate whose footprint starts past the item's x or y cannot touch it.
        if (x < candidate.x - candidate_box.x + 1 || y < candidate.y - candidate_box.y + 1) return true;
        std::uint8_t side = 0;
        // Top is tested first, so a candidate that meets both sides counts as top.
        if ((sides & touch_side::top) && candidate.z == ztop)
            side = touch_side::top;
        else if ((sides & touch_side::bottom) && ((candidate.z + touch_height(candidate_info)) & 0xFF) == z0)
            side = touch_side::bottom;
        if (side == 0 || !item_condition(*this, candidate, script)) return true;
        found.push_back(candidate.id);
        if (side_out) side_out->push_back(side);
        // Returning true keeps the walk going, so every candidate is seen.
        return true;
    };
    for_items_in_rect(*this, x0, y0, x1, y1, test, may_touch);
    return found;
}

}  // namespace halvrost
