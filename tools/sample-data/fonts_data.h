#pragma once
// FONTS.FLX of the synthetic data set: 32 fonts of 256 glyphs each.

#include <cstdint>

#include "gamedata/bytes.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::sample {

// Glyph sizes of font f: 3 + f % 4 wide, 5 + f % 3 high. Codes below 32 have width 0; code 32
// is blank. Every other glyph is its letter (glyph_alphabet.h), 5 x 7 where the glyph has room
// for it and 3 x 5 otherwise, centred across and standing on the glyph's bottom row, in colour
// sample_glyph_colour(f): 1 + f, but 8 for the movie subtitles' font (4), a colour that movie
// palettes keep bright, and 63 for the message box's font (0), white in the game palette; fonts
// that the engine does not space keep a blank column on the right when wider than 3.
// The hot spot is (0, height): frame 0's y offset, which is the font's line height, equals the
// glyph height; but the movie subtitles' font (4), which is drawn into a 16-row strip from row 2
// without a line-height offset, hangs its glyphs from the pen (hot spot y 0). Glyph 'j' alone has its hot spot 2 columns in (x offset 2), so it reaches 2
// pixels left of the pen, its hook under the letter before.
int sample_glyph_width(int font, int code);
int sample_glyph_height(int font);
int sample_glyph_x_offset(int code);
int sample_glyph_y_offset(int font);
int sample_glyph_colour(int font);
Picture glyph_picture(int font, int code);

// One font's shape (no prefix; even fonts compressed, odd fonts not) and the whole archive.
Bytes font_shape(int font);
Bytes fonts_file();

}  // namespace halvrost::sample
