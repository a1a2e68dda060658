#include "render/projection.h"

#include "gamedata/shape.h"
#include "gamedata/type_flags.h"
#include "world/item.h"

namespace halvrost {

namespace {

// World footprint steps in doubled units (16 world units each) and in heights (8 each).
constexpr std::int32_t doubled_per_step = 32;
constexpr std::int32_t height_per_step = 8;

// Fills the screen fields of an entry whose frame, flipped flag and box are set. A mirrored
// frame's column c lands at right - 1 - c.
void place_on_screen(DrawItem& e, ViewOrigin origin) {
    e.screen_x = ((e.x2 - e.y2) >> 2) - origin.x;
    e.screen_y = ((e.x2 + e.y2) >> 3) - origin.y - e.z;
    e.corner_x = ((e.min_x2 - e.y2) >> 2) - origin.x;
    const ShapeFrame& f = *e.frame;
    e.left = e.flipped ? e.screen_x + f.x_offset - f.width + 1 : e.screen_x - f.x_offset;
    e.top = e.screen_y - f.y_offset;
    e.right = e.left + f.width;
    e.bottom = e.top + f.height;
}

}  // namespace

DrawItem project_item(const Item& item, const ShapeInfo* info, const ShapeFrame& frame, ViewOrigin origin) {
    DrawItem e;
    e.item = &item;
    e.frame = &frame;
    e.flipped = item.has(item_flag::flipped);
    e.x2 = 2 * item.x;
    e.y2 = 2 * item.y;
    e.z = item.z;
    const std::int32_t fx = info ? info->footprint_x : 0;
    const std::int32_t fy = info ? info->footprint_y : 0;
    const std::int32_t fz = info ? info->footprint_z : 0;
    // A flipped item turns its footprint a quarter.
    e.min_x2 = e.x2 - doubled_per_step * (e.flipped ? fy : fx);
    e.min_y2 = e.y2 - doubled_per_step * (e.flipped ? fx : fy);
    e.top_z = e.z + height_per_step * fz;
    e.shape_flags = info ? info->flags : 0;
    place_on_screen(e, origin);
    return e;
}

DrawItem project_sprite(const ExtraSprite& sprite, ViewOrigin origin) {
    DrawItem e;
    e.item = sprite.owner;
    e.frame = sprite.frame;
    e.flipped = sprite.flipped;
    e.x2 = sprite.x2;
    e.y2 = sprite.y2;
    e.z = sprite.z;
    e.min_x2 = sprite.min_x2;
    e.min_y2 = sprite.min_y2;
    e.top_z = sprite.top_z;
    place_on_screen(e, origin);
    return e;
}

bool reaches_view(const DrawItem& e, const ViewWindow& view) {
    return e.right > -view.margin && e.bottom > -view.margin && e.left < view.width + view.margin &&
           e.top < view.height + view.margin;
}

}  // namespace halvrost
