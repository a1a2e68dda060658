/*
 * Turns an item into the box scripts compare, and tests two such boxes against each other. Each
 * box value is the far end of its range: x covers x - size_x to x, and likewise for y and z. Sizes
 * come from the shape's footprint. x and y are compared in wrapping 16-bit arithmetic, while z
 * stays a plain int. Containment excludes an item from every test except base_centre_rests_on.
 */
#include "usecode/item_box.h"

#include "world/world.h"

namespace halvrost {

namespace {

using u16 = std::uint16_t;

// Truncates to 16 bits, which makes differences wrap.
u16 low16(std::int64_t value) { return static_cast<u16>(value); }

// The box sizes of the shape as it stands, in world units.
struct Footprint {
    u16 x = 0, y = 0, z = 0;
};
Footprint footprint(const World& world, std::uint16_t shape) {
    const ShapeInfo* info = world.shape_info(shape);
    // An unknown shape yields zero sizes, so its x and y ranges are empty.
    if (!info) return {};
    // A footprint of 2, 3, 4 gives 32, 48, 32.
    return {static_cast<u16>(16 * info->footprint_x), static_cast<u16>(16 * info->footprint_y),
            static_cast<u16>(8 * info->footprint_z)};
}

// Two ranges, each of `size` units ending at its value, overlap; the differences wrap in 16 bits.
bool overlap_16(u16 a, u16 a_size, u16 b, u16 b_size) {
    // The inequalities are strict, so touching edges do not count. For a at 100 (size 32) and b at
    // 80 (size 16): 64 < 100 and 68 < 80 overlap. Moving b to 68 gives 68 < 68, which is false.
    return low16(b - b_size) < a && low16(a - a_size) < b;
}

// Exact equality: a one-unit gap or sink fails.
bool top_of(const ItemBox& a, const ItemBox& b) { return a.z == b.z + b.size_z; }

}  // namespace

ItemBox item_box(const World& world, const Item& item) {
    const Footprint f = footprint(world, item.shape);
    const bool flipped = item.has(item_flag::flipped);
    ItemBox box;
    box.x = low16(item.x);
    box.y = low16(item.y);
    // A flipped item swaps its x and y sizes; z is unaffected.
    box.size_x = flipped ? f.y : f.x;
    box.size_y = flipped ? f.x : f.y;
    box.z = item.z & 0xFF;
    box.size_z = f.z;
    box.contained = item.has(item_flag::contained);
    return box;
}

bool boxes_overlap_xy(const ItemBox& a, const ItemBox& b) {
    return overlap_16(a.x, a.size_x, b.x, b.size_x) && overlap_16(a.y, a.size_y, b.y, b.size_y);
}

bool boxes_overlap(const ItemBox& a, const ItemBox& b) {
    // z uses strict, unwrapped comparisons, so stacked boxes (a.z equal to b's top) do not
    // overlap.
    return !a.contained && !b.contained && boxes_overlap_xy(a, b) && a.z < b.z + b.size_z && b.z < a.z + a.size_z;
}

bool box_rests_on(const ItemBox& a, const ItemBox& b) {
    return !a.contained && !b.contained && boxes_overlap_xy(a, b) && top_of(a, b);
}

bool box_rests_within(const ItemBox& a, const ItemBox& b) {
    const auto within = [](u16 a_end, u16 a_size, u16 b_end, u16 b_size) {
        // Inclusive at both ends, so a box the same size as b lies within it.
        return a_end <= b_end && low16(a_end - a_size) >= low16(b_end - b_size);
    };
    return !a.contained && !b.contained && within(a.x, a.size_x, b.x, b.size_x) &&
           within(a.y, a.size_y, b.y, b.size_y) && top_of(a, b);
}

bool base_centre_rests_on(const World& world, const Item& item, const ItemBox& b) {
    const Footprint f = footprint(world, item.shape);
    // Uses the unflipped footprint, and integer halving: a size of 48 moves the middle back 24.
    const u16 middle_x = low16(item.x - f.x / 2);
    const u16 middle_y = low16(item.y - f.y / 2);
    const auto inside = [](u16 value, u16 end, u16 size) { return low16(end - size) < value && value < end; };
    // Strict on both sides, so a centre exactly on b's edge does not rest on it.
    return inside(middle_x, b.x, b.size_x) && inside(middle_y, b.y, b.size_y) && (item.z & 0xFF) == b.z + b.size_z;
}

}  // namespace halvrost
