#pragma once
// The sound step of a run without an audio device: the game pulls the mixer forward in step with
// game time, so sounds, music and movie sound start and end as they would with a device, and
// keeps every sample when the run records sound.

#include <cstdint>
#include <vector>

#include "game/sample_clock.h"

namespace halvrost {

class Mixer;

// The Game's part of the step: all zero or empty at the start.
struct DeviceFreeSound {
    SampleClock clock;
    bool capture = false;                // keep the samples (a capture run with --wav)
    std::vector<std::int16_t> captured;  // signed 16-bit mono at mixer_sample_rate
    std::vector<std::int16_t> scratch;   // samples rendered and dropped when not capturing
};

// Does nothing without a mixer or while an audio device is open (it pulls the mixer itself).
// Otherwise advances the clock by `elapsed` microseconds and renders the samples that became due:
// appended to `captured` when capturing, else into the scratch buffer and dropped.
void step_sound_without_device(Mixer* mixer, bool device_open, DeviceFreeSound& sound, std::uint32_t elapsed);

}  // namespace halvrost
