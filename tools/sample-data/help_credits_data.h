#pragma once
// The help pictures (STATIC/HELP1-3.DAT) and the credits (STATIC/CRED.DAT, CRED.PAL, CREDITS.DAT):
// 8-bit BMPs written bottom-up with a 256-entry colour table, a 6-bit palette and credits scripts,
// plus damaged forms of each for the readers' error paths. The help pages carry words; the other
// pictures are patterns that tests can compute.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct BmpLayout {
    std::int32_t width = 640;
    std::int32_t height = 480;  // written as given; a negative height still stores |height| rows
    std::uint16_t bit_count = 8;
    std::uint8_t seed = 0;
};

// Palette index at picture (x, y), y from the top: (x + 3y + seed) mod 256.
std::uint8_t bmp_pixel(const BmpLayout& layout, std::int32_t x, std::int32_t y);
// Colour-table entry n as stored: blue n, green 255 - n, red (7n + seed) mod 256, reserved 0.
struct BmpColour {
    std::uint8_t blue, green, red;
};
BmpColour bmp_colour(const BmpLayout& layout, int n);

// A BITMAPFILEHEADER and BITMAPINFOHEADER (54 bytes), the 1024-byte colour table and the pixel
// data at offset 1078, each row padded to a multiple of 4 bytes.
Bytes bmp8_file(const BmpLayout& layout);

// The credits script: ^ @ "A" NUL * @ "B" NUL & @ "C" NUL * #.
inline constexpr std::string_view example_credits_script{"^@A\0*@B\0&@C\0*#", 14};
// A script ending in a '!' with one byte of its position left.
inline constexpr std::string_view truncated_credits_script{"^@A\0*!\x10", 7};

// Help page n (1 to 3) as a 640 x 480 BMP in the menu palette: black, with the game's keys and what
// they do written in white 5 x 7 letters drawn 2 x 2 (page 3, the hidden page, says how it is found).
Bytes help_page_file(int page);

// STATIC/HELP1-3.DAT (help_page_file), STATIC/CRED.DAT (seed 4), STATIC/CRED.PAL and
// STATIC/CREDITS.DAT (the example script) under `out`; the damaged forms in `out`/help-variants:
// BITCOUNT4.DAT, NEGATIVE.DAT, TRUNCATED.DAT (cut in the last row), SMALL.DAT (320 x 200, which
// reads), and CREDITS-TRUNCATED.DAT.
void write_help_and_credits(const std::filesystem::path& out);

}  // namespace halvrost::sample
