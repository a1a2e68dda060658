#pragma once
// Small questions about carried items: an NPC's energy and the weight inside a container.

#include <cstdint>

namespace halvrost {

class World;

// The NPC record's energy; 0 for an id without a record.
std::uint16_t npc_energy(const World& world, std::uint32_t id);

// The total ShapeInfo weight of everything inside a container (family 6) or monster egg (family 7),
// nested contents included, the container's own weight not; 0 for other items or a missing one.
// Each container is counted once, so a containment cycle from a damaged save ends.
std::int32_t contents_weight(const World& world, std::uint16_t item);

}  // namespace halvrost
