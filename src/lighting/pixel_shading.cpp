/*
 * Shades one pixel or four at once: most helpers have a four-lane form on Float4 and a scalar form
 * that splats its input and returns lane 0, so both paths share one formula. light_at4 adds to the
 * ambient light, which liquid_dim4 lowers near dimming lights, each listed light's quadratic
 * falloff shaped by spot4's cone. halo_over adds glow along the view ray, and liquid_glow4 gives a
 * drifting noise brightness. The which and halos spans hold indices into lights.
 */
#include "lighting/pixel_shading.h"

#include <cmath>

#include "lighting/smoke_noise.h"
#include "lighting/vec3_math.h"

namespace halvrost {

namespace {

// Computed once at startup; halo_over uses it to turn a gap counted in ray steps into a distance.
const float ray_step_length = std::sqrt(dot(view_ray_step, view_ray_step));

Vec3 position(const LightSource& l) { return {l.x, l.y, l.z}; }
Rgb colour_of(const LightSource& l) { return {l.r, l.g, l.b}; }

}  // namespace

float view_ray_step_length() { return ray_step_length; }

// Lane k covers pixel x + k; the value depends on view_x + x and view_y + y, so a pixel of the
// scene keeps its jitter as the view moves.
Float4 pixel_jitters(std::int32_t view_x, std::int32_t view_y, std::int32_t x, std::int32_t y) {
    const Int4 across = Int4{0, 1, 2, 3} + (view_x + x);
    const Float4 turn = splat(0.06711056f) * __builtin_convertvector(across, Float4) +
                        splat(0.00583715f * static_cast<float>(view_y + y));
    return fract4(splat(52.982918f) * fract4(turn));
}

float pixel_jitter(std::int32_t view_x, std::int32_t view_y, std::int32_t x, std::int32_t y) {
    return pixel_jitters(view_x, view_y, x, y)[0];
}

Float4 spot4(const LightSource& light, const Vec3Lanes& to, Float4 dist) {
    if (light.spot_x == 0 && light.spot_y == 0 && light.spot_z == 0) return splat(1.0f);
    const Float4 along = dot(to, splat3(light.spot_x, light.spot_y, light.spot_z));
    // Minus along over the distance is the cosine between the spot direction and the direction
    // from light to point; the 0.001 floor avoids dividing by zero at the light itself.
    return smoothstep4(light.spot_edge, light.spot_full, -along / higher(dist, splat(0.001f)));
}

float spot(const LightSource& light, const Vec3& to, float dist) {
    return spot4(light, splat3(to[0], to[1], to[2]), splat(dist))[0];
}

Float4 liquid_dim4(const Vec3Lanes& p, const std::vector<LightSource>& lights, std::span<const std::uint32_t> which) {
    Float4 strongest = splat(0.0f);
    for (const std::uint32_t i : which) {
        const LightSource& l = lights[i];
        if (l.dim <= 0 || l.radius <= 0) continue;
        const Vec3Lanes to = splat3(l.x, l.y, l.z) - p;
        const Float4 f = splat(1.0f) - dot(to, to) / splat(l.radius * l.radius);
        // Dimming lights are not summed: the strongest wins, and it reaches full dim once f is
        // 0.5, within about 0.71 of the radius.
        const Float4 dimmed = higher(strongest, splat(l.dim) * smoothstep4(0.0f, 0.5f, f));
        strongest = select4(f <= splat(0.0f), strongest, dimmed);
    }
    return splat(1.0f) - splat(kLiquidDim) * strongest;
}

float liquid_dim(const Vec3& p, const std::vector<LightSource>& lights, std::span<const std::uint32_t> which) {
    return liquid_dim4(splat3(p[0], p[1], p[2]), lights, which)[0];
}

Float4 liquid_glow4(const Vec3Lanes& p, float t) {
    const Float4 scale = splat(170.0f);
    const Vec3Lanes v{p.x / scale + splat(0.06f * t), p.y / scale - splat(0.04f * t), splat(0.12f * t)};
    const Vec3Lanes finer{splat(2.1f) * v.x + splat(5.2f), splat(2.1f) * v.y + splat(1.3f), splat(1.7f) * v.z};
    const Float4 n = splat(0.65f) * noise4(v) + splat(0.35f) * noise4(finer);
    // With the noise the brightness runs from 0.35 to 1.25, times a slow pulse between 0.7 and
    // 1.0.
    return (splat(0.35f) + splat(0.9f) * smoothstep4(0.3f, 0.75f, n)) * splat(0.85f + 0.15f * std::sin(1.1f * t));
}

float liquid_glow(const Vec3& p, float t) { return liquid_glow4(splat3(p[0], p[1], p[2]), t)[0]; }

RgbLanes light_at4(const Vec3Lanes& p, float ambient, const std::vector<LightSource>& lights,
                   std::span<const std::uint32_t> which) {
    const Float4 a = splat(ambient) * liquid_dim4(p, lights, which);
    RgbLanes light{a, splat(1.02f) * a, splat(1.12f) * a};
    for (const std::uint32_t i : which) {
        const LightSource& l = lights[i];
        const Vec3Lanes to = splat3(l.x, l.y, l.z) - p;
        const Float4 d2 = dot(to, to), r2 = splat(l.radius * l.radius);
        const Int4 on = ~(d2 >= r2);
        if (lane_bits(on) == 0) continue;
        const Float4 f = splat(1.0f) - d2 / r2;
        // Example: halfway to the radius f is 0.75, so w is 0.5625 x 0.8 = 0.45 before the spot
        // factor.
        const Float4 w = f * f * splat(0.8f) * spot4(l, to, sqrt4(d2));
        // The select leaves lanes beyond the radius unchanged, since f is negative there and f
        // squared would otherwise add light.
        light.r = select4(on, light.r + splat(l.r) * w, light.r);
        light.g = select4(on, light.g + splat(l.g) * w, light.g);
        light.b = select4(on, light.b + splat(l.b) * w, light.b);
    }
    return light;
}

Rgb light_at(const Vec3& p, float ambient, const std::vector<LightSource>& lights,
             std::span<const std::uint32_t> which) {
    const RgbLanes light = light_at4(splat3(p[0], p[1], p[2]), ambient, lights, which);
    return {light.r[0], light.g[0], light.b[0]};
}

Vec3 view_ray_origin(double sx, double sy) {
    // The point lies on the plane x + y = 0 and projects back to (sx, sy): (x - y) / 4 gives sx
    // and (x + y) / 8 - z / K gives sy.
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
        // The step count at which the ray passes closest to the light.
        const float mid = -dot(r, d) / bb;
        float behind = 1.0f;
        // When the ray ends on a surface whose item is not the light's owner, and the closest
        // point's step is more than kHaloDepth below end.s, an opaque surface drops the halo and a
        // billboard only fades it.
        if (end.clip && l.owner != end.own_item && mid < end.s - kHaloDepth) {
            if (!end.billboard) continue;
            // The gap is measured in halo radii: a gap of one radius gives exp(-1), about 0.37.
            const float t = (end.s - kHaloDepth - mid) * ray_step_length / h;
            behind = std::exp(-t * t);
        }
        const Vec3 e = d + r * mid;
        const float q = dot(e, e) / (h * h);
        if (q >= 9.0f) continue;
        // q below 9 means within three halo radii; the squared edge factor brings the glow to zero
        // there, so no ring shows. At one radius the factor is exp(-1) x (8/9)², about 0.29.
        const float edge = 1.0f - q / 9.0f;
        colour += colour_of(l) * (kHaloGain * l.halo_strength * std::exp(-q) * edge * edge * behind);
    }
    return colour;
}

}  // namespace halvrost
