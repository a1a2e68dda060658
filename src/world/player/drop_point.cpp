// Where a dragged item lands under the pointer: screen points lifted by a height onto the ground.
#include <algorithm>

#include "world/player/mouse_control.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t max_drop_height = 250;

struct Ground {
    std::int32_t x = 0, y = 0;
};

// The ground point under screen point (a, b) lifted by h.
Ground ground(std::int32_t a, std::int32_t b, std::int32_t h) { return {a + 2 * (b + h), 2 * (b + h) - a}; }

// The item's z plus the height of its shape's box: 8 per footprint step; a flat shape counts 0 when
// fixed and 1 otherwise, as does a shape without an entry.
std::int32_t top_of(const World& world, const Item& item) {
    const ShapeInfo* info = world.shape_info(item.shape);
    if (!info) return item.z + 1;
    if (info->footprint_z != 0) return item.z + 8 * static_cast<std::int32_t>(info->footprint_z);
    return item.z + ((info->flags & shape_flag::fixed) ? 0 : 1);
}

std::int32_t low16(std::int32_t v) { return static_cast<std::uint16_t>(v); }

// The height over the picked item: its top (at most 250), lowered by half the way the ground point
// lies beyond its corner when that is no more than the height.
std::int32_t height_over(const World& world, const Item* item, Ground& point, bool shift_point) {
    if (!item) return 0;
    std::int32_t h = std::min(top_of(world, *item), max_drop_height);
    const std::int32_t ix = low16(item->x), iy = low16(item->y);
    if (ix > point.x && iy > point.y) return h;
    const std::int32_t d = std::max(point.x - ix, point.y - iy);
    const std::int32_t e = d >> 1;
    if (e > h) return h;
    if (shift_point) {
        point.x -= d;
        point.y -= d;
    }
    return h - e;
}

}  // namespace

WorldPosition MouseControl::drop_point(std::int32_t x, std::int32_t y) const {
    const World& world = *world_;
    const auto [ox, oy] = screen_.view_origin ? screen_.view_origin() : std::pair<std::int32_t, std::int32_t>{};
    const std::int32_t px = ox + x, py = oy + y;
    const std::int32_t sx = px - grab_x_, sy = py - grab_y_;
    const Item* a = world.find_item(screen_.pick ? screen_.pick(x, y) : 0);
    WorldPosition result{sx + 2 * sy, 2 * sy - sx, 0};
    if (a) {
        const std::int32_t top = std::min(top_of(world, *a), max_drop_height);
        Ground pointer = ground(px, py, top);
        const bool under = low16(a->x) >= pointer.x && low16(a->y) >= pointer.y;
        const std::int32_t h = height_over(world, a, pointer, false);
        const Ground lifted = ground(sx, sy, h);
        result = {lifted.x, lifted.y, h};
        if (!under) {
            // Take the height at the dragged item's own footprint instead.
            const Item* dragged = world.find_item(dragged_item_);
            const ShapeInfo* info = dragged ? world.shape_info(dragged->shape) : nullptr;
            const std::int32_t fx = info ? static_cast<std::int32_t>(info->footprint_x) : 0;
            const std::int32_t fy = info ? static_cast<std::int32_t>(info->footprint_y) : 0;
            const std::int32_t qx = x - grab_x_ + 8 * fy - 8 * fx, qy = y - grab_y_ - 2 * (fx + fy);
            const Item* b = world.find_item(screen_.pick ? screen_.pick(qx, qy) : 0);
            const std::int32_t start = b ? std::min(top_of(world, *b), max_drop_height) : 0;
            Ground foot = ground(qx + ox, qy + oy, start);
            const std::int32_t hb = height_over(world, b, foot, true);
            result = {foot.x + 16 * fx, foot.y + 16 * fy, hb};
        }
    }
    result.x = low16(result.x);
    result.y = low16(result.y);
    return result;
}

}  // namespace halvrost
