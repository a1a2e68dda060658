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

bool any(Int4 mask) { return lane_bits(mask) != 0; }

}  // namespace

// Lanes outside pixels.lanes end as zero. Each active lane gets its base colour times the summed
// light; glow colours also add their base colour, and liquids add a timed glow.
RgbLanes light_pixels(const ShadeFrame& frame, const SurfaceLanes& pixels, const TileLists& tile) {
    const Vec3Lanes p{pixels.px, pixels.py, pixels.pz}, n{pixels.nx, pixels.ny, pixels.nz};
    const Int4 active = lanes_of(pixels.lanes);
    const Int4 liquid = pixels.liquid & active;
    const std::vector<LightSource>& lights = *frame.lights;
    // Liquid lanes take the ambient as is, while other lanes are scaled by liquid_dim4. Green and
    // blue ambient are 1.02 and 1.12 times red.
    const Float4 a = splat(frame.ambient) * select4(liquid, splat(1.0f), liquid_dim4(p, lights, tile.lights));
    Float4 red = a, green = splat(1.02f) * a, blue = splat(1.12f) * a;
    for (std::size_t j = 0; j < tile.lights.size(); ++j) {
        const LightSource& l = lights[tile.lights[j]];
        Int4 on = l.skip_liquids != 0 ? active & ~liquid : active;
        const Vec3Lanes to = splat3(l.x, l.y, l.z) - p;
        const Float4 d2 = dot(to, to), r2 = splat(l.radius * l.radius);
        on &= ~(d2 >= r2);
        if (!any(on)) continue;
        // The 0.001 floor keeps the division defined when a pixel sits on the light.
        const Float4 dist = higher(sqrt4(d2), splat(0.001f));
        const Float4 ndl = dot(n, to) / dist;
        on &= ~(ndl <= splat(0.0f));
        const Float4 cone = spot4(l, to, dist);
        on &= ~(cone <= splat(0.0f));
        if (!any(on)) continue;
        // The falloff is squared: at half the radius d2 / r2 is 0.25, f is 0.75 and the weight
        // factor is 0.5625.
        const Float4 f = splat(1.0f) - d2 / r2;
        Float4 w = ndl * f * f * cone;
        const std::span<const std::uint32_t> casting = tile.boxes_of(j);
        if (frame.shadows && !casting.empty()) {  // with no box the light is seen whole
            const ShadowCasters casters{.boxes = frame.boxes,
                                        .list = casting,
                                        .sprite_cut = frame.sprite_cut,
                                        .area_samples = frame.area_samples,
                                        .area_first = frame.area_first};
            w *= seen_shares(p, n, pixels.own_item, lane_bits(on), l, casters, pixels.jitter);
            // Lanes left with no visible share drop out, so they add nothing.
            on &= ~(w <= splat(0.0f));
        }
        red = select4(on, red + splat(l.r) * w, red);
        green = select4(on, green + splat(l.g) * w, green);
        blue = select4(on, blue + splat(l.b) * w, blue);
    }
    RgbLanes base;
    Int4 glows{};
    // A scalar loop fetches each lane's palette colour. Glow lanes get the all-ones mask (-1) that
    // select4 needs.
    for (int k = 0; k < pixel_lanes; ++k) {
        const std::uint8_t c = pixels.colour[static_cast<std::size_t>(k)];
        const float* linear = &frame.palette->linear[c * 3u];
        base.r[k] = linear[0];
        base.g[k] = linear[1];
        base.b[k] = linear[2];
        glows[k] = is_glow_colour(c) ? -1 : 0;
    }
    RgbLanes colour{base.r * red, base.g * green, base.b * blue};
    colour.r = select4(glows, colour.r + base.r, colour.r);
    colour.g = select4(glows, colour.g + base.g, colour.g);
    colour.b = select4(glows, colour.b + base.b, colour.b);
    if (any(liquid)) {
        const Float4 g = splat(2.0f) * liquid_glow4(p, frame.seconds);
        colour.r = select4(liquid, colour.r + base.r * splat(0.35f) * g, colour.r);
        colour.g = select4(liquid, colour.g + base.g * splat(1.0f) * g, colour.g);
        colour.b = select4(liquid, colour.b + base.b * splat(0.15f) * g, colour.b);
    }
    const Float4 zero = splat(0.0f);
    // Inactive lanes may hold leftover values, so they are zeroed here.
    return {select4(active, colour.r, zero), select4(active, colour.g, zero), select4(active, colour.b, zero)};
}

}  // namespace halvrost
