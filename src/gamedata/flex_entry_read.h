#pragma once
// One entry's first bytes read from a Flex archive file without reading the rest of the file: its
// header, its entry table and those bytes. For lists that show a little of many archives.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost {

// The first `max_bytes` bytes (fewer when the entry is shorter) of entry n of the archive in the
// file; nullopt when that entry is absent. Checks the whole layout and fails with the same texts
// as FlexArchive(read_whole_file(path), name) on the same file, and with FileError("cannot open "
// + path) when it cannot be read.
std::optional<Bytes> read_flex_entry_head(const std::filesystem::path& path, std::uint64_t n, std::size_t max_bytes,
                                          std::string_view name);

}  // namespace halvrost
