// The march of a pixel's view ray through the smoke puffs in front of its surface, four steps at
// a time: the steps' points, densities and light are worked out in lanes, and then laid over the
// colour one by one, far to near.

#include <algorithm>
#include <cmath>

#include "lighting/puff_density.h"
#include "lighting/smoke_puff.h"
#include "lighting/vec3_math.h"

namespace halvrost {

namespace {

constexpr Rgb hot_glow{1.0f, 0.45f, 0.12f};
constexpr Rgb steam_glow{0.35f, 1.0f, 0.15f};
constexpr int step_lanes = 4;

// The steps of one puff along a ray: from s0, `count` steps of ds, each `length` long in space.
struct PuffSteps {
    float s0 = 0, ds = 0, length = 0;
    std::int32_t count = 0;
};

// Lays steps first to first + 3 of the puff over the colour.
Rgb lay_steps(Rgb colour, const Vec3& a, const SmokePuff& puff, const PuffSteps& steps, std::int32_t first,
              const RgbLanes* centre_light, const SmokeMarch& march, std::span<const std::uint32_t> lights) {
    const Vec3& r = view_ray_step;
    const Float4 k = Float4{0.0f, 1.0f, 2.0f, 3.0f} + splat(static_cast<float>(first));
    const Float4 t = splat(steps.s0) + (k + splat(0.5f)) * splat(steps.ds);
    const Vec3Lanes q{splat(a[0]) + splat(r[0]) * t, splat(a[1]) + splat(r[1]) * t, splat(a[2]) + splat(r[2]) * t};
    const Float4 shape = puff_falloff4(puff, q);
    Int4 live = (k < splat(static_cast<float>(steps.count))) & ~(shape <= splat(0.0f));
    if (lane_bits(live) == 0) return colour;
    const Float4 sigma = splat(puff.density) * shape * puff_noise4(puff, q, march.octaves);
    live &= ~(sigma <= splat(0.0f));
    const unsigned laid = lane_bits(live);
    if (laid == 0) return colour;
    const RgbLanes light = centre_light != nullptr ? *centre_light : light_at4(q, march.ambient, *march.lights, lights);
    const Float4 hot = splat(2.5f * puff.heat * puff.heat) * shape, steam = splat(puff.steam) * shape;
    const Float4 albedo = splat(puff.albedo);
    const RgbLanes radiance{light.r * albedo + (splat(hot_glow[0]) * hot + splat(steam_glow[0]) * steam),
                            light.g * albedo + (splat(hot_glow[1]) * hot + splat(steam_glow[1]) * steam),
                            light.b * albedo + (splat(hot_glow[2]) * hot + splat(steam_glow[2]) * steam)};
    for (int lane = 0; lane < step_lanes; ++lane) {
        if ((laid & (1u << lane)) == 0) continue;
        const float keep = std::exp(-sigma[lane] * steps.length);
        colour = colour * keep + Rgb{radiance.r[lane], radiance.g[lane], radiance.b[lane]} * (1.0f - keep);
    }
    return colour;
}

}  // namespace

Rgb smoke_over(Rgb colour, const Vec3& a, bool clip, float s, const SmokeMarch& march,
               std::span<const std::uint32_t> puffs) {
    const Vec3& r = view_ray_step;
    const float bb = dot(r, r);
    const float step_length = view_ray_step_length();
    for (const std::uint32_t index : puffs) {
        const SmokePuff& puff = (*march.puffs)[index];
        const Vec3 centre{puff.x, puff.y, puff.z};
        const Vec3 d = a - centre;
        const float mid = -dot(r, d) / bb;
        const Vec3 e = d + r * mid;
        const float r2 = puff.radius * puff.radius;
        const float ee = dot(e, e);
        if (ee >= r2) continue;
        const float half = std::sqrt((r2 - ee) / bb);
        float s0 = mid - half;
        const float s1 = mid + half;
        if (clip) s0 = std::max(s0, s);
        if (s1 <= s0) continue;
        const std::vector<std::uint32_t>& lights = (*march.puff_lights)[index];
        const bool steam = puff.steam > 0;
        PuffSteps steps{.s0 = s0, .count = std::max(steam ? march.steps / 2 : march.steps, 1)};
        steps.ds = (s1 - s0) / static_cast<float>(steps.count);
        steps.length = steps.ds * step_length;
        // Steam is lit once at its centre unless the quality lights it at every step.
        RgbLanes centre_light;
        const bool lit_once = steam && !march.steam_per_step;
        if (lit_once) {
            const Rgb light = light_at(centre, march.ambient, *march.lights, lights);
            centre_light = {splat(light[0]), splat(light[1]), splat(light[2])};
        }
        for (std::int32_t first = 0; first < steps.count; first += step_lanes)
            colour = lay_steps(colour, a, puff, steps, first, lit_once ? &centre_light : nullptr, march, lights);
    }
    return colour;
}

}  // namespace halvrost
