#pragma once
// Stand-in for the world's target cycling until the player's target cycling lands: the tick's call
// does nothing. The target cycling replaces this file pair whole.

namespace halvrost {

class World;

// Once per tick while no screen is up: moves the cycled target on when its key is held.
void next_cycled_target(World& world);

}  // namespace halvrost
