#pragma once
// Saved games for tests: the entries of a saved file, rewritten with some entries replaced,
// shortened or left out, as the file a damaged or older save would be.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "gamedata/bytes.h"
#include "gamedata/flex_archive.h"

namespace halvrost::testing {

// Entry number -> new bytes, or none to leave the entry out.
using EntryChanges = std::map<std::uint32_t, std::optional<Bytes>>;

// The saved file at `from` with the changes, written to `to` in the same entry order.
void rewrite_saved_game(const std::filesystem::path& from, const std::filesystem::path& to, const EntryChanges& changes);

// The saved file's archive.
FlexArchive read_saved_game(const std::filesystem::path& path);

}  // namespace halvrost::testing
