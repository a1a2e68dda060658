#pragma once
// The letters of the sample fonts: two small bitmap alphabets, 3 x 5 and 5 x 7, as rows of '#'
// (ink) and '.' (blank). They cover printable ASCII; the accented letters of code page 850 are
// their base letter with the accent above when the letter leaves room for it, and the other
// characters of code page 850 above 127 are a checkered block.

#include <string>
#include <vector>

namespace halvrost::sample {

// The rows of character `code` (code page 850) in the larger alphabet that fits width x height:
// 5 x 7 when both fit, else 3 x 5. The result is never larger than the alphabet's own size; a
// space gives blank rows, and codes below 32 give no rows.
std::vector<std::string> glyph_ink(int code, int width, int height);

}  // namespace halvrost::sample
