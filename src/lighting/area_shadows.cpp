// The share of an area light that points see, four points at a time: one point in each lane, the
// lanes sharing every box's beam test and each sample's slab test.

#include <algorithm>
#include <array>
#include <bit>

#include "lighting/float4.h"
#include "lighting/shadow_box.h"

namespace halvrost {

namespace {

// Candidate boxes of one test; past this many every box of the list is tested.
constexpr std::size_t max_candidates = 128;

// The lanes' rays from the points to one sample of the area light: the R2 sequence over the
// light's rectangle, turned by each lane's jitter.
struct SampleRays {
    Vec3Lanes dir, inv;

    SampleRays(int sample, const Vec3Lanes& o, const LightSource& light, Float4 jitter) {
        const Float4 s = splat(static_cast<float>(sample));
        const Float4 u = fract4(jitter + splat(0.7548777f) * s);
        const Float4 v = fract4(splat(0.618034f) * jitter + splat(0.5698403f) * s);
        dir.x = splat(light.x) + (splat(2.0f) * u - splat(1.0f)) * splat(light.area_half_x) - o.x;
        dir.y = splat(light.y) + (splat(2.0f) * v - splat(1.0f)) * splat(light.area_half_y) - o.y;
        dir.z = splat(light.z) - o.z;
        inv = {inverse4(dir.x), inverse4(dir.y), inverse4(dir.z)};
    }
};

// The lanes (of `open`) whose ray the box hides, its sprite cutting it when asked.
unsigned box_hides_lanes(const ShadowBox& box, const Vec3Lanes& o, const SampleRays& rays, unsigned open,
                         bool sprite_cut) {
    Float4 t0 = splat(shadow_segment_start), t1 = splat(shadow_segment_end);
    clip_to_box(box, o.x, o.y, o.z, rays.inv.x, rays.inv.y, rays.inv.z, t0, t1);
    unsigned hit = lane_bits(t0 <= t1) & open;
    if (hit == 0 || !sprite_cut || box.mask == nullptr) return hit;
    for (int k = 0; k < 4; ++k)
        if ((hit & (1u << k)) != 0 && !sprite_hides(box, {o.x[k], o.y[k], o.z[k]},
                                                    {rays.dir.x[k], rays.dir.y[k], rays.dir.z[k]}, t0[k], t1[k]))
            hit &= ~(1u << k);
    return hit;
}

// The boxes that can hide part of the light from some lane, each with those lanes.
class Candidates {
public:
    Candidates(const Vec3Lanes& o, const std::array<std::uint16_t, 4>& own_items, unsigned lanes,
               const LightSource& light, const ShadowCasters& casters)
        : o_(o), own_items_(own_items), lanes_(lanes), light_(light), casters_(casters) {
        for (const std::uint32_t index : casters.list) {
            const unsigned meets = lanes_meeting((*casters.boxes)[index]);
            if (meets == 0) continue;
            if (count_ == max_candidates) {
                overflow_ = true;
                return;
            }
            found_[count_++] = {index, meets};
        }
    }

    bool empty() const { return count_ == 0; }

    // Calls visit(box, lanes) for every candidate until it returns true.
    template <typename Visit>
    void until(Visit visit) const {
        if (!overflow_) {
            for (std::size_t c = 0; c < count_; ++c)
                if (visit((*casters_.boxes)[found_[c].index], found_[c].lanes)) return;
            return;
        }
        for (const std::uint32_t index : casters_.list) {
            const ShadowBox& box = (*casters_.boxes)[index];
            const unsigned meets = lanes_meeting(box);
            if (meets != 0 && visit(box, meets)) return;
        }
    }

private:
    // Left uninitialised: only the first count_ are ever read, and zeroing them all per call costs
    // more than the tests they save.
    struct Found {
        std::uint32_t index;
        unsigned lanes;
    };

    unsigned lanes_meeting(const ShadowBox& box) const {
        if (owns_light(box, light_)) return 0;
        unsigned open = lanes_;
        for (std::size_t k = 0; k < own_items_.size(); ++k)
            if (own_items_[k] == box.item) open &= ~(1u << k);
        if (open == 0) return 0;
        return beam_meets_lanes(box, o_, {light_.x, light_.y, light_.z}, light_.area_half_x, light_.area_half_y) &
               open;
    }

