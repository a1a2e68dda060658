#pragma once
// Turning UTF-8 news text into what the game's bitmap font can draw: capitals without accents.

#include <string>
#include <string_view>

namespace halvrost {

// Reads UTF-8 byte by byte: ASCII letters become capitals, carriage returns are dropped, tabs
// become blanks, other ASCII is copied. Accented Latin letters lose their accents ("AE", "SS",
// "OE" for the ligatures), typographic quotes, dashes, no-break spaces and "..." become their
// ASCII forms, and every other character becomes "?". A broken sequence gives "?" for its first
// byte only and reading goes on at the next byte; lead bytes 0xF8-0xFF count as 4-byte leads.
std::string to_font_capitals(std::string_view utf8);

}  // namespace halvrost
