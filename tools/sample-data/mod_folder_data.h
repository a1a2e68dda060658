#pragma once
// A mod folder as the level generator and the editor leave it after storing maps but no glob: its
// own STATIC/FIXED.DAT, no STATIC/GLOB.FLX, so globs still come from the data folder.

#include <filesystem>
#include <optional>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

// The mod's FIXED.DAT entries: 0 absent, 1 a map of two loose items, 2 and 3 absent (offset 0,
// size 0, between filled entries), 4 a crate holding a clip that holds a keycard, then a loose item.
std::vector<std::optional<Bytes>> mod_map_entries();

// Writes the mod folder at `folder` (STATIC/FIXED.DAT only).
void write_sample_mod(const std::filesystem::path& folder);

}  // namespace halvrost::sample
