#pragma once
// The synthetic data set: small files in the game's own formats, for tests and the demo.
// It is test support and never claims to be game content.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace halvrost::sample {

// Writes the whole data set into the data folder `out` (STATIC/, USECODE/, SOUND/ ...).
void write_sample_data(const std::filesystem::path& out);

// Writes the part of the data set that a game folder takes (see write_game_folder), as
// write_sample_data writes it: enough for a Game to start on, without the other readers' fixtures.
void write_game_files(const std::filesystem::path& out);

// Writes bytes to out / relative, making the folders on the way.
void write_data_file(const std::filesystem::path& out, const std::filesystem::path& relative,
                     const std::vector<std::uint8_t>& bytes);

}  // namespace halvrost::sample
