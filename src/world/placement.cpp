// Static placement tests: whether a box fits at a point, and which quarters of a footprint rest on
// something. Unlike the movement sweep, these read every box as its shape stands, never flipped.
#include <algorithm>

#include "world/cell_walk.h"
#include "world/shape_box.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int64_t fit_reach = 256;      // how far past the box the fit test looks for item corners
constexpr std::int64_t support_reach = 480;  // the same for the support test
constexpr std::int64_t near_support_depth = 9;
constexpr std::uint16_t solid_class = 0x01;
constexpr std::uint16_t class_bits = 0x7FFF;
constexpr std::int64_t max_shape = 2047;

bool negative16(std::int64_t value) { return static_cast<std::int16_t>(value) < 0; }

}  // namespace

// Tests whether a box of extents box_x, box_y, box_z fits with its far corner at (at.x, at.y) and
// its bottom at the low byte of at.z. It ORs together the support classes of every overlapping
// item, then fails when any of them shares a bit with `mask`.
bool World::fits_at(std::int32_t box_x, std::int32_t box_y, std::int32_t box_z, std::uint16_t mask, WorldPosition at,
                    std::uint16_t* blocker, std::uint16_t ignore) const {
    if (blocker) *blocker = 0;
    const std::int64_t x = at.x, y = at.y;
    const std::int64_t x0 = x - box_x + 1, y0 = y - box_y + 1;
    // Each corner is read as a signed 16-bit value, so a box reaching below zero never fits; with
    // x 5 and box_x 10, x0 is -4 and the test fails.
    if (negative16(x0) || negative16(y0) || negative16(x) || negative16(y)) return false;
    const std::int64_t z0 = at.z & 0xFF;
    // The top is clamped to 255; z0 0 with box_z 300 gives ztop 255.
    const std::int64_t ztop = std::min<std::int64_t>(255, z0 + box_z - 1);
    // A box from the floor up to the clamped top of 255 fits without the items being read.
    if (z0 == 0 && ztop >= 255) return true;

    std::uint16_t gathered = 0;
    for_items_in_rect(*this, x0, y0, x + fit_reach, y + fit_reach, [&](const Item& item) {
        // Effects, the ignored item and items whose bottom lies above the box's top are passed
        // over.
        if (item.effect || item.id == ignore || item.z > ztop) return true;
        const ShapeInfo* info = shape_info(item.shape);
        const ShapeBox ibox = shape_box(info);
        // Items that start past the box's far corner in x or y, or whose top lies below z0, do not
        // overlap it.
        if (item.x - ibox.x + 1 > x || item.y - ibox.y + 1 > y || z0 > std::int64_t{item.z} + ibox.z - 1) return true;
        gathered |= shape_support_flags(info) & class_bits;
        // `gathered` is cumulative, so the blocker is the first item whose flags bring in the
        // solid class; later items leave it unchanged.
        if (blocker && *blocker == 0 && (gathered & solid_class)) *blocker = item.id;
        return true;
    });
    // The box fits only when no gathered class meets `mask`; gathered 0x06 with mask 0x01 fits.
    return (gathered & mask) == 0;
}

// The shape's own support flags serve as the mask, so only items that share one of its classes
// block it.
bool World::can_stand_at(std::uint16_t shape, WorldPosition at, std::uint16_t* blocker, std::uint16_t ignore) const {
    const ShapeInfo* info = shape_info(shape);
    const ShapeBox box = shape_box(info);
    return fits_at(box.x, box.y, box.z, shape_support_flags(info), at, blocker, ignore);
}

std::uint16_t World::create_item_at(std::uint16_t shape, std::uint8_t frame, WorldPosition at) {
    // Returns 0 without creating anything for shapes above max_shape or where the shape does not
    // fit.
    if (shape > max_shape || !can_stand_at(shape, at)) return 0;
    const std::uint16_t id = create_item(shape, frame);
    if (id != 0) place_held(at.x, at.y, at.z);
    return id;
}

// Reports which quarters of the shape's footprint rest on tops of items that share one of its
// support classes. Footprint x 91..100 (x 100, box.x 10) gives mid_x 96 and low_x_end 95, so items
// starting at or below 95 cover the low-x quarters and items reaching 96 or more cover the high-x
// quarters.
std::uint8_t World::support_quadrants(std::uint16_t shape, WorldPosition at, bool near, std::uint16_t ignore) const {
    // At height 0 the floor carries every quarter.
    if (at.z == 0) return support_quadrant::all;
    const ShapeInfo* info = shape_info(shape);
    const ShapeBox box = shape_box(info);
    const std::uint16_t classes = shape_support_flags(info) & class_bits;
    const std::int64_t x = at.x, y = at.y, z = at.z;
    const std::int64_t x0 = x - box.x + 1, y0 = y - box.y + 1;
    const std::int64_t x1 = x + support_reach, y1 = y + support_reach;
    const std::int64_t mid_x = (2 * x - box.x + 2) >> 1, mid_y = (2 * y - box.y + 2) >> 1;
    const std::int64_t low_x_end = (2 * x - box.x + 1) >> 1, low_y_end = (2 * y - box.y + 1) >> 1;

    std::uint8_t covered = 0;
    bool level_support = false;
    for_items_in_rect(*this, x0, y0, x1, y1, [&](const Item& item) {
        if (item.id == ignore || item.z > z) return true;
        const ShapeInfo* iinfo = shape_info(item.shape);
        const ShapeBox ibox = shape_box(iinfo);
        const std::int64_t item_x0 = std::int64_t{item.x} - ibox.x + 1, item_y0 = std::int64_t{item.y} - ibox.y + 1;
        if (item_x0 > x || item_y0 > y) return true;
        const std::int64_t top = std::int64_t{item.z} + ibox.z;
        // Exact mode takes only tops at z. Near mode takes tops from z minus near_support_depth up
        // to z, so 91..100 for z 100.
        if (near ? (top < z - near_support_depth || top > z) : top != z) return true;
        if ((shape_support_flags(iinfo) & classes) == 0) return true;

        level_support = level_support || top == z;
        const bool low_y = item_y0 <= low_y_end;
        const bool high_y = item.y >= mid_y;
        if (item_x0 <= low_x_end) {
            if (low_y) covered |= support_quadrant::low_x_low_y;
            if (high_y) covered |= support_quadrant::low_x_high_y;
        }
        if (item.x >= mid_x) {
            if (low_y) covered |= support_quadrant::high_x_low_y;
            if (high_y) covered |= support_quadrant::high_x_high_y;
        }
        return true;
    });
    // Two diagonally opposite quarters add the balanced flag.
    if (((covered & support_quadrant::high_x_high_y) && (covered & support_quadrant::low_x_low_y)) ||
        ((covered & support_quadrant::high_x_low_y) && (covered & support_quadrant::low_x_high_y)))
        covered |= support_quadrant::balanced;
    // Near mode reports nothing unless at least one supporting top lies exactly at z.
    if (near && !level_support) return 0;
    return covered;
}

}  // namespace halvrost
