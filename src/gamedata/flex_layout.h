#pragma once
// The checks of a Flex archive's layout, shared by the archive and by readers that read only its
// header and entry table. `label` names the archive in the texts ("<label>: too small for a Flex
// archive", "<label>: index exceeds file size", "<label>: entry N out of bounds").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"
#include "gamedata/flex_archive.h"

namespace halvrost::flex_layout {

inline constexpr std::uint64_t header_size = 128;
inline constexpr std::uint64_t entry_record_size = 8;

// The archive's name in the texts: `name`, or "Flex archive" when it is empty.
std::string label(std::string_view name);

// The entry count from the header (the first bytes of `head`), once the file of `file_size` bytes
// is checked to hold the header and the whole entry table.
std::uint64_t entry_count(ByteSpan head, std::uint64_t file_size, const std::string& label);

// The `count` entries from the table that follows the header in `head`, each checked to lie within
// the file of `file_size` bytes.
std::vector<FlexArchive::Entry> entries(ByteSpan head, std::uint64_t count, std::uint64_t file_size,
                                        const std::string& label);

}  // namespace halvrost::flex_layout
