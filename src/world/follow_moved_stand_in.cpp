// Stand-in for the camera's reaction to a move of the followed item: nothing until the camera code
// replaces this file with the real World::follow_moved.
#include "world/world.h"

namespace halvrost {

void World::follow_moved(std::int32_t, std::int32_t, std::int32_t) {}

}  // namespace halvrost
