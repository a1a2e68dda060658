#pragma once
// The light-shape table: the shapes (lamps, screens, warning lights) that carry a light of their
// own, one row per shape and set of frames.

#include <cstdint>
#include <span>

namespace halvrost {

struct LightShape {
    std::uint16_t shape = 0;
    std::uint32_t frames = 0;  // bit f: the row applies to frame f
    float r = 0, g = 0, b = 0;
    float strength = 0;
    float radius = 0;
    bool centroid = false;     // the light sits at the centre of the frame's bright pixels
    bool glow_colours = false; // bright pixels are the glowing colours 1-14 (else luminance >= 0.85)
    float halo_radius = 0;
    float halo_strength = 0;
    std::uint8_t beam = 0;  // 0 none; 1 or 2: a wide spot along +y or +x
    std::span<const float> frame_scales{};  // per-frame intensity factors, when not empty
    std::uint8_t flicker = 0;  // 0 none, 1 smooth, 2 random
    bool self_lit = false;     // the bright pixels are shown at full brightness
};

std::span<const LightShape> light_shapes();

// The first row of the shape whose frames include the frame; null for frames of 32 and above.
const LightShape* find_light_shape(std::uint16_t shape, std::uint32_t frame);

}  // namespace halvrost
