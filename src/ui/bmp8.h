#pragma once
// Readers of 8-bit BMP pictures (the help pages and the credits picture): the pixels, turned the
// right way up, and the palette in the BMP's colour table.

#include <cstdint>
#include <stdexcept>

#include "gamedata/bytes.h"
#include "gamedata/palette.h"

namespace halvrost {

// A picture that is not an 8-bit BMP of a size the game can show.
class NotBmp8 : public std::runtime_error {
public:
    NotBmp8() : std::runtime_error("not an 8-bit BMP") {}
};

// Palette indices, rows from the top.
struct Bmp8Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    Bytes pixels;  // width * height
};

// Width and height must be 1 to 4096 and the bit count 8, else NotBmp8
// ("not an 8-bit BMP") (top-down pictures, with a negative height, are refused); bytes missing before
// the header fields, the pixel data or the end of its last row give ReadPastEnd. Rows are stored
// bottom-up, each padded to a multiple of 4 bytes.
Bmp8Picture read_bmp8(ByteSpan bytes);

// The 256 colour-table entries at 54 + 4n (blue, green, red, reserved) as red, green, blue, each
// cut to the game's 6 bits and widened back as its palette files are. ReadPastEnd for fewer than
// 54 + 1024 bytes.
Palette read_bmp_palette(ByteSpan bytes);

}  // namespace halvrost
