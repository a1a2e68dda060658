#pragma once
// Shadows from boxes: every solid item near the frame's lights is one axis-aligned box in
// lighting space, optionally cut by its sprite so that light passes where the sprite is
// transparent. The tests here decide whether a box hides a segment, whether a point light is
// hidden from a point, and what share of an area light a point sees.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lighting/float4.h"
#include "lighting/light_source.h"
#include "lighting/lighting_space.h"

namespace halvrost {

struct FrameMask;

struct ShadowBox {
    float x_min = 0, y_min = 0, z_min = 0;
    float x_max = 0, y_max = 0, z_max = 0;
    std::uint16_t item = 0;
    const FrameMask* mask = nullptr;  // the item's current frame; none: the box hides wherever it is met
    std::int32_t frame_left = 0, frame_top = 0;  // absolute screen position of the frame's top-left pixel
    std::uint8_t flipped = 0;
    std::uint8_t character = 0;  // its sprite is turned to face the viewer
};

// The most samples an area light is tested with.
inline constexpr std::int32_t max_area_samples = 32;

// 1 / d per component, a component of magnitude 1e-6 or less taken as 1e-6 first.
Vec3 inverse_direction(const Vec3& d);
// inverse_direction lane by lane, for one axis.
inline Float4 inverse4(Float4 d) {
    const Int4 tiny = (d < splat(0.0f) ? -d : d) <= splat(1e-6f);
    return splat(1.0f) / select4(tiny, splat(1e-6f), d);
}

// The box of the item that carries the light never shadows it.
inline bool owns_light(const ShadowBox& box, const LightSource& light) {
    return light.owner != 0 && box.item == light.owner;
}

// The part of a segment that a box can hide: past the surface point, short of the light.
inline constexpr float shadow_segment_start = 0.001f;
inline constexpr float shadow_segment_end = 0.98f;

// The slab test: narrows the part [t0, t1] of a segment from (ox, oy, oz), whose direction has
// the inverse (ix, iy, iz), to where it lies inside the box; nothing is left where t0 > t1 after.
// Works on one float or lane by lane on vectors of them. Inline: every shadow test runs it for
// every box.
template <typename O, typename F>
inline void clip_to_box(const ShadowBox& box, O ox, O oy, O oz, F ix, F iy, F iz, F& t0, F& t1) {
    const F ax = (box.x_min - ox) * ix, bx = (box.x_max - ox) * ix;
    const F ay = (box.y_min - oy) * iy, by = (box.y_max - oy) * iy;
    const F az = (box.z_min - oz) * iz, bz = (box.z_max - oz) * iz;
    t0 = higher(higher(higher(t0, lower(ax, bx)), lower(ay, by)), lower(az, bz));
    t1 = lower(lower(lower(t1, higher(ax, bx)), higher(ay, by)), higher(az, bz));
}

// Whether the segment from o along a direction of inverse inv meets the box between
// shadow_segment_start and shadow_segment_end of the way, and where it enters and leaves it.
inline bool segment_meets_box(const ShadowBox& box, const Vec3& o, const Vec3& inv, float& t0, float& t1) {
    t0 = shadow_segment_start;
    t1 = shadow_segment_end;
    clip_to_box(box, o[0], o[1], o[2], inv[0], inv[1], inv[2], t0, t1);
    return t0 <= t1;
}

// Whether the box's sprite is opaque somewhere along the segment from o + t0 dir to o + t1 dir
// (a character's sprite turned to face the viewer).
bool sprite_hides(const ShadowBox& box, const Vec3& o, const Vec3& dir, float t0, float t1);

// Whether the box hides some point of the segment from o to o + dir, between 0.001 and 0.98 of
// the way; with the sprite cut, only where the box's sprite is opaque along it.
bool box_hides(const ShadowBox& box, const Vec3& o, const Vec3& dir, const Vec3& inv, bool sprite_cut);

// box_hides with the slab test inline, for the loops over many boxes.
inline bool box_hides_inline(const ShadowBox& box, const Vec3& o, const Vec3& dir, const Vec3& inv, bool sprite_cut) {
    float t0 = 0, t1 = 0;
    return segment_meets_box(box, o, inv, t0, t1) &&
           (!sprite_cut || box.mask == nullptr || sprite_hides(box, o, dir, t0, t1));
}

// Whether the box can hide part of the level rectangle of half sizes (ax, ay) around c from o.
bool beam_meets(const ShadowBox& box, const Vec3& o, const Vec3& c, float ax, float ay);
// beam_meets from four points, one in each lane: bit k set where lane k's beam meets the box.
unsigned beam_meets_lanes(const ShadowBox& box, const Vec3Lanes& o, const Vec3& c, float ax, float ay);

// The boxes that can shadow one pixel from one light: indices into the frame's box list.
struct ShadowCasters {
    const std::vector<ShadowBox>* boxes = nullptr;
    std::span<const std::uint32_t> list;
    bool sprite_cut = false;
    std::int32_t area_samples = 4;  // at most max_area_samples
    std::int32_t area_first = 4;    // at most area_samples
};

// Whether a box of the list, other than those of the own item and of the light's owner, hides
// the point light from p (lifted 3 units along its normal n).
bool occluded(const Vec3& p, const Vec3& n, std::uint16_t own_item, const LightSource& light,
              const ShadowCasters& casters);

// occluded() for up to four points, one in each lane set in `lanes` (bit k for lane k), lane k
// showing the item own_items[k]: bit k is set where lane k's point does not see the light.
unsigned occluded_lanes(const Vec3Lanes& p, const Vec3Lanes& n, const std::array<std::uint16_t, 4>& own_items,
                        unsigned lanes, const LightSource& light, const ShadowCasters& casters);

// The share, 0 to 1, of the light that p sees: a point light is seen or not; an area light is
// sampled at area_first points of an R2 sequence turned by the pixel's jitter, and at all
// area_samples only when those disagree.
float seen_share(const Vec3& p, const Vec3& n, std::uint16_t own_item, const LightSource& light,
                 const ShadowCasters& casters, float jitter);
// seen_share() for up to four points, one in each lane set in `lanes`, lane k showing the item
// own_items[k] with the jitter in lane k; lanes not asked for come out 1.
Float4 seen_shares(const Vec3Lanes& p, const Vec3Lanes& n, const std::array<std::uint16_t, 4>& own_items,
                   unsigned lanes, const LightSource& light, const ShadowCasters& casters, Float4 jitter);

// The lighting-space bounds of the item points of one tile.
struct TileBounds {
    Vec3 low{};
    Vec3 high{};
};

// Grows the bounds to take in a point; while `any` is false they start at it. Sets `any`.
inline void take_in(TileBounds& bounds, bool& any, const Vec3& p) {
    if (!any) bounds = {p, p};
    for (std::size_t a = 0; a < 3; ++a) {
        bounds.low[a] = std::min(bounds.low[a], p[a]);
        bounds.high[a] = std::max(bounds.high[a], p[a]);
    }
    any = true;
}

// Whether a box of a light's list can lie between that light and a tile.
bool box_may_shadow_tile(const ShadowBox& box, const LightSource& light, const TileBounds& tile);

}  // namespace halvrost
