#pragma once
// AutoFirer (type 608, 6 Hz): keeps a continuous weapon (shape 909) firing while the player holds
// fire. The shell's fire-frame handler starts it and stores its pid in World::auto_firer.

#include <cstdint>
#include <functional>

#include "world/forward.h"
#include "world/kernel/process.h"

namespace halvrost {

class AnimDat;

class AutoFirer : public TimedProcess {
public:
    static constexpr std::uint32_t rate = 6;
    // Fires a shot for the NPC from the three fire-point values of an animation frame.
    using FireFunction = std::function<void(std::uint16_t npc, std::int32_t x, std::int32_t y, std::int32_t z)>;

    // Belongs to the controlled NPC of the moment.
    AutoFirer(World& world, const AnimDat& anim, FireFunction fire);

    bool runs_in_frames() const override { return false; }
    void run() override {}
    // Ends itself when the controlled NPC's active weapon is not the continuous one; with shots
    // left fires from the first fire point of its fire action in its direction, with auto_firing
    // set around the call.
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;
    // Clears World::auto_firer when it names this process.
    void on_terminate() override;

private:
    World& world_;
    const AnimDat& anim_;
    FireFunction fire_;
};

// Ends the process that World::auto_firer names (result 0) and clears it.
void stop_auto_fire(Kernel& kernel, World& world);

}  // namespace halvrost
