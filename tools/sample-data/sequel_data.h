#pragma once
// A minimal data set of the sequel, just what the moves import reads: STATIC/ANIM.DAT with shape
// 1's sixth action, STATIC/WPNOVLAY.DAT and STATIC/SHAPES.FLX with two shapes.

#include <filesystem>

#include "sample-data/iso_image_data.h"

namespace halvrost::sample {

FileList sequel_files();
// Writes the files below `out` (STATIC/...).
void write_sequel_data(const std::filesystem::path& out);
// The same files as a 2048-byte-sector disc image.
Bytes sequel_image();

}  // namespace halvrost::sample
