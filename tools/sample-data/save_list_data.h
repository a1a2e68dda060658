#pragma once
// A save folder for the saved-game list: Flex archives whose entry 9 holds the description the
// player typed, 32 bytes padded with NUL bytes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

// Sets entry 9 of a saved game's entries (growing them as needed) to the description, padded or
// cut to 32 bytes.
void describe_savegame(std::vector<std::optional<Bytes>>& entries, std::string_view description);

// An archive of `entry_count` entries whose entry 9 (when there is one) is the description padded
// or cut to 32 bytes; entry 0 holds a few bytes so the archive is not all empty.
Bytes described_savegame(std::string_view description, std::size_t entry_count);

// Writes `out`/SAVEGAME.n: 3 "Base" (the slot of the list's tests), 1 "First slot", 2 with only 9
// entries, 4 cut inside its entry table, 5 a 40-character description, 8 cut inside entry 9,
// 12 "Autosave".
void write_save_list(const std::filesystem::path& out);

}  // namespace halvrost::sample
