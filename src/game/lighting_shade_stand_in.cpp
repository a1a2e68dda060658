// The stand-in of the shading step; see lighting_shade_stand_in.h.
#include "game/lighting_shade_stand_in.h"

namespace halvrost {

bool shade_world_view(WorldLighting&, const World&, const Surface8&, const Palette&, const LightingOptions&,
                      const std::vector<LightSource>&, std::span<std::uint32_t>) {
    return false;
}

}  // namespace halvrost
