#pragma once
// The table of items by id. Nodes keep their address while they stay in the table.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "world/item.h"

namespace halvrost {

// 64-bit FNV-1a over the id's low byte, then its high byte.
struct ItemIdHash {
    std::size_t operator()(std::uint16_t id) const {
        std::uint64_t hash = 14695981039346656037ull;
        hash = (hash ^ (id & 0xFFu)) * 1099511628211ull;
        hash = (hash ^ (id >> 8)) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};

using ItemTable = std::unordered_map<std::uint16_t, Item, ItemIdHash>;

// The ids of the table in ascending order, for walks whose order must not depend on the hashing.
inline std::vector<std::uint16_t> sorted_ids(const ItemTable& table) {
    std::vector<std::uint16_t> ids;
    ids.reserve(table.size());
    for (const auto& entry : table) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace halvrost
