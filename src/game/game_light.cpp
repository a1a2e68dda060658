// The lighting pass and the laser beams over the drawn frame, into 32-bit pixels.
#include "game/frame_layout.h"
#include "game/game.h"
#include "game/lighting_settings.h"
#include "game/lighting_shade_stand_in.h"
#include "lighting/ceiling_lights.h"
#include "world/world.h"

namespace halvrost {

namespace {

inline constexpr std::uint32_t opaque = 0xFF000000u;

std::uint32_t palette_pixel(const Palette& palette, std::uint8_t index) {
    const std::size_t at = static_cast<std::size_t>(index) * 3;
    return opaque | static_cast<std::uint32_t>(palette[at]) << 16 | static_cast<std::uint32_t>(palette[at + 1]) << 8 |
           palette[at + 2];
}

}  // namespace

bool Game::light_frame(const Surface8& frame, std::vector<std::uint32_t>& out) {
    if (!world_view_lit(settings_.lighting, original_display_ != 0) || !world_lighting_ ||
        world_lighting_->captured().width == 0) {
        return false;
    }
    out.resize(frame.pixels.size());
    std::vector<LightSource> extra;
    const LightingOptions options = lighting_options(settings_);
    if (settings_.ceilinglights) map_lights(world_->map).add_lights(options.ambient, extra);
    return shade_world_view(*world_lighting_, *world_, frame, world_->palette, options, extra, out);
}

bool Game::render_laser(const Surface8& frame, std::vector<std::uint32_t>& pixels, bool lit) {
    if (!world_ || !laser_visible() || laser_base_.size() != frame.pixels.size()) return false;
    if (!lit) {
        pixels.resize(frame.pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = palette_pixel(world_->palette, frame.pixels[i]);
    }
    laser_sight_.draw_beam(pixels, frame.width, frame.height, world_->view_x, world_->view_y, laser_base_,
                           frame.pixels);
    return true;
}

}  // namespace halvrost
