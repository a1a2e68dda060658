#include "render/projection.h"

#include "gamedata/shape.h"
#include "gamedata/type_flags.h"
#include "world/item.h"
#include "world/saturate.h"

namespace halvrost {

namespace {

// World footprint steps in doubled units (16 world units each) and in heights (8 each).
constexpr std::int64_t doubled_per_step = 32;
constexpr std::int64_t height_per_step = 8;

// Fills the screen fields of an entry whose frame, flipped flag and box are set. A mirrored
// frame's column c lands at right - 1 - c. Sums are taken in 64 bits: item positions come from
// scripts and hot spots from the shape archive as any i32.
void place_on_screen(DrawItem& e, ViewOrigin origin) {
    const std::int64_t x2 = e.x2, y2 = e.y2;
    e.screen_x = saturate32(((x2 - y2) >> 2) - origin.x);
    e.screen_y = saturate32(((x2 + y2) >> 3) - origin.y - e.z);
    e.corner_x = saturate32(((std::int64_t{e.min_x2} - y2) >> 2) - origin.x);
    // From the hot spot as drawing places it, so the box always holds what is drawn.
    const ShapeFrame& f = *e.frame;
    const std::int64_t left = e.flipped ? std::int64_t{e.screen_x} + f.x_offset - f.width + 1
                                        : std::int64_t{e.screen_x} - f.x_offset;
    const std::int64_t top = std::int64_t{e.screen_y} - f.y_offset;
    e.left = saturate32(left);
    e.top = saturate32(top);
    e.right = saturate32(left + f.width);
    e.bottom = saturate32(top + f.height);
}

}  // namespace

DrawItem project_item(const Item& item, const ShapeInfo* info, const ShapeFrame& frame, ViewOrigin origin) {
    DrawItem e;
    e.item = &item;
    e.frame = &frame;
    e.flipped = item.has(item_flag::flipped);
    e.x2 = saturate32(2 * std::int64_t{item.x});
    e.y2 = saturate32(2 * std::int64_t{item.y});
    e.z = item.z;
    const std::int64_t fx = info ? info->footprint_x : 0;
    const std::int64_t fy = info ? info->footprint_y : 0;
    const std::int64_t fz = info ? info->footprint_z : 0;
    // A flipped item turns its footprint a quarter.
    e.min_x2 = saturate32(e.x2 - doubled_per_step * (e.flipped ? fy : fx));
    e.min_y2 = saturate32(e.y2 - doubled_per_step * (e.flipped ? fx : fy));
    e.top_z = saturate32(e.z + height_per_step * fz);
    e.shape_flags = info ? info->flags : 0;
    place_on_screen(e, origin);
    return e;
}

DrawItem project_sprite(const ExtraSprite& sprite, ViewOrigin origin) {
    DrawItem e{.item = sprite.owner, .frame = sprite.frame, .flipped = sprite.flipped, .x2 = sprite.x2, .y2 = sprite.y2,
               .z = sprite.z, .min_x2 = sprite.min_x2, .min_y2 = sprite.min_y2, .top_z = sprite.top_z};
    place_on_screen(e, origin);
    return e;
}

bool reaches_view(const DrawItem& e, const ViewWindow& view) {
    const std::int64_t margin = view.margin;
    return e.right > -margin && e.bottom > -margin && e.left < view.width + margin && e.top < view.height + margin;
}

}  // namespace halvrost
