#pragma once
// The world family of intrinsics: world values and flags, kernel queries, the map change, random
// numbers, numbers as text, and the palette with its fades.

#include <cstdint>
#include <vector>

#include "gamedata/palette.h"

namespace halvrost {

class AnimDat;
class Kernel;
class UCMachine;
class World;

// Binds the family's numbers; `anim` (may be null) is used only to end the player's combat.
// Returns the numbers bound, in binding order.
std::vector<std::uint16_t> register_world_intrinsics(UCMachine& machine, World& world, const AnimDat* anim);

// A fade of the World's palette toward `target` (a frequency of 0 sets it at once; 0 steps fade
// until it is reached) that holds palette_override while it runs. With `restore` the flag is
// cleared at the end; without it only when it was clear as the fade began. The fade's pid.
std::uint16_t make_palette_fade(Kernel& kernel, World& world, const Palette& target, std::int32_t frequency,
                                std::int32_t steps, bool restore);

// A fade back to the base palette and a process that ends, clearing palette_override, once the
// fade has ended; the pid of that waiting process.
std::uint16_t fade_and_wait(Kernel& kernel, World& world, std::int32_t frequency);

}  // namespace halvrost
