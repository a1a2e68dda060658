#pragma once
// The lighting's shader texts, in the GLSL common to 3.30 core and ES 3.00; the back end puts the
// version lines (and, for the fragment shader, the program's defines) in front of them.

#include <string_view>

namespace halvrost {

// Draws one full-view triangle from the vertex index, without vertex buffers.
extern const std::string_view lighting_vertex_shader;
// Lights one pixel of the packed frame, the twin of the processor lighting.
extern const std::string_view lighting_fragment_shader;

}  // namespace halvrost
