#pragma once
// Stable sorting of entry indices by 128-bit keys, for the display list's two orders. A byte-wise
// radix sort: a list is sorted once or twice per frame, and its keys mostly share their high bytes,
// whose passes are skipped.

#include <cstdint>
#include <vector>

namespace halvrost {

struct SortKey {
    std::uint64_t high = 0;  // compared first
    std::uint64_t low = 0;
    std::uint32_t index = 0;  // the entry's index; equal keys keep their order of index
};

// The indices of the keys in order of (high, low), equal keys in their given order.
std::vector<std::uint32_t> sort_indices(std::vector<SortKey> keys);

// A signed value moved to an unsigned one of the same order, `lowest` being the least it can be.
inline std::uint64_t ordered_key(std::int64_t value, std::int64_t lowest) {
    return static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(lowest);
}

}  // namespace halvrost
