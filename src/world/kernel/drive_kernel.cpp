/*
 * Splits one stretch of elapsed time into kernel frames: while a boundary frame would still leave
 * at least a whole tick, it runs a frame that moves the clock exactly onto the next tick boundary,
 * and it ends with one frame that takes whatever time is left.
 */
#include "world/kernel/drive_kernel.h"

#include <algorithm>
#include <limits>

namespace halvrost {

namespace {
constexpr std::uint32_t max_boundary_steps = 3;
constexpr std::uint64_t tick_us = 16'667;  // one tick, rounded up
}  // namespace

KernelDrive drive_kernel(Kernel& kernel, std::uint64_t elapsed_us,
                         const std::function<bool()>& movie_playing) {
    KernelDrive drive;
    const auto frame = [&](std::uint64_t step_us) {
        kernel.advance_clock(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(step_us, std::numeric_limits<std::uint32_t>::max())));
        kernel.run_frame();
        ++drive.frames;
        drive.movie_started = movie_playing && movie_playing();
    };

    std::uint64_t left = elapsed_us;
    while (drive.frames < max_boundary_steps) {
        // Recomputed each step: the time to the next tick boundary, rounded up.
        const std::uint64_t to_boundary = (1'000'059 - kernel.remainder()) / Kernel::ticks_per_second;
        // From remainder 0 with 40,000 µs left, 16,667 + 16,667 fits, so a boundary frame runs and
        // leaves 23,333 µs; the next boundary is again 16,667 µs away, 33,334 is too much, and the
        // last frame gets 23,333.
        if (left < to_boundary + tick_us) break;
        frame(to_boundary);
        left -= to_boundary;
        if (drive.movie_started || kernel.stop) return drive;
    }
    frame(left);
    return drive;
}

}  // namespace halvrost
