// The status line's figures, read from the Game.
#include "game/run_status.h"

#include "game/game.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

StatusFigures status_figures(Game& game, const RenderStats& stats, double frame_rate) {
    const World& world = game.world();
    std::size_t missing = 0;
    // Adds the call counts of every entry in missing_calls, so the figure counts calls, not
    // distinct missing intrinsics.
    for (const auto& [number, calls] : game.usecode().missing_calls) missing += calls;
    // The camera coordinates are cast to 32 bits for StatusFigures, and the frame rate is passed
    // through as the caller gave it.
    return {.camera_x = static_cast<std::int32_t>(world.camera_x),
            .camera_y = static_cast<std::int32_t>(world.camera_y),
            .camera_z = static_cast<std::int32_t>(world.camera_z),
            .frame_rate = frame_rate,
            .processes = static_cast<std::size_t>(game.kernel().live_count()),
            .items = world.items.size(),
            .drawn = static_cast<std::size_t>(stats.drawn),
            .script_faults = static_cast<std::size_t>(game.usecode().fault_count()),
            .missing_intrinsic_calls = missing};
}

}  // namespace halvrost
