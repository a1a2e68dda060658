#pragma once
// The lines that NPCs of some shapes speak in combat and when they surrender, by sound number.

#include <cstdint>
#include <span>

namespace halvrost {

class World;

// Spoken once, by chance, when the attacker first sees its target; empty for other shapes.
std::span<const std::int32_t> first_sighting_voice(std::uint16_t shape);
// Spoken at most every 480 ticks while the attacker fights; empty for other shapes.
std::span<const std::int32_t> repeated_voice(std::uint16_t shape);
// Spoken once by a surrendered NPC that can reach the controlled actor; empty for other shapes.
std::span<const std::int32_t> surrender_voice(std::uint16_t shape);

// Plays a line of the table, chosen with the linear congruential generator, once for the item
// (when the world has sound): the sound number, -1 for an empty table.
std::int32_t play_voice(World& world, std::uint16_t item, std::span<const std::int32_t> table);

}  // namespace halvrost
