// Stand-in for the description of the graphics-processor lighting, which its OpenGL back end
// gives; until it exists no object is ever made, so nothing reads this.
#include "game/gpu_lighting.h"

namespace halvrost {

std::string lighting_gpu_description(const LightingGpu&) { return "?"; }

}  // namespace halvrost
