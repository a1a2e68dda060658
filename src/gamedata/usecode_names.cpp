/*
 * Reads one class name from a slot of the USECODE name table.
 */
#include "gamedata/usecode_names.h"

#include <algorithm>

namespace halvrost {

namespace {

constexpr std::uint64_t name_table_skip = 4;

}  // namespace

std::string usecode_class_name(ByteSpan table, std::uint64_t index) {
    // Slot 2 starts at 4 + 26 = 30 and ends before 43, or at the table's end when that comes
    // first.
    const std::uint64_t begin = name_table_skip + usecode_name_width * index;
    if (begin >= table.size()) return {};
    const std::uint64_t end = std::min<std::uint64_t>(begin + usecode_name_width, table.size());
    std::string name;
    for (std::uint64_t i = begin; i < end && table[i] != 0; ++i) name.push_back(static_cast<char>(table[i]));
    return name;
}

}  // namespace halvrost
