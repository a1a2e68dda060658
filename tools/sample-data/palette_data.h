#pragma once
// Palette files, XFORMPAL.DAT and TRIG.DAT of the synthetic data set.

#include <cstdint>

#include "gamedata/bytes.h"

namespace halvrost::sample {

// 768 bytes of 6-bit components. Variant 0 (GAMEPAL.PAL): four ramps of 64 steps, grey, red,
// green and blue, so colour i is ramp i / 64 at level i % 64. Variants 1 and 2 (MISC.PAL,
// DIFF.PAL) are the same ramps in other orders, except for the colours that the menus draw with
// (highlighted, normal, disabled, frames, warnings, and the glyphs they show in the fonts' own
// colours), which are bright and distinct.
Bytes palette_file(int variant);

// The palette's darkest or brightest colour but colour 0, whichever stands out more from colour
// `fill` in the palette of that variant: the ink for words written on a fill of that colour.
int readable_ink(int fill, int variant);

// The per-colour blend table numbers: colours 249 to 255 stand for tables 1 to 7, the rest are
// opaque (255).
std::uint8_t sample_blend_table_number(int colour);

// A Flex archive whose entry 0 holds 2304 bytes: an unused block of 256, the table numbers, then
// blend tables 1 to 7. Table t maps a colour d to the palette colour nearest the average of d and
// the colour 248 + t (in the 6-bit palette given).
Bytes xformpal_file(const Bytes& palette);

// 256 sines then 256 cosines of i * 2 pi / 256, times 65536, rounded half away from zero.
Bytes trig_file();

}  // namespace halvrost::sample
