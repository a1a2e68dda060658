#pragma once
// What the generator needs of USECODE/EUSECODE.FLX: per shape, whether its script class has code
// and its class name. Entry 1 holds the name table (13-byte slots from byte 4, NUL-ended unless a
// name fills its slot) and entry i + 2 holds class i; entry 0 is not read. Never fails.

#include <cstddef>
#include <string>
#include <vector>

#include "gen/flex_entries.h"

namespace halvrost::editor::gen {

struct UsecodeCatalogue {
    std::vector<bool> has_code{};            // bit i: entry i + 2 exists and is not empty
    std::vector<std::string> class_names{};  // empty where the table names none
};

// Both lists have one element per shape. Fewer than 2 entries give empty names; a slot cut short
// by the end of the table gives the bytes present.
UsecodeCatalogue read_usecode_catalogue(const FlexEntries& entries, std::size_t shape_count);

}  // namespace halvrost::editor::gen
