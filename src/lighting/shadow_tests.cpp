// The shadow tests of single boxes, of point lights and of area lights.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

#include "lighting/float4.h"
#include "lighting/frame_mask.h"
#include "lighting/shadow_box.h"
#include "lighting/vec3_math.h"

namespace halvrost {

namespace {

constexpr auto inverse_k = static_cast<float>(1.0 / lighting_k);
// Candidate boxes of one area-light test; past this many every box of the list is tested.
constexpr std::size_t max_candidates = 128;

// A sample point turned to face the viewer about the box's vertical centre line, as a
// character's sprite always does.
Vec3 turned_to_viewer(const ShadowBox& box, Vec3 q) {
    const float cx = (box.x_min + box.x_max) * 0.5f, cy = (box.y_min + box.y_max) * 0.5f;
    const float across = (q[0] - cx) - (q[1] - cy), along = (q[0] - cx) + (q[1] - cy);
    float r = std::sqrt((across * across + along * along) * 0.5f);
    if (across < 0) r = -r;
    q[0] = cx + r;
    q[1] = cy - r;
    return q;
}

bool sprite_opaque_at(const ShadowBox& box, const Vec3& q) {
    const FrameMask& mask = *box.mask;
    const auto sx = static_cast<std::int32_t>(std::floor((q[0] - q[1]) * 0.25f));
    const auto sy = static_cast<std::int32_t>(std::floor((q[0] + q[1]) * 0.125f - q[2] * inverse_k));
    const std::int32_t column = box.flipped ? box.frame_left + mask.width - 1 - sx : sx - box.frame_left;
    const std::int32_t row = sy - box.frame_top;
    if (column < 0 || row < 0 || column >= mask.width || row >= mask.height) return false;
    return mask.at(column, row) != -1;
}

bool owners(const ShadowBox& box, const LightSource& light) { return light.owner != 0 && box.item == light.owner; }

bool skipped(const ShadowBox& box, std::uint16_t own_item, const LightSource& light) {
    return box.item == own_item || owners(box, light);
}

// inverse_direction lane by lane, for one axis.
Float4 inverse4(Float4 d) {
    const Int4 tiny = (d < splat(0.0f) ? -d : d) <= splat(1e-6f);
    return splat(1.0f) / select4(tiny, splat(1e-6f), d);
}

}  // namespace

Vec3 inverse_direction(const Vec3& d) {
    Vec3 inv{};
    for (std::size_t a = 0; a < 3; ++a) inv[a] = 1.0f / (std::abs(d[a]) <= 1e-6f ? 1e-6f : d[a]);
    return inv;
}

bool box_hides(const ShadowBox& box, const Vec3& o, const Vec3& dir, const Vec3& inv, bool sprite_cut) {
    return box_hides_inline(box, o, dir, inv, sprite_cut);
}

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

bool beam_meets(const ShadowBox& box, const Vec3& o, const Vec3& c, float ax, float ay) {
    const float dz = c[2] - o[2];
    float t0 = shadow_segment_start, t1 = shadow_segment_end;
    if (std::abs(dz) > 0.001f) {
        const float ta = (box.z_min - o[2]) / dz, tb = (box.z_max - o[2]) / dz;
        t0 = std::max(shadow_segment_start, std::min(ta, tb));
        t1 = std::min(shadow_segment_end, std::max(ta, tb));
        if (t0 > t1) return false;
    } else if (o[2] < box.z_min || o[2] > box.z_max) {
        return false;
    }
    const float near_x = c[0] - ax - o[0], far_x = c[0] + ax - o[0];
    const float near_y = c[1] - ay - o[1], far_y = c[1] + ay - o[1];
    const float low_x = o[0] + std::min(t0 * near_x, t1 * near_x), high_x = o[0] + std::max(t0 * far_x, t1 * far_x);
    const float low_y = o[1] + std::min(t0 * near_y, t1 * near_y), high_y = o[1] + std::max(t0 * far_y, t1 * far_y);
    return low_x <= box.x_max && high_x >= box.x_min && low_y <= box.y_max && high_y >= box.y_min;
}

bool occluded(const Vec3& p, const Vec3& n, std::uint16_t own_item, const LightSource& light,
              const ShadowCasters& casters) {
    const Vec3 o = p + n * 3.0f;
    const Vec3 dir = Vec3{light.x, light.y, light.z} - o;
    const Vec3 inv = inverse_direction(dir);
    for (const std::uint32_t index : casters.list) {
        const ShadowBox& box = (*casters.boxes)[index];
        if (skipped(box, own_item, light)) continue;
        if (box_hides_inline(box, o, dir, inv, casters.sprite_cut)) return true;
    }
    return false;
}

unsigned occluded_lanes(const Vec3Lanes& p, const Vec3Lanes& n, const std::array<std::uint16_t, 4>& own_items,
                        unsigned lanes, const LightSource& light, const ShadowCasters& casters) {
    const Vec3Lanes o = p + n * splat(3.0f);
    const Vec3Lanes dir = splat3(light.x, light.y, light.z) - o;
    const Vec3Lanes inv{inverse4(dir.x), inverse4(dir.y), inverse4(dir.z)};
    unsigned hidden = 0;
    for (const std::uint32_t index : casters.list) {
        const ShadowBox& box = (*casters.boxes)[index];
        if (owners(box, light)) continue;
        unsigned open = lanes & ~hidden;
        for (std::size_t k = 0; k < own_items.size(); ++k)
            if (own_items[k] == box.item) open &= ~(1u << k);
        if (open == 0) continue;
        Float4 t0 = splat(shadow_segment_start), t1 = splat(shadow_segment_end);
        clip_to_box(box, o.x, o.y, o.z, inv.x, inv.y, inv.z, t0, t1);
        unsigned hit = lane_bits(t0 <= t1) & open;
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

namespace {

// Area-light samples are aimed and tested four at a time, sample k in lane k % 4 of group k / 4.
constexpr int sample_lanes = 4;
constexpr int max_sample_groups = max_area_samples / sample_lanes;

// The rays from one point to the samples of an area light: per axis, the directions and their
// inverses, by group.
struct SampleRays {
    std::array<std::array<Float4, max_sample_groups>, 3> dir;
    std::array<std::array<Float4, max_sample_groups>, 3> inv;

    // Aims group g: the R2 sequence over the light's rectangle, turned by the pixel's jitter.
    void aim(int g, const Vec3& o, const LightSource& light, float jitter) {
        const auto g_index = static_cast<std::size_t>(g);
        const Float4 s = Float4{0.0f, 1.0f, 2.0f, 3.0f} + splat(static_cast<float>(sample_lanes * g));
        const Float4 u = fract4(splat(jitter) + splat(0.7548777f) * s);
        const Float4 v = fract4(splat(0.618034f * jitter) + splat(0.5698403f) * s);
        dir[0][g_index] = splat(light.x) + (splat(2.0f) * u - splat(1.0f)) * splat(light.area_half_x) - splat(o[0]);
        dir[1][g_index] = splat(light.y) + (splat(2.0f) * v - splat(1.0f)) * splat(light.area_half_y) - splat(o[1]);
        dir[2][g_index] = splat(light.z - o[2]);
        for (std::size_t a = 0; a < 3; ++a) inv[a][g_index] = inverse4(dir[a][g_index]);
    }

    Vec3 direction(int sample) const {
        const auto g = static_cast<std::size_t>(sample / sample_lanes);
        const int lane = sample % sample_lanes;
        return {dir[0][g][lane], dir[1][g][lane], dir[2][g][lane]};
    }

    // The lanes of group g whose segment the box hides (segment_meets_box, lane by lane), with
    // where each enters and leaves it.
    unsigned meets(const ShadowBox& box, const Vec3& o, int g, Float4& t0, Float4& t1) const {
        const auto i = static_cast<std::size_t>(g);
        t0 = splat(shadow_segment_start);
        t1 = splat(shadow_segment_end);
        clip_to_box(box, o[0], o[1], o[2], inv[0][i], inv[1][i], inv[2][i], t0, t1);
        return lane_bits(t0 <= t1);
    }
};

// The samples first to last - 1 as bits.
std::uint32_t sample_bits(int first, int last) {
    return static_cast<std::uint32_t>(((std::uint64_t{1} << last) - 1) & ~((std::uint64_t{1} << first) - 1));
}

}  // namespace

float seen_share(const Vec3& p, const Vec3& n, std::uint16_t own_item, const LightSource& light,
                 const ShadowCasters& casters, float jitter) {
    if (light.area_half_x <= 0 && light.area_half_y <= 0) return occluded(p, n, own_item, light, casters) ? 0.0f : 1.0f;
    if (casters.list.empty()) return 1.0f;
    const Vec3 o = p + n * 3.0f;
    const Vec3 centre{light.x, light.y, light.z};
    const int samples = std::clamp(casters.area_samples, 1, max_area_samples);
    const int first = std::clamp(casters.area_first, 1, samples);
    std::array<std::uint32_t, max_candidates> candidates;
    std::size_t candidate_count = 0;
    bool overflow = false;
    for (const std::uint32_t index : casters.list) {
        const ShadowBox& box = (*casters.boxes)[index];
        if (skipped(box, own_item, light) || !beam_meets(box, o, centre, light.area_half_x, light.area_half_y)) continue;
        if (candidate_count == max_candidates) {
            overflow = true;
            break;
        }
        candidates[candidate_count++] = index;
    }
    if (candidate_count == 0) return 1.0f;  // nothing can hide any sample
    // Sample rays are aimed per group, only when a range that needs them is tested.
    SampleRays rays;
    unsigned aimed = 0;
    std::uint32_t hidden = 0;
    const auto test_range = [&](int from, int to) {
        const std::uint32_t range = sample_bits(from, to);
        const int group_from = from / sample_lanes, group_to = (to + sample_lanes - 1) / sample_lanes;
        for (int g = group_from; g < group_to; ++g)
            if ((aimed & (1u << g)) == 0) {
                rays.aim(g, o, light, jitter);
                aimed |= 1u << g;
            }
        const auto test_box = [&](const ShadowBox& box) {
            for (int g = group_from; g < group_to; ++g) {
                const int shift = sample_lanes * g;
                const unsigned open = ((range & ~hidden) >> shift) & 0xFu;
                if (open == 0) continue;
                Float4 t0, t1;
                unsigned hit = rays.meets(box, o, g, t0, t1) & open;
                if (hit == 0) continue;
                if (casters.sprite_cut && box.mask != nullptr)
                    for (int lane = 0; lane < sample_lanes; ++lane)
                        if ((hit & (1u << lane)) != 0 &&
                            !sprite_hides(box, o, rays.direction(shift + lane), t0[lane], t1[lane]))
                            hit &= ~(1u << lane);
                hidden |= hit << shift;
            }
            return (hidden & range) == range;
        };
        if (!overflow) {
            for (std::size_t c = 0; c < candidate_count; ++c)
                if (test_box((*casters.boxes)[candidates[c]])) return;
            return;
        }
        for (const std::uint32_t index : casters.list) {
            const ShadowBox& box = (*casters.boxes)[index];
            if (skipped(box, own_item, light) || !beam_meets(box, o, centre, light.area_half_x, light.area_half_y))
                continue;
            if (test_box(box)) return;
        }
    };
    test_range(0, first);
    const int f = std::popcount(hidden);
    if (f == 0) return 1.0f;
    if (f == first) return 0.0f;
    test_range(first, samples);
    return 1.0f - static_cast<float>(std::popcount(hidden)) / static_cast<float>(samples);
}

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
