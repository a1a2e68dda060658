#pragma once
// The lighting of single pixels: the light a surface point gets from the lights of its tile with
// their shadows, the light reaching a point in the air, the dimming and glow of liquids, spots,
// the halos of lamps in the air before a surface, and the per-pixel jitter of the soft-shadow
// samples. Colours are linear.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "lighting/float4.h"
#include "lighting/light_source.h"
#include "lighting/lighting_space.h"

namespace halvrost {

struct PaletteTables;
struct ShadowBox;
struct TileLists;

using Rgb = Vec3;

// How much liquid lights lower the ambient light (at full dim, right over the liquid).
inline constexpr float kLiquidDim = 0.9f;
// Halos: their brightness, and how far before a surface a lamp still glows in front of it.
inline constexpr float kHaloGain = 0.1f;
inline constexpr float kHaloDepth = 16.0f;

// The view ray step per unit of the ray parameter s (= x + y), and its length.
inline constexpr Vec3 view_ray_step{0.5f, 0.5f, static_cast<float>(lighting_k / 8.0)};
float view_ray_step_length();

// A number in 0..1 that turns the soft-shadow sample pattern from pixel to pixel (x, y in the view).
float pixel_jitter(std::int32_t view_x, std::int32_t view_y, std::int32_t x, std::int32_t y);
// pixel_jitter of the pixels x to x + 3 of a row, one in each lane.
Float4 pixel_jitters(std::int32_t view_x, std::int32_t view_y, std::int32_t x, std::int32_t y);

// Linear colours of four pixels or points, one vector per component.
struct RgbLanes {
    Float4 r{}, g{}, b{};
};

// The cone factor of a spot for the vector `to` from the point to the light, of length dist; 1
// for a light without a spot direction. The ...4 forms here take four points, one in each lane.
float spot(const LightSource& light, const Vec3& to, float dist);
Float4 spot4(const LightSource& light, const Vec3Lanes& to, Float4 dist);

// 1 - kLiquidDim x the strongest dimming among the listed lights that reach p; 1 for none.
float liquid_dim(const Vec3& p, const std::vector<LightSource>& lights, std::span<const std::uint32_t> which);
Float4 liquid_dim4(const Vec3Lanes& p, const std::vector<LightSource>& lights, std::span<const std::uint32_t> which);

// The slowly moving glow of a liquid surface at p, t seconds into the game.
float liquid_glow(const Vec3& p, float seconds);
Float4 liquid_glow4(const Vec3Lanes& p, float seconds);

// The light reaching a point in the air from the listed lights, without shadows or normals.
Rgb light_at(const Vec3& p, float ambient, const std::vector<LightSource>& lights,
             std::span<const std::uint32_t> which);
RgbLanes light_at4(const Vec3Lanes& p, float ambient, const std::vector<LightSource>& lights,
                   std::span<const std::uint32_t> which);

// What light_pixels reads of the frame.
struct ShadeFrame {
    const std::vector<LightSource>* lights = nullptr;
    const std::vector<ShadowBox>* boxes = nullptr;
    const PaletteTables* palette = nullptr;
    float ambient = 1.0f;
    bool shadows = true;
    bool sprite_cut = true;
    std::int32_t area_samples = 12;
    std::int32_t area_first = 4;
    float seconds = 0;  // the tick in seconds, for the liquid glow
};

struct SurfacePixel {
    std::uint8_t colour = 0;  // palette index
    Vec3 point{};
    Vec3 normal{};
    std::uint16_t own_item = 0;
    bool liquid = false;
    float jitter = 0;
};

// Pixels are lit this many at a time, one in each lane.
inline constexpr int pixel_lanes = 4;

// Up to pixel_lanes pixels on items' surfaces lit together, one in each lane; only the lanes set
// in `lanes` are lit.
struct SurfaceLanes {
    Float4 px{}, py{}, pz{};  // the points
    Float4 nx{}, ny{}, nz{};  // the unit normals
    Float4 jitter{};
    Int4 liquid{};
    std::array<std::uint8_t, pixel_lanes> colour{};
    std::array<std::uint16_t, pixel_lanes> own_item{};
    unsigned lanes = 0;

    void set(int lane, const SurfacePixel& pixel) {
        px[lane] = pixel.point[0];
        py[lane] = pixel.point[1];
        pz[lane] = pixel.point[2];
        nx[lane] = pixel.normal[0];
        ny[lane] = pixel.normal[1];
        nz[lane] = pixel.normal[2];
        jitter[lane] = pixel.jitter;
        liquid[lane] = pixel.liquid ? -1 : 0;
        colour[static_cast<std::size_t>(lane)] = pixel.colour;
        own_item[static_cast<std::size_t>(lane)] = pixel.own_item;
        lanes |= 1u << lane;
    }
};

// The linear colours of pixels on items' surfaces lit by the tile's lights, each as it would be
// lit alone; lanes not set come out black.
RgbLanes light_pixels(const ShadeFrame& frame, const SurfaceLanes& pixels, const TileLists& tile);

// The view ray through a pixel centre (sx, sy in screen units): the point at ray parameter 0.
Vec3 view_ray_origin(double sx, double sy);

// Where a pixel's ray ends: at the surface s of an item (clip), or nowhere.
struct RayEnd {
    bool clip = false;
    float s = 0;
    std::uint16_t own_item = 0;
    bool billboard = false;
};

// The colour after the listed lamps' halos in the air between the viewer and the ray's end.
Rgb halo_over(Rgb colour, const Vec3& ray_origin, const RayEnd& end, const std::vector<LightSource>& lights,
              std::span<const std::uint32_t> halos);

}  // namespace halvrost
