// The stand-in of the graphics-processor lighting; see gl_lighting_stand_in.h.
#include "game/gl_lighting_stand_in.h"

namespace halvrost {

std::unique_ptr<LightingGpu> make_gl_lighting(std::string& error) {
    error = "no OpenGL lighting in this build";
    return nullptr;
}

}  // namespace halvrost
