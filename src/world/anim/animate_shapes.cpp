/*
 * Advances the frames of on-screen scenery by shape animation type. collect_animated_items picks
 * the due items in id order. animate_shapes then works out each next frame from the ShapeInfo's
 * type, its anim_data as group size c and the caller's frame count b, and calls set_frame only
 * when the frame changes. The rules draw from world.random_state, so each item's result depends on
 * how many draws the items before it took.
 */
#include "world/anim/animate_shapes.h"

#include "gamedata/random.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Item flags whose pattern marks a loose item in the fast area.
constexpr std::uint16_t placement_flags = item_flag::in_view | item_flag::held | item_flag::contained;

// Animation types of ShapeInfo::anim_type.
namespace anim_type {
constexpr std::uint8_t cycle = 1;
constexpr std::uint8_t random_frame = 2;
constexpr std::uint8_t cycle_alike = 3;
constexpr std::uint8_t cycle_resting = 4;
constexpr std::uint8_t cycle_from_one = 6;
}  // namespace anim_type

bool coin_says_stay(World& world) { return random_mod(world.random_state, 2) == 0; }

std::uint32_t group_start(std::uint32_t f, std::uint32_t c) { return f - f % c; }

// f + 1, back to 0 after the last frame.
std::uint32_t next_wrapping(std::uint32_t f, std::uint32_t b) { return f + 1 >= b ? 0 : f + 1; }

// The next frame within f's group of c frames; `first` is the frame after the group's last.
std::uint32_t next_in_group(std::uint32_t f, std::uint32_t c, std::uint32_t b, std::uint32_t first) {
    const std::uint32_t start = group_start(f, c);
    std::uint32_t next = f + 1;
    // Example with c = 3, b = 12, f = 8: start is 6 and next 9 ends the group, so the result is 6
    // + first. With b = 8 and f = 7, next 8 reaches b, so the result falls back to 6.
    if (next == start + c) next = start + first;
    return next >= b ? start : next;
}

std::uint32_t cycled(World& world, std::uint32_t f, std::uint32_t b, std::uint32_t c) {
    if (c == 1 && coin_says_stay(world)) return f;
    // c == 0 advances without a draw, and with b == 0 every advance gives 0.
    if (c <= 1) return next_wrapping(f, b);
    return next_in_group(f, c, b, 0);
}

std::uint32_t cycled_from_one(World& world, std::uint32_t f, std::uint32_t b, std::uint32_t c) {
    if (c <= 1) {
        if (c == 1 && coin_says_stay(world)) return f;
        // Frame 0 is a rest the item never leaves, and wrapping past the last frame goes to 1
        // rather than 0.
        if (f == 0) return f;
        return f + 1 >= b ? 1 : f + 1;
    }
    // Each group's first frame is likewise a rest and the cycle skips it: c = 4, f = 7 goes to 5,
    // not 4.
    if (f % c == 0) return f;
    return next_in_group(f, c, b, 1);
}

std::uint32_t next_frame(World& world, const ShapeInfo& info, std::uint32_t f, std::uint32_t b) {
    const std::uint32_t c = info.anim_data;
    switch (info.anim_type) {
    case anim_type::cycle:
    case anim_type::cycle_alike: return cycled(world, f, b, c);
    case anim_type::random_frame:
        return coin_says_stay(world) ? f : random_mod(world.random_state, static_cast<std::uint16_t>(b));
    case anim_type::cycle_resting:
        // Frame 0 is left only when random_mod(c + 2) draws 0; any other frame advances every
        // time.
        if (f == 0 && random_mod(world.random_state, static_cast<std::uint16_t>(c + 2)) != 0) return f;
        return next_wrapping(f, b);
    case anim_type::cycle_from_one: return cycled_from_one(world, f, b, c);
    default: return f;
    }
}

bool due(const ShapeInfo& info, std::uint32_t current, std::uint32_t previous) {
    const std::uint32_t v = info.anim_speed;
    // With v = 4, previous 7 and current 8 give 1 and 2, so the item is due. Previous 8 and
    // current 9 both give 2, so it is not.
    return v <= 1 || current / v != previous / v;
}

}  // namespace

std::vector<std::uint16_t> collect_animated_items(const World& world, std::uint32_t current, std::uint32_t previous) {
    // By id, so that the random draws come in id order; id_scan_limit, unlike next_id, has not
    // wrapped.
    std::vector<std::uint16_t> found;
    const ViewRect screen{0, 0, world.view_max_x, world.view_max_y};
    for (std::uint32_t id = 1; id < world.ids().id_scan_limit() && id <= item_id::last; ++id) {
        const Item* item = world.find_item(static_cast<std::uint16_t>(id));
        // Comparing against in_view alone requires in_view set with both held and contained clear.
        if (!item || (item->flags & placement_flags) != item_flag::in_view || item->parent != 0 || item->effect != 0)
            continue;
        const ShapeInfo* info = world.shape_info(item->shape);
        if (!info || info->anim_type == 0 || !due(*info, current, previous)) continue;
        if (world.item_on_screen(*item, screen)) found.push_back(item->id);
    }
    return found;
}

void animate_shapes(World& world, std::uint32_t current, std::uint32_t previous, const ShapeFrameCount& frame_count) {
    for (const std::uint16_t id : collect_animated_items(world, current, previous)) {
        Item& item = *world.find_item(id);  // nothing here runs scripts or removes items
        const ShapeInfo& info = *world.shape_info(item.shape);
        const std::uint32_t b = frame_count ? frame_count(item.shape) : 0;
        const std::uint32_t next = next_frame(world, info, item.frame, b);
        if (next != item.frame) world.set_frame(item, static_cast<std::uint16_t>(next));
    }
}

}  // namespace halvrost
