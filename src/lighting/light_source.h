#pragma once
// The lighting's light record, shared by the frame's own lights, the ceiling lights and the lights
// the game shell adds, and the short-lived flash of a shot.

#include <cstdint>

namespace halvrost {

// A light in lighting space. Unless a rule says otherwise a light has no owner, lights liquids, is
// no spot, has no halo and no dimming, and is a point source.
struct LightSource {
    float x = 0, y = 0, z = 0;
    float r = 0, g = 0, b = 0;  // linear; may exceed 1
    float radius = 0;           // the light is zero at this distance and beyond
    std::uint16_t owner = 0;    // item whose own box casts no shadow of it
    std::uint8_t skip_liquids = 0;
    float spot_x = 0, spot_y = 0, spot_z = 0;  // unit direction; all zero: not a spot
    float spot_full = 1.0f;  // cosine within which a spot is at full strength
    float spot_edge = 0.0f;  // cosine beyond which it gives nothing
    float halo_radius = 0;   // 0 or less: no halo
    float halo_strength = 0;
    float dim = 0;  // 0..1: how much it lowers the ambient light around it
    float area_half_x = 0, area_half_y = 0;  // both 0 or less: a point source
};

// The light of one shot, lit for `life` ticks from its birth.
struct Flash {
    float x = 0, y = 0, z = 0;              // lighting space
    float dir_x = 0, dir_y = 0, dir_z = 0;  // unit, level
    float r = 0, g = 0, b = 0;
    float radius = 0;
    std::uint32_t birth = 0;
    std::uint32_t life = 0;
    std::uint16_t item = 0;  // the shooting item
};

}  // namespace halvrost
