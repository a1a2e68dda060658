/*
 * Reads one entry's leading bytes from a Flex archive file with three bounded reads, running the
 * same flex_layout checks as FlexArchive.
 */
#include "gamedata/flex_entry_read.h"

#include <algorithm>
#include <string>

#include "gamedata/file_io.h"
#include "gamedata/flex_layout.h"

namespace halvrost {

namespace fs = std::filesystem;

std::optional<Bytes> read_flex_entry_head(const fs::path& path, std::uint64_t n, std::size_t max_bytes,
                                          std::string_view name) {
    const std::string label = flex_layout::label(name);
    RegularFile file(path);
    // At most the header is read first, so a file shorter than 128 bytes is not read past its end.
    // entry_count rejects such a file before the table's length is used for the second read.
    const Bytes header = file.read(0, std::min(file.size(), flex_layout::header_size));
    const std::uint64_t count = flex_layout::entry_count(header, file.size(), label);
    const Bytes head = file.read(0, flex_layout::header_size + flex_layout::entry_record_size * count);
    const std::vector<FlexArchive::Entry> entries = flex_layout::entries(head, count, file.size(), label);
    if (n >= entries.size() || entries[n].offset == 0) return std::nullopt;
    return file.read(entries[n].offset, std::min<std::uint64_t>(entries[n].size, max_bytes));
}

}  // namespace halvrost
