#pragma once
// The credits of the synthetic data set: STATIC/CRED.DAT (an 8-bit BMP), STATIC/CRED.PAL and the
// credits script STATIC/CREDITS.DAT.

#include <cstdint>

#include "gamedata/bytes.h"

namespace halvrost::sample {

// The credits picture's size and the palette variant of CRED.PAL (palette_data.h).
inline constexpr std::int32_t credits_width = 640;
inline constexpr std::int32_t credits_height = 480;
inline constexpr int credits_palette = 1;

// An uncompressed 8-bit BMP of width x height: a 54-byte header, 256 palette entries (blue,
// green, red, 0; a grey ramp), the pixels at offset 1078, rows bottom-up padded to 4 bytes. Pixel
// (x, y) holds (x + y) % 256.
Bytes bmp8_file(std::int32_t width, std::int32_t height);

// The credits script: a fade-in, a position, two lines in fonts 16 and 17, a page end, the end.
Bytes credits_script();

}  // namespace halvrost::sample
