#pragma once
// Conversions between UTF-8 and code page 850, the 8-bit character set of the game's bitmap fonts.

#include <string>
#include <string_view>

namespace halvrost {

// Characters that code page 850 cannot show, and bytes that are not valid UTF-8, become "?".
// An invalid or cut-off sequence gives one "?" and moves on by one byte only, so the ASCII that
// follows a stray byte still comes through.
std::string utf8_to_cp850(std::string_view text);

// Always valid UTF-8: every byte of code page 850 has a character.
std::string cp850_to_utf8(std::string_view text);

}  // namespace halvrost
