#pragma once
// The shapes the editor treats specially.

#include <cstdint>

namespace halvrost::editor {

inline constexpr std::uint16_t marker_shape = 1142;         // stands for another item, by link
inline constexpr std::uint16_t monster_egg_shape = 0x24F;   // family 7: holds an NPC template
inline constexpr std::uint16_t npc_template_shape = 0x002;  // the first item inside a monster egg
inline constexpr std::uint8_t mission_start_egg = 0x1E;     // the arrival egg a new game starts on

}  // namespace halvrost::editor
