/*
 * Palettes are narrowed to 6-bit components before grey conversion or fading, and widened to 8
 * bits again when written. A PaletteFade keeps its own 6-bit current and target copies, and each
 * step moves the current copy toward the target.
 */
#include "world/palette_fade.h"

#include <algorithm>

namespace halvrost {

std::uint8_t luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The weights sum to 1000, so a grey keeps its value. For example, r = g = b = 63 gives 63000
    // / 1000 = 63.
    return static_cast<std::uint8_t>((299 * r + 587 * g + 114 * b) / 1000);
}

void grey_palette(Palette& destination, const Palette& source) {
    Palette colours;
    narrow_palette(source, colours);
    for (std::size_t i = 0; i < colours.size(); i += 3) {
        const std::uint8_t grey = luminance(colours[i], colours[i + 1], colours[i + 2]);
        colours[i] = colours[i + 1] = colours[i + 2] = grey;
    }
    widen_palette(colours, destination);
}

PaletteFade::PaletteFade(const Palette& source, const Palette& target_palette, std::int32_t steps,
                         std::int32_t step)
    : steps_left(steps), step_size(std::max(step, 1)) {
    narrow_palette(source, current);
    narrow_palette(target_palette, target);
}

bool PaletteFade::step(Palette& destination) {
    std::size_t arrived = 0;
    for (std::size_t i = 0; i < current.size(); ++i) {
        const int from = current[i];
        const int to = target[i];
        if (from == to) {
            ++arrived;
        } else {
            // Each move is clamped so it never passes the target. From 10 toward 13 with step 2,
            // the component goes to 12, then 13.
            current[i] = static_cast<std::uint8_t>(from < to ? std::min(from + step_size, to)
                                                             : std::max(from - step_size, to));
        }
    }
    // Arrivals are counted from the values before this step's move. So the step that brings the
    // last component home still writes a palette, and the next call returns false. With steps 3,
    // the first two calls write and the third returns false.
    const bool last_step = steps_left == 1;
    // An unbounded fade keeps its count at or below 0 instead of running it down forever.
    if (steps_left > 0) --steps_left;
    if (arrived == current.size() || last_step) return false;
    widen_palette(current, destination);
    return true;
}

}  // namespace halvrost
