#pragma once
// The shapes that the editor's level-check tests and benchmark place, and their type-flag families
// as the game's data has them (the NPC pair's MONSTER eggs are monster eggs without a template).

#include <cstdint>

namespace halvrost::testing {

namespace level_shape {
inline constexpr std::uint16_t teleport = 404, trigger = 17, glob = 16, monster = 0x24F, npc_half = 1232,
                               marker = 1142, door = 70, crate = 90, damage_egg = 1280, steam = 1297;
}  // namespace level_shape

inline std::uint8_t level_shape_family(std::uint16_t shape) {
    switch (shape) {
    case level_shape::teleport: return 8;
    case level_shape::trigger:
    case level_shape::damage_egg: return 4;
    case level_shape::glob: return 3;
    case level_shape::monster:
    case level_shape::npc_half: return 7;
    case level_shape::crate: return 6;
    default: return 0;
    }
}

}  // namespace halvrost::testing
