#pragma once
// GAME.GOG as the GOG release ships it: the whole data folder in one image with 2048-byte sectors,
// beside the data folder rather than inside it.

#include <filesystem>

#include "sample-data/iso_image_data.h"

namespace halvrost::sample {

// What the image holds beyond the data folder: a top-level CATALOG folder, which installation
// leaves out, and a CATALOG folder below STATIC, which it keeps.
FileList game_gog_extra_files();

// Writes folder / "GAME.GOG": the files of write_sample_data plus game_gog_extra_files(). Returns
// the image's path.
std::filesystem::path write_game_gog(const std::filesystem::path& folder);

}  // namespace halvrost::sample
