#pragma once
// The sample script class that opens the game's screens: the computer terminal, the keypad and
// the shop, through intrinsics 254, 197 and 301.

#include <cstdint>
#include <span>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost::sample {

namespace screen_script {
inline constexpr std::uint16_t class_number = 0x7F0;  // "TERMINAL"; no shape has this number
inline constexpr std::uint32_t read_terminal = 1;    // function: terminal_text on the terminal
inline constexpr std::uint32_t ask_code = 2;         // function: the keypad, expecting keypad_code
inline constexpr std::uint32_t open_shop = 3;        // function: the shop on list shop_list
inline constexpr std::uint16_t keypad_code = 1234;
inline constexpr std::uint16_t shop_list = 3;
// A terminal text with a line end, a pause, byte 1, a newline and a word of 25 letters.
inline constexpr std::string_view terminal_text =
    "WELCOME TO THE TERMINAL^*ACCESS\x01 GRANTED\nSUPERCALIFRAGILISTICEXPIA END";
}  // namespace screen_script

Bytes screen_script_class(std::span<const std::uint16_t> remap = {});

}  // namespace halvrost::sample
