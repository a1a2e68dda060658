#pragma once
// The switches of the lighting, built by the game shell from its settings each time it lights a
// frame, and the numbers behind its three quality levels.

#include <cstdint>

namespace halvrost {

inline constexpr std::uint8_t lighting_quality_low = 0;
inline constexpr std::uint8_t lighting_quality_medium = 1;
inline constexpr std::uint8_t lighting_quality_high = 2;

// A plain record of switches (1 on, 0 off), fields in their fixed order.
struct LightingOptions {
    float ambient = 1.0f;               // ambient light 0..1; multiplies every lit pixel's ambient term
    std::uint8_t shadows = 1;           // boxes cast shadows
    std::uint8_t sprite_cut = 1;        // a box hides light only where its sprite is opaque
    std::uint8_t bump = 1;              // surface detail from the picture's luminance
    std::uint8_t glow_lights = 1;       // items with enough glowing colours become lights
    std::uint8_t light_shapes = 1;      // the light-shape table and its self-lit pixels are used
    std::uint8_t effect_lights = 1;     // effect sprites become lights and shot flashes are lit
    std::uint8_t flashlight = 1;        // the player carries a flashlight
    std::uint8_t volumetric_smoke = 1;  // smoke puffs are made and drawn
    std::uint8_t liquids = 1;           // liquids are found, glow and light their surroundings
    std::uint8_t quality = lighting_quality_medium;
    std::uint8_t normals_view = 0;      // show surface normals as colours; the graphics back end is not used
    std::uint64_t reserved = 0;         // not read by the lighting
    std::uint8_t reserved_on_a = 1;     // not read by the lighting; the shell keeps it 1
    std::uint8_t reserved_on_b = 1;     // not read by the lighting; the shell keeps it 1

    bool operator==(const LightingOptions&) const = default;
};

// What one quality level costs.
struct LightingQualityParams {
    std::int32_t area_samples;  // soft-shadow samples of an area light
    std::int32_t area_first;    // samples tried before deciding a pixel is fully lit or dark
    std::int32_t smoke_steps;
    std::int32_t smoke_octaves;
    bool steam_per_step;
    float default_area_half_size;  // above 0: point lights become small area lights

    bool operator==(const LightingQualityParams&) const = default;
};

// The parameters of a level: 0 low, 1 medium, 2 high; any other value reads as medium.
LightingQualityParams lighting_quality_params(std::uint8_t quality);

}  // namespace halvrost
