// The march of a pixel's view ray through the smoke puffs in front of its surface.

#include <algorithm>
#include <cmath>

#include "lighting/puff_density.h"
#include "lighting/smoke_puff.h"
#include "lighting/vec3_math.h"

namespace halvrost {

namespace {

constexpr Rgb hot_glow{1.0f, 0.45f, 0.12f};
constexpr Rgb steam_glow{0.35f, 1.0f, 0.15f};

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
        const bool lit_once = steam && !march.steam_per_step;
        const Rgb centre_light = lit_once ? light_at(centre, march.ambient, *march.lights, lights) : Rgb{};
        const std::int32_t steps = std::max(steam ? march.steps / 2 : march.steps, 1);
        const float ds = (s1 - s0) / static_cast<float>(steps);
        const float len = ds * step_length;
        for (std::int32_t k = 0; k < steps; ++k) {
            const Vec3 q = a + r * (s0 + (static_cast<float>(k) + 0.5f) * ds);
            const float shape = puff_falloff(puff, q);
            if (shape <= 0) continue;
            const float sigma = puff.density * shape * puff_noise(puff, q, march.octaves);
            if (sigma <= 0) continue;
            const float keep = std::exp(-sigma * len);
            const Rgb glow = hot_glow * (2.5f * puff.heat * puff.heat * shape) + steam_glow * (puff.steam * shape);
            const Rgb light = lit_once ? centre_light : light_at(q, march.ambient, *march.lights, lights);
            const Rgb radiance = light * puff.albedo + glow;
            colour = colour * keep + radiance * (1.0f - keep);
        }
    }
    return colour;
}

}  // namespace halvrost
