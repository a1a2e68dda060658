#pragma once
// Shading the captured view into 32-bit pixels, the last step of a lit frame. The lighting's own
// shading step replaces this stand-in; until then no lit frame is produced and the 8-bit frame is
// shown.

#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/palette.h"
#include "gamedata/surface8.h"
#include "lighting/light_source.h"
#include "lighting/lighting_options.h"

namespace halvrost {

class World;
class WorldLighting;

// Lights `frame` (captured last by `lighting`) with the frame's own lights and `extra_lights` into
// `out`, one pixel per frame pixel; true when a lit frame was produced.
bool shade_world_view(WorldLighting& lighting, const World& world, const Surface8& frame, const Palette& palette,
                      const LightingOptions& options, const std::vector<LightSource>& extra_lights,
                      std::span<std::uint32_t> out);

}  // namespace halvrost
