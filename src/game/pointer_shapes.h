#pragma once
// The mouse pointers the shell puts up (frames of STATIC/MOUSE.SHP).

#include <cstdint>

namespace halvrost::pointer {

inline constexpr std::uint16_t play = 36;     // over the game, and the screens shown over it
inline constexpr std::uint16_t menu = 37;     // the menus
inline constexpr std::uint16_t chooser = 38;  // the new-game chooser
inline constexpr std::uint16_t help = 39;

}  // namespace halvrost::pointer
