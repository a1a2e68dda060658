#pragma once
// DumbTimer: the once-a-second refresh of the reticle target while the player aims. A plain process
// run every kernel frame, also under modal screens; the shell starts one when it builds the world.

#include <cstdint>

#include "world/forward.h"
#include "world/kernel/process.h"

namespace halvrost {

class AnimDat;

class DumbTimer : public Process {
public:
    // Kernel frames between two passes and between two choices of the target.
    static constexpr std::uint32_t interval = 60;

    DumbTimer(World& world, const AnimDat& anim);

    // Nothing until `interval` frames after the last pass; then, with the reticle on while aiming and
    // the last choice `interval` frames old, the target is chosen again in the facing.
    void run() override;

private:
    World& world_;
    const AnimDat& anim_;
};

}  // namespace halvrost
