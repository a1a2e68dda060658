#pragma once
// DeathSilence (type 609): after the player's death, a 1 Hz count of seconds that plays sound 9
// once more than two have passed, then ends.

#include <cstdint>

#include "world/kernel/process.h"

namespace halvrost {

class World;

class DeathSilence : public TimedProcess {
public:
    static constexpr std::uint32_t hz = 1;

    explicit DeathSilence(World& world);

    void run() override;
    bool runs_in_frames() const override { return true; }
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

    std::int32_t seconds() const { return counter_; }

private:
    World* world_;
    std::int32_t counter_ = 0;
};

}  // namespace halvrost
