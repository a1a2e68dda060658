#pragma once
// A whole Flex archive as a list of entry byte lists: element i is entry i, empty for an empty or
// absent entry. The mod data keep FIXED.DAT and GLOB.FLX this way.

#include <filesystem>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::editor::gen {

using FlexEntries = std::vector<Bytes>;

// One element per slot of the archive's entry table. Fails as FlexArchive::open fails
// ("cannot open " + path, or the archive's layout errors).
FlexEntries read_flex_entries(const std::filesystem::path& path);

// Writes one table slot per element, empty elements as empty entries (offset 0, size 0), through a
// temporary file renamed over the path; fails as FlexWriter::write fails, leaving the old file.
void write_flex_entries(const FlexEntries& entries, const std::filesystem::path& path);

}  // namespace halvrost::editor::gen
