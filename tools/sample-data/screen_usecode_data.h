#pragma once
// The sample items that open the game's screens, a computer terminal, a keypad and a shop counter:
// their shapes, and the script class of each shape, whose use event opens its screen through
// intrinsic 254, 197 or 301; a right code on the keypad then shows its acceptance on the terminal.
// A new game finds the three beside its arrival spot (new_game_data.h).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost::sample {

namespace screen_script {
// The item shapes, whose class numbers they are too.
inline constexpr std::uint16_t terminal_shape = 1470;
inline constexpr std::uint16_t keypad_shape = 1471;
inline constexpr std::uint16_t shop_shape = 1472;
// By screen: 1 the terminal, 2 the keypad, 3 the shop.
inline constexpr std::array<std::uint16_t, 3> item_shapes{terminal_shape, keypad_shape, shop_shape};
inline constexpr std::uint32_t use_event = 1;  // the function each class has
inline constexpr std::uint16_t keypad_code = 1234;
inline constexpr std::uint16_t shop_list = 3;
// A terminal text with a line end, a pause, byte 1, a newline and a word of 25 letters.
inline constexpr std::string_view terminal_text =
    "WELCOME TO THE TERMINAL^*ACCESS\x01 GRANTED\nSUPERCALIFRAGILISTICEXPIA END";
// What the terminal shows once the keypad took its code.
inline constexpr std::string_view code_accepted_text = "KEYPAD^*CODE ACCEPTED^*LOCK OPEN";
}  // namespace screen_script

struct ScreenItemClass {
    std::uint16_t number = 0;  // the item's shape
    std::string_view name;
    Bytes bytes;
};
// The three item classes, "TERMINAL", "KEYPAD" and "SHOP".
std::array<ScreenItemClass, 3> screen_item_classes(std::span<const std::uint16_t> remap = {});

}  // namespace halvrost::sample
