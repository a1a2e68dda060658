// The lighting pass and the laser beams over the drawn frame, into 32-bit pixels.
#include <utility>

#include "game/beam_smoke.h"
#include "game/frame_layout.h"
#include "game/game.h"
#include "game/lighting_settings.h"
#include "lighting/ceiling_lights.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Full alpha, so each pixel that palette_pixel builds is opaque.
inline constexpr std::uint32_t opaque = 0xFF000000u;

std::uint32_t palette_pixel(const Palette& palette, std::uint8_t index) {
    // The palette stores three bytes per entry, so index 5 reads bytes 15, 16 and 17, packed as
    // 0xFF, red, green and blue from the top byte down.
    const std::size_t at = static_cast<std::size_t>(index) * 3;
    return opaque | static_cast<std::uint32_t>(palette[at]) << 16 | static_cast<std::uint32_t>(palette[at + 1]) << 8 |
           palette[at + 2];
}

// A burning pool's glow: a point light that lights liquids, with no spot, halo or dimming.
LightSource glow_light_source(const leak::GlowLight& glow) {
    return LightSource{.x = glow.x, .y = glow.y, .z = glow.z, .r = glow.r, .g = glow.g, .b = glow.b,
                       .radius = glow.radius, .owner = glow.owner, .halo_strength = 1.0f};
}

// The red (or green) light near the laser beam's end, in lighting space.
LightSource beam_light_source(const LaserSight::Light& beam, bool green) {
    // A red beam of intensity 10 gives red 20, green 1 and blue 0.6; a green beam swaps the red
    // and green values.
    const auto i = static_cast<float>(beam.intensity);
    return LightSource{.x = static_cast<float>(2 * beam.x), .y = static_cast<float>(2 * beam.y),
                       .z = static_cast<float>(3.266 * beam.z), .r = green ? 0.1f * i : 2 * i,
                       .g = green ? 2 * i : 0.1f * i, .b = 0.06f * i, .radius = 150, .owner = beam.target,
                       .halo_strength = 1.0f};
}

}  // namespace

bool Game::light_frame(const Surface8& frame, std::vector<std::uint32_t>& out) {
    // A false result leaves out untouched: lighting is off for this display, there is no lighting
    // object, or nothing has been captured yet (zero width).
    if (!world_view_lit(settings_.lighting, original_display_ != 0) || !world_lighting_ ||
        world_lighting_->captured().width == 0) {
        return false;
    }
    out.resize(frame.pixels.size());
    // Extra lights gather in this order: burning pool glows, then whatever the map's ceiling
    // lights add, then the laser beam. All of them move into shade, whose result is returned.
    std::vector<LightSource> extra;
    if (settings_.barrelleaks)
        for (const leak::GlowLight& glow : barrel_leaks_.glow_lights(*world_)) extra.push_back(glow_light_source(glow));
    const LightingOptions options = lighting_options(settings_);
    if (settings_.ceilinglights) map_lights(world_->map).add_lights(options.ambient, extra);
    if (settings_.lasersight)
        if (const LaserSight::Light beam = laser_sight_.beam_light(); beam.valid)
            extra.push_back(beam_light_source(beam, laser_sight_.green()));
    return world_lighting_->shade(*world_, frame, world_->palette, options, std::move(extra), out.data());
}

bool Game::render_laser(const Surface8& frame, std::vector<std::uint32_t>& pixels, bool lit) {
    // The laser base picture must match the frame's size, since the beam is drawn against it as
    // the reference.
    if (!world_ || !laser_visible() || laser_base_.pixels.size() != frame.pixels.size()) return false;
    // When unlit, the pixels are built here from the frame through the palette. When lit, they
    // must already hold light_frame's shaded output for this frame.
    if (!lit) {
        pixels.resize(frame.pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = palette_pixel(world_->palette, frame.pixels[i]);
    }
    // The puffs are those the lighting pass just shaded.
    SmokeDensity smoke;
    // Without lighting, or with volumetric smoke off, the beam gets a default SmokeDensity.
    if (lit && world_lighting_ && settings_.volumetricsmoke) smoke = beam_smoke_density(laser_sight_, world_lighting_->puffs());
    laser_sight_.draw_beam(BeamCanvas{.pixels = pixels,
                                      .width = frame.width,
                                      .height = frame.height,
                                      .origin_x = world_->view_x,
                                      .origin_y = world_->view_y,
                                      .reference = &laser_base_,
                                      .current = &frame},
                           smoke);
    return true;
}

}  // namespace halvrost
