#pragma once
// Installing the game data from a disc image into the data folder on the first start.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

#include "gamedata/iso_image.h"

namespace halvrost {

// Passes the line "  N%" to `line` each time the percentage written reaches a new ten (a total of
// 0 counts as 100 %).
IsoImage::Progress percent_progress(std::function<void(std::string_view line)> line);
// percent_progress printing each line, with its line end, to `out`.
IsoImage::Progress percent_printer(std::FILE* out);

// Extracts the image into the folder, leaving out the top-level CATALOG folder, with the
// progress as diagnostics (gamedata/diagnostics.h). Returns the number of files the image lists.
std::uint64_t install_from_iso(const std::filesystem::path& image, const std::filesystem::path& folder);

// True for a file name whose extension is .iso, .gog, .bin or .cue in any case. A name whose only
// "." is its first character has no extension.
bool is_disc_image_path(const std::filesystem::path& path);

// The first regular file (links followed) in the folder's listing order that
// is_disc_image_path accepts; empty when there is none or the folder cannot be listed.
std::filesystem::path find_disc_image(const std::filesystem::path& folder);

// Makes a missing data folder with its PUT_GAME_DATA_HERE.txt, then, when it has no STATIC
// yet, installs the given image, or else the first image found in the folder.
void prepare_data_folder(const std::filesystem::path& data_folder, const std::filesystem::path& image);

}  // namespace halvrost
