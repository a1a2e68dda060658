#pragma once
// Explosions of items.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// Explodes the item with the explosion kind; `destroy` removes it afterwards, `blast` deals blast
// damage around it.
void explode_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t kind,
                  bool destroy, bool blast);

}  // namespace halvrost
