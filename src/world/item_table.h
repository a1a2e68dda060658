#pragma once
// The table of items by id: a hash table that owns the items, whose nodes keep their address while
// they stay in the table, and beside it a direct index of all 65,536 ids, so that a lookup by id
// (the inner step of every cell walk) is one array read. Walks over the table keep the hash
// table's order. The nodes come from a pool of the table's own: a load of thousands of items costs
// a few large allocations instead of one per item.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "world/item.h"
#include "world/small_block_pool.h"

namespace halvrost {

// No id is left for a new item: "item table full". Caught only where docs/errors.md says: a glob
// expansion stops at it and the camera move goes on; a map's population turns it into
// MapReadError; a shop purchase refunds the item; the editor's view world and glob preview show
// the items that fit.
class ItemTableFull : public std::runtime_error {
public:
    ItemTableFull() : std::runtime_error("item table full") {}
};

// 64-bit FNV-1a over the id's low byte, then its high byte.
struct ItemIdHash {
    std::size_t operator()(std::uint16_t id) const {
        std::uint64_t hash = 14695981039346656037ull;
        hash = (hash ^ (id & 0xFFu)) * 1099511628211ull;
        hash = (hash ^ (id >> 8)) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};

class ItemTable {
    using Nodes = std::pmr::unordered_map<std::uint16_t, Item, ItemIdHash>;

public:
    using iterator = Nodes::iterator;
    using const_iterator = Nodes::const_iterator;

    ItemTable();
    // A copy indexes its own items. A move swaps: the nodes, their pool and so the index's
    // pointers stay.
    ItemTable(const ItemTable& other);
    ItemTable& operator=(const ItemTable& other);
    ItemTable(ItemTable&& other);
    ItemTable& operator=(ItemTable&& other) noexcept;
    void swap(ItemTable& other) noexcept;
    ~ItemTable();

    // The item of the id; null when there is none.
    Item* lookup(std::uint16_t id) { return index_[id]; }
    const Item* lookup(std::uint16_t id) const { return index_[id]; }
    bool contains(std::uint16_t id) const { return index_[id] != nullptr; }
    // Throws std::out_of_range when the id has no item.
    Item& at(std::uint16_t id) { return storage_->nodes.at(id); }
    const Item& at(std::uint16_t id) const { return storage_->nodes.at(id); }

    iterator find(std::uint16_t id) { return storage_->nodes.find(id); }
    const_iterator find(std::uint16_t id) const { return storage_->nodes.find(id); }
    iterator begin() { return storage_->nodes.begin(); }
    iterator end() { return storage_->nodes.end(); }
    const_iterator begin() const { return storage_->nodes.begin(); }
    const_iterator end() const { return storage_->nodes.end(); }
    std::size_t size() const { return storage_->nodes.size(); }
    bool empty() const { return storage_->nodes.empty(); }

    // As std::unordered_map's members of the same names.
    std::pair<iterator, bool> insert_or_assign(std::uint16_t id, Item item);
    // The item is made in its place from `item`, an Item or anything that converts to one, so that
    // a load of thousands copies none; inline for the same reason.
    template <typename From>
    std::pair<iterator, bool> emplace(std::uint16_t id, From&& item) {
        auto result = storage_->nodes.try_emplace(id, std::forward<From>(item));
        index_[id] = &result.first->second;
        return result;
    }
    iterator erase(const_iterator position);
    std::size_t erase(std::uint16_t id);
    void clear();
    // Empty as a new table, whose walks follow from the inserts that come after alone (a cleared
    // one keeps its buckets, and with them an order of its own); the index is kept.
    void reset();
    // Room for `count` items without growing: the walks then follow from the count and the inserts.
    void reserve(std::size_t count) { storage_->nodes.reserve(count); }

private:
    void index_all();

    struct FreeIndex {
        void operator()(Item** index) const;
    };

    // The pool outlives the nodes it holds; both live on the heap so that a swap keeps them paired.
    struct Storage {
        Storage() : nodes(&pool) {}
        explicit Storage(const Nodes& other) : nodes(other, &pool) {}
        SmallBlockPool pool;
        Nodes nodes;
    };

    std::unique_ptr<Storage> storage_;
    // calloc'd: a fresh World then costs no pass over the half megabyte.
    std::unique_ptr<Item*[], FreeIndex> index_;
};

}  // namespace halvrost