    const Vec3Lanes& o_;
    const std::array<std::uint16_t, 4>& own_items_;
    unsigned lanes_;
    const LightSource& light_;
    const ShadowCasters& casters_;
    std::array<Found, max_candidates> found_;
    std::size_t count_ = 0;
    bool overflow_ = false;
};

// Per lane, the samples first to last - 1 that a candidate hides, as bits, for the lanes asked.
void test_samples(int first, int last, unsigned lanes, const Vec3Lanes& o, const LightSource& light,
                  const ShadowCasters& casters, Float4 jitter, const Candidates& candidates,
                  std::array<std::uint32_t, 4>& hidden) {
    for (int sample = first; sample < last; ++sample) {
        const SampleRays rays(sample, o, light, jitter);
        unsigned hit = 0;
        candidates.until([&](const ShadowBox& box, unsigned meets) {
            const unsigned open = meets & lanes & ~hit;
            if (open != 0) hit |= box_hides_lanes(box, o, rays, open, casters.sprite_cut);
            return hit == lanes;
        });
        for (std::size_t k = 0; k < 4; ++k)
            if ((hit & (1u << k)) != 0) hidden[k] |= 1u << sample;
    }
}

}  // namespace

unsigned beam_meets_lanes(const ShadowBox& box, const Vec3Lanes& o, const Vec3& c, float ax, float ay) {
    const Float4 dz = splat(c[2]) - o.z;
    const Int4 slanted = (dz < splat(0.0f) ? -dz : dz) > splat(0.001f);
    const Float4 divisor = select4(slanted, dz, splat(1.0f));
    const Float4 ta = (splat(box.z_min) - o.z) / divisor, tb = (splat(box.z_max) - o.z) / divisor;
    const Float4 start = splat(shadow_segment_start), end = splat(shadow_segment_end);
    // A level segment lies within the box's heights whole or not at all.
    const Int4 level_inside = ~((o.z < splat(box.z_min)) | (o.z > splat(box.z_max)));
    const Float4 t0 = select4(slanted, higher(start, lower(tb, ta)), start);
    const Float4 t1 = select4(slanted, lower(higher(ta, tb), end), end);
    const Int4 heights = (slanted & ~(t0 > t1)) | (~slanted & level_inside);
    const Float4 near_x = splat(c[0] - ax) - o.x, far_x = splat(c[0] + ax) - o.x;
    const Float4 near_y = splat(c[1] - ay) - o.y, far_y = splat(c[1] + ay) - o.y;
    const Float4 low_x = o.x + lower(t1 * near_x, t0 * near_x), high_x = o.x + higher(t0 * far_x, t1 * far_x);
    const Float4 low_y = o.y + lower(t1 * near_y, t0 * near_y), high_y = o.y + higher(t0 * far_y, t1 * far_y);
    return lane_bits(heights & (low_x <= splat(box.x_max)) & (high_x >= splat(box.x_min)) &
                     (low_y <= splat(box.y_max)) & (high_y >= splat(box.y_min)));
}

bool beam_meets(const ShadowBox& box, const Vec3& o, const Vec3& c, float ax, float ay) {
    return (beam_meets_lanes(box, splat3(o[0], o[1], o[2]), c, ax, ay) & 1u) != 0;
}

Float4 seen_shares(const Vec3Lanes& p, const Vec3Lanes& n, const std::array<std::uint16_t, 4>& own_items,
                   unsigned lanes, const LightSource& light, const ShadowCasters& casters, Float4 jitter) {
    if (light.area_half_x <= 0 && light.area_half_y <= 0)
        return select4(lanes_of(occluded_lanes(p, n, own_items, lanes, light, casters)), splat(0.0f), splat(1.0f));
    const Vec3Lanes o = p + n * splat(3.0f);
    const Candidates candidates(o, own_items, lanes, light, casters);
    if (candidates.empty()) return splat(1.0f);  // nothing can hide any sample
    const int samples = std::clamp(casters.area_samples, 1, max_area_samples);
    const int first = std::clamp(casters.area_first, 1, samples);
    std::array<std::uint32_t, 4> hidden{};
    test_samples(0, first, lanes, o, light, casters, jitter, candidates, hidden);
    // Only where the first samples disagree are the others tested.
    unsigned penumbra = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int f = std::popcount(hidden[k]);
        if (f != 0 && f != first) penumbra |= 1u << k;
    }
    if (penumbra != 0) test_samples(first, samples, penumbra, o, light, casters, jitter, candidates, hidden);
    Float4 share{};
    for (std::size_t k = 0; k < 4; ++k) {
        const int f = std::popcount(hidden[k]);
        const auto lane = static_cast<int>(k);
        if ((penumbra & (1u << k)) != 0)
            share[lane] = 1.0f - static_cast<float>(f) / static_cast<float>(samples);
        else
            share[lane] = f == 0 ? 1.0f : 0.0f;
    }
    return share;
}

float seen_share(const Vec3& p, const Vec3& n, std::uint16_t own_item, const LightSource& light,
                 const ShadowCasters& casters, float jitter) {
    if (light.area_half_x <= 0 && light.area_half_y <= 0) return occluded(p, n, own_item, light, casters) ? 0.0f : 1.0f;
    return seen_shares(splat3(p[0], p[1], p[2]), splat3(n[0], n[1], n[2]), {own_item, own_item, own_item, own_item},
                       1u, light, casters, splat(jitter))[0];
}

}  // namespace halvrost
