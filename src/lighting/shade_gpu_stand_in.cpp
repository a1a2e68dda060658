// Stand-in for the graphics back end's path of the lighting: until it exists every frame is lit
// on the processor.

#include "lighting/world_lighting.h"

namespace halvrost {

bool WorldLighting::shade_gpu(const LightingOptions&, std::uint32_t*) { return false; }

}  // namespace halvrost
