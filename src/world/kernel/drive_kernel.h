#pragma once
// Runs the kernel for one game tick of elapsed time: up to three frames that end exactly on tick
// boundaries, then one frame with the rest of the time.

#include <cstdint>
#include <functional>

#include "world/kernel/kernel.h"

namespace halvrost {

struct KernelDrive {
    std::uint32_t frames = 0;  // kernel frames run
    bool movie_started = false;  // a movie was playing after the last frame run
};

// Stops early when `movie_playing` answers true after a frame, or when the kernel's stop flag is
// set after a boundary frame. An empty `movie_playing` means no movie ever plays.
KernelDrive drive_kernel(Kernel& kernel, std::uint64_t elapsed_us,
                         const std::function<bool()>& movie_playing = {});

}  // namespace halvrost
