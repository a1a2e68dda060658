// The shadow tests of single boxes and of point lights.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "lighting/float4.h"
#include "lighting/frame_mask.h"
#include "lighting/shadow_box.h"
#include "lighting/vec3_math.h"

namespace halvrost {

namespace {

constexpr auto inverse_k = static_cast<float>(1.0 / lighting_k);

// A sample point turned to face the viewer about the box's vertical centre line, as a
// character's sprite always does.
Vec3 turned_to_viewer(const ShadowBox& box, Vec3 q) {
    // Keeps the level distance from the centre line as r and puts the point on the diagonal where
    // x - cx = -(y - cy), on the side given by the sign of across. For example, dx 3 and dy 0 give
    // across 3, along 3, r 3 and q at (cx + 3, cy - 3).
    const float cx = (box.x_min + box.x_max) * 0.5f, cy = (box.y_min + box.y_max) * 0.5f;
    const float across = (q[0] - cx) - (q[1] - cy), along = (q[0] - cx) + (q[1] - cy);
    float r = std::sqrt((across * across + along * along) * 0.5f);
    if (across < 0) r = -r;
    q[0] = cx + r;
    q[1] = cy - r;
    return q;
}

// Needs box.mask set. Projects the point to a screen pixel, then to the frame's column and row,
// mirroring the column for flipped frames; a point outside the frame counts as transparent, and so
// does a mask value of -1.
bool sprite_opaque_at(const ShadowBox& box, const Vec3& q) {
    const FrameMask& mask = *box.mask;
    const auto sx = static_cast<std::int32_t>(std::floor((q[0] - q[1]) * 0.25f));
    const auto sy = static_cast<std::int32_t>(std::floor((q[0] + q[1]) * 0.125f - q[2] * inverse_k));
    const std::int32_t column = box.flipped ? box.frame_left + mask.width - 1 - sx : sx - box.frame_left;
    const std::int32_t row = sy - box.frame_top;
    if (column < 0 || row < 0 || column >= mask.width || row >= mask.height) return false;
    return mask.at(column, row) != -1;
}

// The box of the pixel's own item never shadows it, and neither does the box of the light's owner.
bool skipped(const ShadowBox& box, std::uint16_t own_item, const LightSource& light) {
    return box.item == own_item || owns_light(box, light);
}

}  // namespace

// Near-zero components are replaced so that the slab test never divides by zero; d (0, 2, -4)
// gives (1e6, 0.5, -0.25).
Vec3 inverse_direction(const Vec3& d) {
    Vec3 inv{};
    for (std::size_t a = 0; a < 3; ++a) inv[a] = 1.0f / (std::abs(d[a]) <= 1e-6f ? 1e-6f : d[a]);
    return inv;
}

bool box_hides(const ShadowBox& box, const Vec3& o, const Vec3& dir, const Vec3& inv, bool sprite_cut) {
    return box_hides_inline(box, o, dir, inv, sprite_cut);
}

// Samples the part of the segment inside the box at 5 evenly spaced points, or at 8 for
// characters, whose points are first turned to face the viewer. It returns true at the first
// opaque sample.
bool sprite_hides(const ShadowBox& box, const Vec3& o, const Vec3& dir, float t0, float t1) {
    // Where the samples lie between the segment's entry and exit: (s + 0.5) / samples.
    static constexpr float plain_steps[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    static constexpr float character_steps[] = {0.0625f, 0.1875f, 0.3125f, 0.4375f,
                                                0.5625f, 0.6875f, 0.8125f, 0.9375f};
    const std::span<const float> steps = box.character != 0 ? std::span<const float>(character_steps)
                                                           : std::span<const float>(plain_steps);
    for (const float step : steps) {
        const float t = t0 + (t1 - t0) * step;
        Vec3 q = o + dir * t;
        if (box.character != 0) q = turned_to_viewer(box, q);
        if (sprite_opaque_at(box, q)) return true;
    }
    return false;
}

bool occluded(const Vec3& p, const Vec3& n, std::uint16_t own_item, const LightSource& light,
              const ShadowCasters& casters) {
    // The start is lifted 3 units along the normal, off the surface it lies on. The segment runs
    // to the light's centre, so t from 0 to 1 spans o to the light.
    const Vec3 o = p + n * 3.0f;
    const Vec3 dir = Vec3{light.x, light.y, light.z} - o;
    const Vec3 inv = inverse_direction(dir);
    // Returns at the first box that hides the segment.
    for (const std::uint32_t index : casters.list) {
        const ShadowBox& box = (*casters.boxes)[index];
        if (skipped(box, own_item, light)) continue;
        if (box_hides_inline(box, o, dir, inv, casters.sprite_cut)) return true;
    }
    return false;
}

unsigned occluded_lanes(const Vec3Lanes& p, const Vec3Lanes& n, const std::array<std::uint16_t, 4>& own_items,
                        unsigned lanes, const LightSource& light, const ShadowCasters& casters) {
    // Each lane has its own start, direction and inverse, so the slab test runs once per box for
    // all four points.
    const Vec3Lanes o = p + n * splat(3.0f);
    const Vec3Lanes dir = splat3(light.x, light.y, light.z) - o;
    const Vec3Lanes inv{inverse4(dir.x), inverse4(dir.y), inverse4(dir.z)};
    unsigned hidden = 0;
    for (const std::uint32_t index : casters.list) {
        const ShadowBox& box = (*casters.boxes)[index];
        if (owns_light(box, light)) continue;
        // Only lanes that were asked for, are not yet hidden and do not show this box's item are
        // tested. A box that leaves no such lane is skipped.
        unsigned open = lanes & ~hidden;
        for (std::size_t k = 0; k < own_items.size(); ++k)
            if (own_items[k] == box.item) open &= ~(1u << k);
        if (open == 0) continue;
        Float4 t0 = splat(shadow_segment_start), t1 = splat(shadow_segment_end);
        clip_to_box(box, o.x, o.y, o.z, inv.x, inv.y, inv.z, t0, t1);
        unsigned hit = lane_bits(t0 <= t1) & open;
        // The sprite cut runs lane by lane with that lane's own entry and exit, clearing each lane
        // whose segment meets only transparent pixels.
        if (hit != 0 && casters.sprite_cut && box.mask != nullptr)
            for (int k = 0; k < 4; ++k)
                if ((hit & (1u << k)) != 0 &&
                    !sprite_hides(box, {o.x[k], o.y[k], o.z[k]}, {dir.x[k], dir.y[k], dir.z[k]}, t0[k], t1[k]))
                    hit &= ~(1u << k);
        hidden |= hit;
        if (hidden == lanes) break;
    }
    return hidden;
}

// A conservative cull. The box must first overlap, with a margin of 4, the axis box that spans
// both the light's area and the tile.
bool box_may_shadow_tile(const ShadowBox& box, const LightSource& light, const TileBounds& tile) {
    const float ax = light.area_half_x, ay = light.area_half_y;
    const auto meets = [](float low, float high, float from, float to) { return low <= to && high >= from; };
    if (!meets(box.x_min, box.x_max, std::min(light.x - ax, tile.low[0]) - 4, std::max(light.x + ax, tile.high[0]) + 4))
        return false;
    if (!meets(box.y_min, box.y_max, std::min(light.y - ay, tile.low[1]) - 4, std::max(light.y + ay, tile.high[1]) + 4))
        return false;
    if (!meets(box.z_min, box.z_max, std::min(light.z, tile.low[2]) - 4, std::max(light.z, tile.high[2]) + 4))
        return false;
    // Across the direction from the light to the tile.
    const float cx = (tile.low[0] + tile.high[0]) * 0.5f, cy = (tile.low[1] + tile.high[1]) * 0.5f;
    // (u, v) is perpendicular to the level direction from the light to the tile centre. Projected
    // onto it, the box must overlap the span of the light's area and the tile, widened by 4 per
    // axis. A tile centred on the light gives u = v = 0, so every projection is 0 and the box
    // passes.
    const float u = cy - light.y, v = light.x - cx;
    const float au = std::abs(u), av = std::abs(v);
    const float box_centre = u * (box.x_min + box.x_max) * 0.5f + v * (box.y_min + box.y_max) * 0.5f;
    const float box_extent = au * (box.x_max - box.x_min) * 0.5f + av * (box.y_max - box.y_min) * 0.5f;
    const float lp = u * light.x + v * light.y, le = au * ax + av * ay;
    const float tp = u * cx + v * cy, te = au * (tile.high[0] - tile.low[0]) * 0.5f + av * (tile.high[1] - tile.low[1]) * 0.5f;
    const float m = 4 * (au + av);
    return meets(box_centre - box_extent, box_centre + box_extent, std::min(lp - le, tp - te) - m,
                 std::max(lp + le, tp + te) + m);
}

}  // namespace halvrost
