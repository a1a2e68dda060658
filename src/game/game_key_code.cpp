/*
 * Builds the game key code from a key event's press flag, scan code, modifier bits and character,
 * testing the modifiers in the order the header sets out.
 */
#include "game/game_key_code.h"

#include "world/player/key_modifiers.h"

namespace halvrost {

std::uint16_t game_key_code(const GameKeyEvent& event) {
    if (event.down == 0) return 0;
    // Only the low seven bits of the scan code reach the result, so scan codes 0xAD and 0x2D give
    // the same key code.
    const std::uint16_t scan = event.scan & 0x7F;
    const std::uint16_t mods = event.modifiers;
    if ((mods & (key_mod::shift | key_mod::ctrl | key_mod::alt)) == 0)
        return event.character != 0 ? event.character : static_cast<std::uint16_t>(game_key_code_bits::plain | scan);
    std::uint16_t code = 0;
    if (mods & key_mod::alt) code = game_key_code_bits::alt | scan;
    if (mods & key_mod::ctrl) code = game_key_code_bits::ctrl | scan;
    if (mods & key_mod::shift) code = event.character != 0 ? event.character : game_key_code_bits::shift | scan;
    return code;
}

}  // namespace halvrost
