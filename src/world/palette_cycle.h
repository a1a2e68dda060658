#pragma once
// The standing process that animates fifteen palette entries 30 times a second: a rotation of
// entries 1 to 7 and seven colour ramps in entries 8 to 14. It pauses while the World's palette
// override is set (fades hold it).

#include <array>
#include <cstdint>

#include "world/kernel/process.h"

namespace halvrost {

class World;

class PaletteCycleProcess : public TimedProcess {
public:
    static constexpr std::uint32_t hz = 30;
    static constexpr std::size_t ramp_count = 7;
    using Colour = std::array<std::uint8_t, 3>;  // 6-bit red, green, blue

    explicit PaletteCycleProcess(World& world);

    void run() override {}
    bool runs_in_frames() const override { return false; }
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

    // One cycling step, whatever the clock.
    void cycle();

    const std::array<Colour, ramp_count>& ramps() const { return ramps_; }

private:
    World* world_;
    std::array<Colour, ramp_count> ramps_{};
};

}  // namespace halvrost
