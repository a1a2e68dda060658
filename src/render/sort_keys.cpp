/*
 * Sorts entry indices by 128-bit keys with a least-significant-first radix sort: one counting pass
 * per byte, from byte 0 of low up to byte 7 of high, skipping every byte in which all keys agree.
 * Each pass places keys in their input order within a digit, so the sort stays stable.
 */
#include "render/sort_keys.h"

#include <array>
#include <utility>

namespace halvrost {

namespace {

constexpr int key_bytes = 16;
constexpr int digit_values = 256;

std::uint8_t digit(const SortKey& key, int byte) {
    // Bytes 0 to 7 come from low and 8 to 15 from high; byte 9, for example, is bits 8 to 15 of
    // high.
    const std::uint64_t word = byte < 8 ? key.low : key.high;
    return static_cast<std::uint8_t>(word >> (8 * (byte % 8)));
}

}  // namespace

std::vector<std::uint32_t> sort_indices(std::vector<SortKey> keys) {
    if (keys.empty()) return {};
    // Only the bytes in which some keys differ need a pass.
    std::uint64_t high_differs = 0, low_differs = 0;
    for (const SortKey& key : keys) {
        // XOR against the first key sets every bit that varies anywhere in the list; a byte with
        // no set bit needs no pass.
        high_differs |= key.high ^ keys.front().high;
        low_differs |= key.low ^ keys.front().low;
    }
    std::vector<SortKey> spare(keys.size());
    std::array<std::uint32_t, digit_values> count{};
    for (int byte = 0; byte < key_bytes; ++byte) {
        const std::uint64_t differs = byte < 8 ? low_differs : high_differs;
        if (((differs >> (8 * (byte % 8))) & 0xFF) == 0) continue;
        count.fill(0);
        for (const SortKey& key : keys) ++count[digit(key, byte)];
        std::uint32_t start = 0;
        // Turns each count into the starting position of its digit: counts {2, 0, 3, ...} become
        // {0, 2, 2, ...}.
        for (std::uint32_t& c : count) start += std::exchange(c, start);
        // Keys are scattered in their current order, so equal digits keep the order the earlier
        // passes gave them.
        for (const SortKey& key : keys) spare[count[digit(key, byte)]++] = key;
        keys.swap(spare);
    }
    std::vector<std::uint32_t> order;
    order.reserve(keys.size());
    for (const SortKey& key : keys) order.push_back(key.index);
    return order;
}

}  // namespace halvrost
