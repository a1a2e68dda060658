// The one attempt at the graphics-processor lighting.
#include "game/gpu_lighting.h"

#include "game/game.h"

namespace halvrost {

// tried is set before the attempt, so a failure is never retried; on success the Game gets a raw
// pointer while gpu keeps the object.
void ensure_gpu_lighting(GpuLighting& gpu, Game& game, std::ostream& err) {
    if (gpu.tried || gpu.processor_only || !game.settings().lighting) return;
    gpu.tried = true;
    std::string error;
    gpu.object = make_gl_lighting(error);
    if (gpu.object) game.set_lighting_gpu(gpu.object.get());
    else err << "3D lighting on the processor: " << error << '\n';
}

}  // namespace halvrost
