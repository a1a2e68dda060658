#pragma once
// The player's letter keys: inventory and item actions of the avatar and the item search. The
// last stop of a game key code (the character for printable keys, 0x100 + scan code for other
// keys, 0x400 + scan code with Ctrl) after every other key handler of the Game declined it.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// Game key codes the player keys and the item search know.
namespace game_key {
inline constexpr std::uint32_t enter = 13;
inline constexpr std::uint32_t escape = 27;
inline constexpr std::uint32_t space = 32;
inline constexpr std::uint32_t ctrl_d = 0x400 + 0x20;  // the drop
inline constexpr std::uint32_t up = 0x100 + 0x48;
inline constexpr std::uint32_t left = 0x100 + 0x4B;
inline constexpr std::uint32_t right = 0x100 + 0x4D;
inline constexpr std::uint32_t down = 0x100 + 0x50;
inline constexpr std::uint32_t insert = 0x100 + 0x52;
}  // namespace game_key

// While the item search runs every key goes to it (a take-all search swallows them while the
// player can act) and counts as handled. Otherwise B, E, G, I, M, O, Q, R, S, U, W (either case)
// and Ctrl+D are handled, whether their condition held or not; every other code gives false.
bool player_key(Kernel& kernel, World& world, const AnimDat& anim, std::uint32_t code);

}  // namespace halvrost
