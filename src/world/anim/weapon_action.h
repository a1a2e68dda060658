#pragma once
// The form of an action that fits the actor's weapon and map.

#include <cstdint>

namespace halvrost {

class World;

// The action to play for `action`: NPCs other than the avatar keep their own weapon actions and
// stand ready (3) for 48; on map 40 the unarmed forms are played; with a large weapon in the
// active slot the weapon forms (the avatar's heavy-overlay weapons fire with 54 and 50).
std::uint16_t weapon_action(const World& world, std::uint16_t item, std::uint16_t action);

}  // namespace halvrost
