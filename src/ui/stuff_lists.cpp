#include "ui/stuff_lists.h"

#include <algorithm>

namespace halvrost {

namespace {

// The u16 at `offset`, 0 when it does not lie wholly inside the file.
std::uint16_t u16_or_zero(ByteSpan file, std::uint64_t offset) {
    return offset < file.size() && file.size() - offset >= 2 ? read_u16(file, offset) : 0;
}

}  // namespace

std::vector<ShopEntry> read_stuff_list(ByteSpan file, std::int64_t list) {
    using namespace stuff_layout;
    // A list number from a script can be anything: past the file (or below it) the list is empty.
    if (list < 0 || static_cast<std::uint64_t>(list) >= file.size() / list_size + 1) return {};
    const std::uint64_t start = static_cast<std::uint64_t>(list) * list_size;
    const std::uint64_t count = std::min<std::uint64_t>(u16_or_zero(file, start), max_entries);
    std::vector<ShopEntry> entries;
    entries.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t entry = start + first_entry + i * entry_size;
        entries.push_back({u16_or_zero(file, entry + shape_field), u16_or_zero(file, entry + cost_field)});
    }
    return entries;
}

}  // namespace halvrost
