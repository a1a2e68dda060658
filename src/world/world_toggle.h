#pragma once
// The World's toggle, and the frames of the switch shapes that show it.

#include <cstdint>

namespace halvrost {

class World;

// Sets the toggle; frame (v XOR 1) of the plain switch shapes becomes v, and the two-state switch
// (shape 1143) moves between frames 0/1 and 2/3. v is taken as its low byte.
void set_world_toggle(World& world, std::int32_t value);

}  // namespace halvrost
