#include "lighting/pixel_shading.h"

#include <cmath>

#include "lighting/smoke_noise.h"
#include "lighting/vec3_math.h"

namespace halvrost {

namespace {

const float ray_step_length = std::sqrt(dot(view_ray_step, view_ray_step));

Vec3 position(const LightSource& l) { return {l.x, l.y, l.z}; }
Rgb colour_of(const LightSource& l) { return {l.r, l.g, l.b}; }
Rgb ambient_light(float a) { return {a, 1.02f * a, 1.12f * a}; }

}  // namespace

float view_ray_step_length() { return ray_step_length; }

Float4 pixel_jitters(std::int32_t view_x, std::int32_t view_y, std::int32_t x, std::int32_t y) {
    const Int4 across = Int4{0, 1, 2, 3} + (view_x + x);
    const Float4 turn = splat(0.06711056f) * __builtin_convertvector(across, Float4) +
                        splat(0.00583715f * static_cast<float>(view_y + y));
    return fract4(splat(52.982918f) * fract4(turn));
}

float pixel_jitter(std::int32_t view_x, std::int32_t view_y, std::int32_t x, std::int32_t y) {
    return pixel_jitters(view_x, view_y, x, y)[0];
}

float spot(const LightSource& light, const Vec3& to, float dist) {
    const Vec3 direction{light.spot_x, light.spot_y, light.spot_z};
    if (direction[0] == 0 && direction[1] == 0 && direction[2] == 0) return 1.0f;
    return smoothstep(light.spot_edge, light.spot_full, -dot(to, direction) / std::max(dist, 0.001f));
}

float liquid_dim(const Vec3& p, const std::vector<LightSource>& lights, std::span<const std::uint32_t> which) {
    float strongest = 0;
    for (const std::uint32_t i : which) {
        const LightSource& l = lights[i];
        if (l.dim <= 0 || l.radius <= 0) continue;
        const Vec3 to = position(l) - p;
        const float f = 1.0f - dot(to, to) / (l.radius * l.radius);
        if (f <= 0) continue;
        strongest = std::max(strongest, l.dim * smoothstep(0.0f, 0.5f, f));
    }
    return 1.0f - kLiquidDim * strongest;
}

float liquid_glow(const Vec3& p, float t) {
    const Vec3 v{p[0] / 170.0f + 0.06f * t, p[1] / 170.0f - 0.04f * t, 0.12f * t};
    const float n = 0.65f * noise(v) + 0.35f * noise({2.1f * v[0] + 5.2f, 2.1f * v[1] + 1.3f, 1.7f * v[2]});
    return (0.35f + 0.9f * smoothstep(0.3f, 0.75f, n)) * (0.85f + 0.15f * std::sin(1.1f * t));
}

Rgb light_at(const Vec3& p, float ambient, const std::vector<LightSource>& lights,
             std::span<const std::uint32_t> which) {
    Rgb light = ambient_light(ambient * liquid_dim(p, lights, which));
    for (const std::uint32_t i : which) {
        const LightSource& l = lights[i];
        const Vec3 to = position(l) - p;
        const float d2 = dot(to, to), r2 = l.radius * l.radius;
        if (d2 >= r2) continue;
        const float f = 1.0f - d2 / r2;
        light += colour_of(l) * (f * f * 0.8f * spot(l, to, std::sqrt(d2)));
    }
    return light;
}

Vec3 view_ray_origin(double sx, double sy) {
    return {static_cast<float>(2.0 * sx), static_cast<float>(-2.0 * sx), static_cast<float>(-sy * lighting_k)};
}

Rgb halo_over(Rgb colour, const Vec3& a, const RayEnd& end, const std::vector<LightSource>& lights,
              std::span<const std::uint32_t> halos) {
    const Vec3& r = view_ray_step;
    const float bb = dot(r, r);
    for (const std::uint32_t i : halos) {
        const LightSource& l = lights[i];
        const float h = l.halo_radius;
        if (h <= 0) continue;
        const Vec3 d = a - position(l);
        const float mid = -dot(r, d) / bb;
        float behind = 1.0f;
        if (end.clip && l.owner != end.own_item && mid < end.s - kHaloDepth) {
            if (!end.billboard) continue;
            const float t = (end.s - kHaloDepth - mid) * ray_step_length / h;
            behind = std::exp(-t * t);
        }
        const Vec3 e = d + r * mid;
        const float q = dot(e, e) / (h * h);
        if (q >= 9.0f) continue;
        const float edge = 1.0f - q / 9.0f;
        colour += colour_of(l) * (kHaloGain * l.halo_strength * std::exp(-q) * edge * edge * behind);
    }
    return colour;
}

}  // namespace halvrost
