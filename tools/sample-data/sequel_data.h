#pragma once
// A minimal data set of the sequel, just what the moves import reads: STATIC/ANIM.DAT with shape
// 1's actions 5, 52, 51, 53 and 27, STATIC/WPNOVLAY.DAT with an entry for each (54 entries) and
// STATIC/SHAPES.FLX with two shapes. Its shape 1 has four frames: frame 0 equals the game's
// frame 0 pixel for pixel, frame 1 is the game's frame 1 with one pixel changed, frames 2 and 3
// are new. Actions 5 52 51 53 27 use frames {0,1} {2} {0} {3} {2,3}, so an import appends three.

#include <filesystem>

#include "sample-data/iso_image_data.h"

namespace halvrost::sample {

// `with_27` off leaves action 27 out, which makes the import fail.
FileList sequel_files(bool with_27 = true);
// Writes the files below `out` (STATIC/...).
void write_sequel_data(const std::filesystem::path& out, bool with_27 = true);
// The same files as a 2048-byte-sector disc image.
Bytes sequel_image();

}  // namespace halvrost::sample
