/*
 * Holds the fixed table of shapes that carry their own light. Each row is made by a helper that
 * fills a LightShape with a preset mix of colour, reach, halo, beam, flicker and self-lighting. A
 * row applies on each frame whose bit is set in its frames mask, so one shape can look different
 * on different frames. find_light_shape returns the first matching row in table order, so where
 * two rows of a shape share a frame bit the earlier row wins.
 */
#include "lighting/light_shapes.h"

#include <array>

namespace halvrost {

namespace {

// Factors for frames 0, 1 and 2, the frames that both floodlight rows cover with mask 0x7.
constexpr std::array<float, 3> floodlight_scales{1.0f, 0.65f, 0.2f};

struct Colour {
    float r, g, b;
};
constexpr Colour warm{1.0f, 0.86f, 0.66f};
constexpr Colour cold{0.85f, 0.95f, 1.0f};
constexpr Colour alarm{1.0f, 0.15f, 0.08f};
constexpr Colour pale_blue{0.55f, 0.75f, 1.0f};
constexpr Colour amber{1.0f, 0.75f, 0.35f};
constexpr Colour bright_blue{0.45f, 0.7f, 1.0f};

// A lamp whose light sits on its bright pixels.
constexpr LightShape lamp(std::uint16_t shape, std::uint32_t frames, Colour c, float strength, float radius,
                          float halo_radius, float halo_strength = 1.0f) {
    // Centroid is set so the light follows the bright pixels; halo_strength is 1 unless a row
    // passes another value, as the cold row of shape 188 does with 0.6.
    return {.shape = shape, .frames = frames, .r = c.r, .g = c.g, .b = c.b, .strength = strength, .radius = radius,
            .centroid = true, .halo_radius = halo_radius, .halo_strength = halo_strength};
}
// A lamp lit by its glowing colours.
constexpr LightShape glowing_lamp(std::uint16_t shape, std::uint32_t frames, Colour c, float strength, float radius,
                                  float halo_radius) {
    // Starts from a lamp row so centroid and halo are kept, then switches the bright-pixel test
    // from luminance to the glowing colours.
    LightShape row = lamp(shape, frames, c, strength, radius, halo_radius);
    row.glow_colours = true;
    return row;
}
// A faint light at the box centre, with a halo strength but no halo.
constexpr LightShape glimmer(std::uint16_t shape, std::uint32_t frames, Colour c, float strength, float radius) {
    return {.shape = shape, .frames = frames, .r = c.r, .g = c.g, .b = c.b, .strength = strength, .radius = radius,
            .halo_strength = 1.0f};
}
constexpr LightShape floodlight(std::uint16_t shape, std::uint32_t frames, float halo_radius, std::uint8_t beam,
                                std::span<const float> scales) {
    // Colour, strength 0.9 and reach 400 are shared by every floodlight row; only frames, halo
    // radius, beam axis and scales vary.
    return {.shape = shape, .frames = frames, .r = 0.75f, .g = 0.88f, .b = 1.0f, .strength = 0.9f, .radius = 400.0f,
            .halo_radius = halo_radius, .halo_strength = 0.3f, .beam = beam, .frame_scales = scales};
}
constexpr LightShape beacon(std::uint16_t shape) {
    // Mask 0x3F covers frames 0 to 5; flicker 2 is the random kind.
    return {.shape = shape, .frames = 0x3F, .r = bright_blue.r, .g = bright_blue.g, .b = bright_blue.b,
            .strength = 2.8f, .radius = 700.0f, .halo_radius = 96.0f, .halo_strength = 2.5f, .flicker = 2,
            .self_lit = true};
}
// A row that makes a light reaching nothing: it keeps the shape out of the glow-colour rule.
constexpr LightShape dark(std::uint16_t shape, std::uint32_t frames) {
    // Colour, strength and radius stay 0, so the row lights nothing; mask 0xFFFFFFF, for example,
    // covers frames 0 to 27.
    return {.shape = shape, .frames = frames, .centroid = true, .flicker = 1};
}

// Shape 188 has the disjoint masks 0x9 (frames 0 and 3, cold) and 0x36 (frames 1, 2, 4 and 5,
// reddish), so each frame gets one look; 939 and 1140 switch from orange on frame 0 to pale blue
// on frame 1.
constexpr std::array<LightShape, 50> table{
    lamp(672, 0xF, warm, 1.3f, 620, 44),
    lamp(617, 0x1, warm, 1.3f, 650, 48),
    lamp(1259, 0x3, cold, 1.2f, 620, 44),
    lamp(1305, 0x3, cold, 1.2f, 620, 44),
    lamp(951, 0xF, warm, 0.9f, 380, 30),
    lamp(1077, 0x30, warm, 1.1f, 520, 40),
    glimmer(258, 0x1, pale_blue, 0.45f, 300),
    glimmer(357, 0x1, pale_blue, 0.45f, 300),
    glimmer(304, 0x1, amber, 0.6f, 420),
    glimmer(419, 0x1, amber, 0.6f, 420),
    lamp(188, 0x9, cold, 2.6f, 800, 30, 0.6f),
    lamp(188, 0x36, {1.0f, 0.38f, 0.25f}, 1.4f, 520, 40),
    glowing_lamp(33, 0x2, alarm, 1.2f, 460, 40),
    glowing_lamp(73, 0x2, alarm, 1.2f, 460, 40),
    glowing_lamp(372, 0x2, alarm, 1.4f, 520, 44),
    glowing_lamp(625, 0x2, alarm, 1.4f, 520, 44),
    glowing_lamp(1143, 0xC, alarm, 0.8f, 320, 30),
    floodlight(148, 0x7, 60, 1, floodlight_scales),
    floodlight(154, 0x7, 60, 2, floodlight_scales),
    {.shape = 1035, .frames = 0x1, .r = cold.r, .g = cold.g, .b = cold.b, .strength = 0.8f, .radius = 360,
     .halo_radius = 56, .halo_strength = 0.3f, .beam = 1},
    lamp(1029, 0xF, warm, 0.9f, 380, 28),
    lamp(1030, 0xF, warm, 0.9f, 380, 28),
    lamp(1044, 0x7, warm, 0.9f, 380, 30),
    lamp(1031, 0x7, warm, 1.1f, 520, 40),
    lamp(984, 0xF, warm, 1.0f, 460, 36),
    glimmer(939, 0x1, {1.0f, 0.6f, 0.25f}, 0.45f, 300),
    glimmer(1140, 0x1, {1.0f, 0.6f, 0.25f}, 0.45f, 300),
    glimmer(939, 0x2, pale_blue, 0.45f, 300),
    glimmer(1140, 0x2, pale_blue, 0.45f, 300),
    glimmer(392, 0x3, {0.45f, 0.65f, 1.0f}, 0.5f, 340),
    glimmer(809, 0x7F, {0.6f, 0.55f, 1.0f}, 0.5f, 360),
    glimmer(810, 0x7F, {0.6f, 0.55f, 1.0f}, 0.5f, 360),
    beacon(450),
    beacon(457),
    beacon(1113),
    beacon(1114),
    dark(133, 0x1F),
    dark(1098, 0x1F),
    dark(1110, 0x1F),
    dark(1084, 0x1F),
    dark(1227, 0x1F),
    dark(1425, 0x3FF),
    dark(1426, 0x3FF),
    dark(1427, 0x3FF),
    dark(1082, 0x3F),
    dark(1304, 0x3F),
    dark(1083, 0xFFFFFFF),
    dark(1290, 0xFFFFFFF),
    dark(1301, 0x3FFFFF),
    dark(1302, 0xFFFFF),
};


}  // namespace

std::span<const LightShape> light_shapes() { return table; }

const LightShape* find_light_shape(std::uint16_t shape, std::uint32_t frame) {
    // frames is 32 bits wide and shifting it by 32 or more is undefined, so such frames are
    // refused before the scan.
    if (frame >= 32) return nullptr;
    for (const LightShape& row : table)
        if (row.shape == shape && (row.frames >> frame & 1u) != 0) return &row;
    return nullptr;
}

}  // namespace halvrost
