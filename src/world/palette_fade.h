#pragma once
// Fading one palette toward another a step at a time, and turning colours grey. The work is done
// on 6-bit components, as the palette files store them.

#include <cstdint>

#include "gamedata/palette.h"

namespace halvrost {

// (299 r + 587 g + 114 b) / 1000.
std::uint8_t luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Every colour of `source` replaced by its luminance (on 6-bit values) in all three components.
// `destination` may be `source`.
void grey_palette(Palette& destination, const Palette& source);

class PaletteFade {
public:
    // From the 8-bit `source` toward the 8-bit `target`; `steps` of 0 or less is unbounded; each
    // step moves a component by at most `step` (at least 1, so that every fade ends).
    PaletteFade(const Palette& source, const Palette& target, std::int32_t steps, std::int32_t step);

    // Moves every component toward the target. False, with nothing written, when the fade is over:
    // all components had arrived already, or this was the last of the steps. Otherwise writes
    // the 8-bit palette to `destination`.
    bool step(Palette& destination);

    Palette current{};  // 6-bit
    Palette target{};   // 6-bit
    std::int32_t steps_left = 0;
    std::int32_t step_size = 1;
};

}  // namespace halvrost
