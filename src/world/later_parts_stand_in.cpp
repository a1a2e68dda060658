// Stand-ins for world operations that are not built yet. Each does nothing; the code that builds an
// operation deletes its entry here.
#include "world/aiming.h"
#include "world/world.h"

namespace halvrost {

void start_aiming(Kernel&, World&, const AnimDat&) {}

void stop_aiming(Kernel&, World&) {}

void set_reticle_target(Kernel&, World&, const AnimDat&, std::uint16_t) {}

std::optional<WorldPosition> World::laser_target(std::int32_t) const { return std::nullopt; }

}  // namespace halvrost
