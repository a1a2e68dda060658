#pragma once
// The item family of intrinsics and the hooks through which the world starts scripts.

#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost {

class UCMachine;
class World;

// Replaces the World's whole hook set with the script hooks (so it runs before the game installs
// its own), sets the machine's item search and loop filter, and binds the family's numbers.
// Returns the numbers bound, in binding order.
std::vector<std::uint16_t> register_item_intrinsics(UCMachine& machine, World& world);

// The machine's item search for the loop instruction: kind 2 the items around item `first` within
// range `second`, kind 4 the contents of container `second`, kind 6 the items touching an item
// (0xFFFF names none: both given, those on `second`'s top and below it; only `first`, those on its
// top; only `second`, those below it), each filtered by the condition script; other kinds nothing.
std::vector<std::uint16_t> item_search(const World& world, std::int32_t kind, std::uint16_t first,
                                       std::uint16_t second, ByteSpan condition);

}  // namespace halvrost
