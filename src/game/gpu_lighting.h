#pragma once
// The graphics-processor lighting of a run: tried at most once, lazily, the first time lighting
// is wanted and not kept to the processor. A failure prints "3D lighting on the processor: %s\n"
// and leaves the lighting on the processor for the rest of the run.

#include <memory>
#include <ostream>

#include "lighting/gl/gl_lighting.h"

namespace halvrost {

class Game;

struct GpuLighting {
    bool tried = false;
    bool processor_only = false;  // --cpu-lighting
    std::unique_ptr<GlLighting> object;
};

// When not tried yet, not processor-only and the Game's lighting setting is on: marks it tried,
// makes the object and hands it to the Game, or reports the failure on `err`.
void ensure_gpu_lighting(GpuLighting& gpu, Game& game, std::ostream& err);

}  // namespace halvrost
