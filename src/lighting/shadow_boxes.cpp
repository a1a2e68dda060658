// The frame's shadow boxes: the solid items near the frame's lights, and per light the boxes
// within its reach.

#include <algorithm>

#include "gamedata/shape.h"
#include "lighting/item_footprint.h"
#include "lighting/world_lighting.h"
#include "render/shape_cache.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Shapes whose items never cast a shadow.
constexpr std::uint32_t no_shadow_shape_flags = 0x40u | 0x800u | 0x10000u;
// A character's sprite turns to face the viewer.
constexpr std::uint32_t billboard_shape_flag = 0x200000u;

// A closed interval; meets() is true when it overlaps [from, to], touching ends included, so {2,
// 5} meets 5..8 but not 5.5..8.
struct Range {
    float low = 0, high = 0;
    bool meets(float from, float to) const { return low <= to && high >= from; }
};

// The x and y span covered by the reach of all frame lights together, used to drop far-off items
// before any box is built.
struct LightBounds {
    Range x, y;
};

// Needs at least one light, which build_boxes ensures by returning early. It starts at the first
// light's position and widens by each light's radius plus its area half size; for example, x 100,
// radius 40 and area_half_x 8 give 52..148.
LightBounds light_bounds(const std::vector<LightSource>& lights) {
    LightBounds b{{lights[0].x, lights[0].x}, {lights[0].y, lights[0].y}};
    for (const LightSource& l : lights) {
        b.x.low = std::min(b.x.low, l.x - l.radius - l.area_half_x);
        b.x.high = std::max(b.x.high, l.x + l.radius + l.area_half_x);
        b.y.low = std::min(b.y.low, l.y - l.radius - l.area_half_y);
        b.y.high = std::max(b.y.high, l.y + l.radius + l.area_half_y);
    }
    return b;
}

// An item casts a shadow only if it stands free in the world and is not contained, invisible or
// held. Its shape info must exist, carry no no-shadow flag, have a non-zero footprint in x and y,
// and have a footprint height of at least 2.
bool casts_shadow(const Item& item, const ShapeInfo* info) {
    if (item.parked != 0 || item.parent != 0 || item.effect != 0) return false;
    if (item.has(item_flag::contained) || item.has(item_flag::invisible) || item.has(item_flag::held)) return false;
    return info != nullptr && (info->flags & no_shadow_shape_flags) == 0 && info->footprint_x != 0 &&
           info->footprint_y != 0 && info->footprint_z >= 2;
}

// The area half sizes widen only x and y; in z the light reaches its radius alone.
bool in_light_cube(const ShadowBox& box, const LightSource& l) {
    const Range x{box.x_min, box.x_max}, y{box.y_min, box.y_max}, z{box.z_min, box.z_max};
    return x.meets(l.x - (l.radius + l.area_half_x), l.x + (l.radius + l.area_half_x)) &&
           y.meets(l.y - (l.radius + l.area_half_y), l.y + (l.radius + l.area_half_y)) &&
           z.meets(l.z - l.radius, l.z + l.radius);
}

}  // namespace

// The lists are emptied rather than rebuilt, one per frame light, so light_boxes_[l] keeps
// matching frame_lights_[l] even when the early return leaves them all empty.
void WorldLighting::build_boxes(const World& world) {
    boxes_.clear();
    light_boxes_.resize(frame_lights_.size());
    for (std::vector<std::uint32_t>& list : light_boxes_) list.clear();
    if (frame_lights_.empty()) return;
    const LightBounds bounds = light_bounds(frame_lights_);
    const std::uint32_t limit = world.ids().id_scan_limit();
    for (std::uint32_t id = 1; id < limit; ++id) {
        const Item* item = world.find_item(static_cast<std::uint16_t>(id));
        if (item == nullptr) continue;
        const ShapeInfo* info = world.shape_info(item->shape);
        if (!casts_shadow(*item, info)) continue;
        const bool flipped = item->has(item_flag::flipped);
        const ItemFootprint foot = item_footprint(*item, *info);
        const Range x{foot.x_min, foot.x_max}, y{foot.y_min, foot.y_max};
        // Items whose footprint lies outside the reach of all lights are dropped here.
        if (!x.meets(bounds.x.low, bounds.x.high) || !y.meets(bounds.y.low, bounds.y.high)) continue;
        ShadowBox box{.x_min = x.low,
                      .y_min = y.low,
                      .z_min = static_cast<float>(item->z * lighting_k),
                      .x_max = x.high,
                      .y_max = y.high,
                      .z_max = static_cast<float>((item->z + info->footprint_z * 8) * lighting_k),
                      .item = item->id,
                      .flipped = static_cast<std::uint8_t>(flipped),
                      .character = static_cast<std::uint8_t>(is_npc_id(item->id) ||
                                                             (info->flags & billboard_shape_flag) != 0)};
        // Without a shape or a frame in range, the mask stays null and the box hides wherever a
        // segment meets it.
        const Shape* shape = shapes_->get(item->shape);
        if (shape != nullptr && item->frame < shape->frames.size()) {
            const ShapeFrame& frame = shape->frames[item->frame];
            // Arithmetic shifts, as the drawing places the item.
            const std::int32_t screen_x = (2 * item->x - 2 * item->y) >> 2;
            const std::int32_t screen_y = (2 * item->x + 2 * item->y) >> 3;
            box.mask = &frame_mask(frame);
            // A flipped frame mirrors its offset about the item's screen x. With screen_x 100,
            // x_offset 10 and width 30, the left edge is 90 unflipped and 81 flipped.
            box.frame_left = flipped ? screen_x + frame.x_offset - frame.width + 1 : screen_x - frame.x_offset;
            box.frame_top = screen_y - item->z - frame.y_offset;
        }
        boxes_.push_back(box);
    }
    // Each light's list holds indices into boxes_ in scan order, so it stays valid only until
    // boxes_ is rebuilt.
    for (std::size_t l = 0; l < frame_lights_.size(); ++l)
        for (std::size_t b = 0; b < boxes_.size(); ++b)
            if (in_light_cube(boxes_[b], frame_lights_[l])) light_boxes_[l].push_back(static_cast<std::uint32_t>(b));
}

}  // namespace halvrost
