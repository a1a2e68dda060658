#pragma once
// The graphics-processor lighting the program entry tries once when lighting is wanted. The
// OpenGL back end of the lighting replaces this stand-in; until then lighting stays on the
// processor.

#include <memory>
#include <string>

namespace halvrost {

// The graphics-processor lighting the program entry may hand over.
class LightingGpu {
public:
    virtual ~LightingGpu() = default;
};

// The lighting object, or null with `error` saying why none could be made.
std::unique_ptr<LightingGpu> make_gl_lighting(std::string& error);

}  // namespace halvrost
