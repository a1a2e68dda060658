#pragma once
// STATIC/STUFF.DAT, the shop's price lists: list n is the 322 bytes at 322 n, a u16 count (at most
// 20 entries are used) and then 16-byte entries whose words at 8 and 10 are the item's shape and
// its cost in credits. The file comes from the game data: a list outside the file is empty, and a
// field past the end of a short file reads as 0. Reading never fails.

#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost {

namespace stuff_layout {
inline constexpr std::uint64_t list_size = 322;
inline constexpr std::uint64_t max_entries = 20;
inline constexpr std::uint64_t first_entry = 2;
inline constexpr std::uint64_t entry_size = 16;
inline constexpr std::uint64_t shape_field = 8;
inline constexpr std::uint64_t cost_field = 10;
}  // namespace stuff_layout

struct ShopEntry {
    std::uint16_t shape = 0;  // 0: no item
    std::uint16_t cost = 0;   // credits, unsigned
    bool operator==(const ShopEntry&) const = default;
};

// The entries of list `list` (any number, negative ones included), as many as its count says up to
// 20.
std::vector<ShopEntry> read_stuff_list(ByteSpan file, std::int64_t list);

}  // namespace halvrost
