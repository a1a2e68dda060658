#pragma once
// Words written into the pictures of the sample screen shapes and help pages, so that buttons,
// rows, questions and pages read as what they do.

#include <string_view>

#include "sample-data/shape_encoder.h"

namespace halvrost::sample {

// Writes the text in the 5 x 7 alphabet, centred in the picture, in one colour: each pixel as a
// 2 x 2 block in a picture at least 24 pixels high where the text fits that way inside the
// picture's 1-pixel border, else 1 x 1. A text too wide even then is cut at the picture's edge.
void write_label(Picture& picture, std::string_view text, int colour);

// The width in pixels of the text in the 5 x 7 alphabet, each pixel a scale x scale block.
int text_width(std::string_view text, int scale);
// Writes the text in the 5 x 7 alphabet with its top-left corner at (x, top), each pixel a
// scale x scale block; what falls outside the picture is lost.
void write_text(Picture& picture, std::string_view text, int colour, int x, int top, int scale);
// The same, centred across the picture.
void write_centred_text(Picture& picture, std::string_view text, int colour, int top, int scale);

}  // namespace halvrost::sample
