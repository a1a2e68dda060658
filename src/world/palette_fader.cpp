/*
 * PaletteFaderProcess runs a PaletteFade on a timer, writing each step into the destination
 * palette, and terminates once the fade reports it is over. When immediate() holds, it writes the
 * quantised target on start and terminates at once. Otherwise it sets the pause flag for its
 * lifetime and clears it at the end, as its release rule allows. FadeWaitProcess waits on a fade's
 * pid, then clears its own flag.
 */
#include "world/palette_fader.h"

#include <algorithm>

#include "world/kernel/process_types.h"

namespace halvrost {

namespace {

constexpr std::uint32_t max_frequency = 1'000'000;

// Round-trips the palette through 6 bits, so the immediate result has the same precision as the
// fade steps.
Palette quantised(const Palette& palette) {
    Palette six_bit;
    narrow_palette(palette, six_bit);
    Palette result;
    widen_palette(six_bit, result);
    return result;
}

}  // namespace

PaletteFaderProcess::PaletteFaderProcess(Palette& destination, const Palette& target, std::int32_t frequency,
                                         std::int32_t steps, std::int32_t step, std::uint8_t* pause_flag,
                                         bool release_always)
    : destination_(&destination),
      final_(quantised(target)),
      fade_(destination, target, steps, step),
      fade_frequency_(frequency),
      pause_flag_(pause_flag),
      release_always_(release_always) {
    type = process_type::palette_fader;
    if (immediate()) return;
    // Above a million steps a second the clock's period would be 0 and the fade would never step.
    set_frequency(std::min(static_cast<std::uint32_t>(frequency), max_frequency));
    if (pause_flag_) {
        // Keeps the flag's earlier value. Unless release_always_ is set, on_terminate clears the
        // flag only when it was 0 before this fader set it.
        pause_before_ = *pause_flag_;
        *pause_flag_ = 1;
    }
}

void PaletteFaderProcess::on_start() {
    if (!immediate()) return;
    *destination_ = final_;
    terminate(0);
}

void PaletteFaderProcess::on_terminate() {
    if (immediate() || !pause_flag_) return;
    if (release_always_ || pause_before_ == 0) *pause_flag_ = 0;
}

void PaletteFaderProcess::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) {
    if (!fade_.step(*destination_)) terminate(0);
}

void FadeWaitProcess::on_start() { wait_for(fade_pid_, false); }

void FadeWaitProcess::run() {
    *flag_ = 0;
    terminate(0);
}

}  // namespace halvrost
