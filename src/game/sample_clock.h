#pragma once
// How many sound samples game time asks for when no audio device pulls them: the capture run's
// sound step renders exactly this many from the mixer each tick.

#include <cstdint>

namespace halvrost {

// The rate of the mixer, of the audio device and of capture recordings.
inline constexpr std::uint32_t mixer_sample_rate = 22050;
inline constexpr std::uint64_t microseconds_per_second = 1'000'000;

// Counts from the running total of time, not from each step alone, so that rounding never
// accumulates: after a total of one second exactly mixer_sample_rate samples were asked for,
// whatever the step lengths were.
class SampleClock {
public:
    // Advances by `elapsed` microseconds; returns how many new samples are due.
    std::uint64_t step(std::uint32_t elapsed) {
        clock_ += elapsed;
        const std::uint64_t due = clock_ * mixer_sample_rate / microseconds_per_second;
        const std::uint64_t fresh = due - samples_;
        samples_ = due;
        return fresh;
    }

    std::uint64_t clock() const { return clock_; }      // microseconds stepped so far
    std::uint64_t samples() const { return samples_; }  // samples produced so far

private:
    std::uint64_t clock_ = 0;
    std::uint64_t samples_ = 0;
};

}  // namespace halvrost
