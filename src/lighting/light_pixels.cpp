// Pixels on items' surfaces lit by the lights of their tile, four at a time: each lane runs the
// same single-precision steps as one pixel alone would, so the lanes change only the speed.

#include <array>

#include "lighting/float4.h"
#include "lighting/frame_mask.h"
#include "lighting/palette_tables.h"
#include "lighting/pixel_shading.h"
#include "lighting/shadow_box.h"
#include "lighting/tile_lists.h"
#include "lighting/vec3_math.h"

namespace halvrost {

namespace {

// The points (or normals) of the lanes, one vector per axis.
struct LaneVectors {
    Float4 x{}, y{}, z{};
};

bool any(Int4 mask) { return lane_bits(mask) != 0; }

// 1 - kLiquidDim x the strongest dimming among the listed lights that reach each lane's point.
Float4 liquid_dims(const LaneVectors& p, const std::vector<LightSource>& lights, std::span<const std::uint32_t> which) {
    Float4 strongest = splat(0.0f);
    for (const std::uint32_t i : which) {
        const LightSource& l = lights[i];
        if (l.dim <= 0 || l.radius <= 0) continue;
        const Float4 tx = splat(l.x) - p.x, ty = splat(l.y) - p.y, tz = splat(l.z) - p.z;
        const Float4 f = splat(1.0f) - (tx * tx + ty * ty + tz * tz) / splat(l.radius * l.radius);
        const Float4 dimmed = higher(strongest, splat(l.dim) * smoothstep4(0.0f, 0.5f, f));
        strongest = select4(f <= splat(0.0f), strongest, dimmed);
    }
    return splat(1.0f) - splat(kLiquidDim) * strongest;
}

// spot() lane by lane, for the vectors `to` from the points to the light.
Float4 spots(const LightSource& light, const LaneVectors& to, Float4 dist) {
    if (light.spot_x == 0 && light.spot_y == 0 && light.spot_z == 0) return splat(1.0f);
    const Float4 along = to.x * splat(light.spot_x) + to.y * splat(light.spot_y) + to.z * splat(light.spot_z);
    return smoothstep4(light.spot_edge, light.spot_full, -along / higher(dist, splat(0.001f)));
}

}  // namespace

std::array<Rgb, pixel_lanes> light_pixels(const ShadeFrame& frame, const SurfacePixels& pixels, const TileLists& tile) {
    LaneVectors p, n;
    Int4 active{}, liquid{};
    for (int k = 0; k < pixel_lanes; ++k) {
        if ((pixels.lanes & (1u << k)) == 0) continue;
        const SurfacePixel& pixel = pixels.pixel[static_cast<std::size_t>(k)];
        p.x[k] = pixel.point[0];
        p.y[k] = pixel.point[1];
        p.z[k] = pixel.point[2];
        n.x[k] = pixel.normal[0];
        n.y[k] = pixel.normal[1];
        n.z[k] = pixel.normal[2];
        active[k] = -1;
        liquid[k] = pixel.liquid ? -1 : 0;
    }
    const std::vector<LightSource>& lights = *frame.lights;
    const Float4 a = splat(frame.ambient) * select4(liquid, splat(1.0f), liquid_dims(p, lights, tile.lights));
    Float4 red = a, green = splat(1.02f) * a, blue = splat(1.12f) * a;
    for (std::size_t j = 0; j < tile.lights.size(); ++j) {
        const LightSource& l = lights[tile.lights[j]];
        Int4 on = l.skip_liquids != 0 ? active & ~liquid : active;
        const LaneVectors to{splat(l.x) - p.x, splat(l.y) - p.y, splat(l.z) - p.z};
        const Float4 d2 = to.x * to.x + to.y * to.y + to.z * to.z, r2 = splat(l.radius * l.radius);
        on &= ~(d2 >= r2);
        if (!any(on)) continue;
        const Float4 dist = higher(sqrt4(d2), splat(0.001f));
        const Float4 ndl = (n.x * to.x + n.y * to.y + n.z * to.z) / dist;
        on &= ~(ndl <= splat(0.0f));
        const Float4 cone = spots(l, to, dist);
        on &= ~(cone <= splat(0.0f));
        if (!any(on)) continue;
        const Float4 f = splat(1.0f) - d2 / r2;
        Float4 w = ndl * f * f * cone;
        const std::span<const std::uint32_t> casting = tile.boxes_of(j);
        if (frame.shadows && !casting.empty()) {  // with no box the light is seen whole
            const ShadowCasters casters{.boxes = frame.boxes,
                                        .list = casting,
                                        .sprite_cut = frame.sprite_cut,
                                        .area_samples = frame.area_samples,
                                        .area_first = frame.area_first};
            for (int k = 0; k < pixel_lanes; ++k) {
                if (on[k] == 0) continue;
                const SurfacePixel& pixel = pixels.pixel[static_cast<std::size_t>(k)];
                w[k] *= seen_share(pixel.point, pixel.normal, pixel.own_item, l, casters, pixel.jitter);
            }
            on &= ~(w <= splat(0.0f));
        }
        red = select4(on, red + splat(l.r) * w, red);
        green = select4(on, green + splat(l.g) * w, green);
        blue = select4(on, blue + splat(l.b) * w, blue);
    }
    std::array<Rgb, pixel_lanes> colours{};
    for (int k = 0; k < pixel_lanes; ++k) {
        if (active[k] == 0) continue;
        const SurfacePixel& pixel = pixels.pixel[static_cast<std::size_t>(k)];
        const float* linear = &frame.palette->linear[pixel.colour * 3u];
        const Rgb base{linear[0], linear[1], linear[2]};
        Rgb colour = base * Rgb{red[k], green[k], blue[k]};
        if (is_glow_colour(pixel.colour)) colour += base;
        if (pixel.liquid) colour += base * Rgb{0.35f, 1.0f, 0.15f} * (2.0f * liquid_glow(pixel.point, frame.seconds));
        colours[static_cast<std::size_t>(k)] = colour;
    }
    return colours;
}

}  // namespace halvrost
