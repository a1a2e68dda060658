// Stand-in for the world's target cycling; see target_cycling_stand_in.h.
#include "game/target_cycling_stand_in.h"

namespace halvrost {

void next_cycled_target(World&) {}

std::uint16_t cycled_target(const World&) { return 0; }

}  // namespace halvrost
