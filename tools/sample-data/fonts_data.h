#pragma once
// FONTS.FLX of the synthetic data set: 32 fonts of 256 glyphs each.

#include <cstdint>

#include "gamedata/bytes.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::sample {

// Glyph sizes of font f: 3 + f % 4 wide, 5 + f % 3 high. Codes below 32 have width 0; code 32
// is blank. Every other glyph has a full top bar and below it the bits of its code, low bit
// first, row by row, in colour 1 + f. The hot spot is (0, height): frame 0's y offset, which is
// the font's line height, equals the glyph height. Glyph 'j' alone has its hot spot 2 columns in
// (x offset 2), so it reaches 2 pixels left of the pen.
int sample_glyph_width(int font, int code);
int sample_glyph_height(int font);
int sample_glyph_x_offset(int code);
Picture glyph_picture(int font, int code);

// One font's shape (no prefix; even fonts compressed, odd fonts not) and the whole archive.
Bytes font_shape(int font);
Bytes fonts_file();

}  // namespace halvrost::sample
