#include "render/sort_keys.h"

#include <array>
#include <cstddef>
#include <utility>

namespace halvrost {

namespace {

constexpr int key_bytes = 16;
constexpr int digit_values = 256;

std::uint8_t digit(const SortKey& key, int byte) {
    const std::uint64_t word = byte < 8 ? key.low : key.high;
    return static_cast<std::uint8_t>(word >> (8 * (byte % 8)));
}

}  // namespace

std::vector<std::uint32_t> sort_indices(std::vector<SortKey> keys) {
    // Counts of every byte position in one pass; a position where all keys agree needs no pass.
    std::vector<std::array<std::uint32_t, digit_values>> counts(key_bytes);
    for (auto& count : counts) count.fill(0);
    for (const SortKey& key : keys)
        for (int byte = 0; byte < key_bytes; ++byte) ++counts[static_cast<std::size_t>(byte)][digit(key, byte)];

    std::vector<SortKey> spare(keys.size());
    for (int byte = 0; byte < key_bytes; ++byte) {
        auto& count = counts[static_cast<std::size_t>(byte)];
        if (keys.empty() || count[digit(keys.front(), byte)] == keys.size()) continue;
        std::uint32_t start = 0;
        for (std::uint32_t& c : count) start += std::exchange(c, start);
        for (const SortKey& key : keys) spare[count[digit(key, byte)]++] = key;
        keys.swap(spare);
    }
    std::vector<std::uint32_t> order;
    order.reserve(keys.size());
    for (const SortKey& key : keys) order.push_back(key.index);
    return order;
}

}  // namespace halvrost
