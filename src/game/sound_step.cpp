/*
 * Renders mixer output in step with game time when no audio device pulls it.
 */
#include "game/sound_step.h"

#include "audio/mixer.h"

namespace halvrost {

void step_sound_without_device(Mixer* mixer, bool device_open, DeviceFreeSound& sound, std::uint32_t elapsed) {
    if (mixer == nullptr || device_open) return;
    const auto fresh = static_cast<std::size_t>(sound.clock.step(elapsed));
    if (fresh == 0) return;
    std::vector<std::int16_t>& out = sound.capture ? sound.captured : sound.scratch;
    // Capturing appends after the samples kept so far; otherwise the scratch buffer is refilled
    // from its start each call.
    const std::size_t start = sound.capture ? out.size() : 0;
    out.resize(start + fresh);
    mixer->render(out.data() + start, fresh);
}

}  // namespace halvrost
