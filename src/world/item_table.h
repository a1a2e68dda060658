#pragma once
// The table of items by id. Nodes keep their address while they stay in the table.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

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

}  // namespace halvrost
