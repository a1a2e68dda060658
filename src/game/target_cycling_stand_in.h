#pragma once
// Stand-in for the world's target cycling until the player's target cycling lands: the tick's call
// does nothing. The target cycling replaces this file pair whole.

#include <cstdint>

namespace halvrost {

class World;

// Once per tick while no screen is up: moves the cycled target on when its key is held.
void next_cycled_target(World& world);

// The item target cycling has chosen, 0 for none.
std::uint16_t cycled_target(const World& world);

}  // namespace halvrost
