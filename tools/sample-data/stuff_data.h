#pragma once
// STATIC/STUFF.DAT of the synthetic data set: the shop's price lists, 322 bytes each (a u16 count,
// then 20 entries of 16 bytes whose words 4 and 5 are the shape and the cost).

#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct StuffEntry {
    std::uint16_t shape = 0;  // 0: an empty entry
    std::uint16_t cost = 0;
};

struct StuffList {
    std::uint16_t count = 0;  // may differ from the entries given (more are written as empty)
    std::vector<StuffEntry> entries;
};

namespace stuff_list {
inline constexpr int cheat = 0;         // the list a cheating player gets
inline constexpr int clips = 1;         // holds the clips 832 and 833, which only lists 5 and up offer
inline constexpr int all_empty = 2;     // count 3, every entry empty
inline constexpr int weapons = 3;       // two weapons, ammunition, explosives, items, credits, a keycard
inline constexpr int no_entries = 4;    // count 0
inline constexpr int priced_at_100 = 5; // one medical kit costing 100, past two empty entries
inline constexpr int late = 6;          // its saved number lets list 1 show both clips
inline constexpr int count = 7;
// The truncated copy ends inside list `late`, after its second entry's shape.
inline constexpr std::size_t truncated_size = 322 * late + 2 + 16 + 10;
}  // namespace stuff_list

const std::vector<StuffList>& sample_stuff_lists();
Bytes stuff_file();
Bytes truncated_stuff_file();

}  // namespace halvrost::sample
