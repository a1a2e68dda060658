#include "world/item_table.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace halvrost {

namespace {

constexpr std::size_t id_count = std::size_t{item_id::last} + 1;

// The index of the last table to go, cleared, for the next table made: a load makes one World and
// drops another, and a fresh half megabyte each time costs a map, a fault per page touched and an
// unmap (under AddressSanitizer on every load, as its quarantine never hands a freed block straight
// back). Never freed: the one block stays reachable from here.
std::atomic<Item**> spare_index{nullptr};

Item** zeroed_index() {
    if (Item** spare = spare_index.exchange(nullptr)) return spare;
    auto* index = static_cast<Item**>(std::calloc(id_count, sizeof(Item*)));
    if (!index) throw std::bad_alloc();
    return index;
}

// Only the ids in use: the untouched pages of the index stay untouched.
template <typename Nodes>
void unindex(Item** index, const Nodes& nodes) {
    for (const auto& entry : nodes) index[entry.first] = nullptr;
}

}  // namespace

void ItemTable::FreeIndex::operator()(Item** index) const { std::free(index); }

ItemTable::ItemTable() : storage_(std::make_unique<Storage>()), index_(zeroed_index()) {}

ItemTable::ItemTable(const ItemTable& other)
    : storage_(std::make_unique<Storage>(other.storage_->nodes)), index_(zeroed_index()) {
    index_all();
}

ItemTable& ItemTable::operator=(const ItemTable& other) {
    if (this != &other) {
        clear();
        storage_->nodes = other.storage_->nodes;
        index_all();
    }
    return *this;
}

ItemTable::ItemTable(ItemTable&& other) : ItemTable() { swap(other); }

ItemTable& ItemTable::operator=(ItemTable&& other) noexcept {
    swap(other);
    return *this;
}

void ItemTable::swap(ItemTable& other) noexcept {
    storage_.swap(other.storage_);
    index_.swap(other.index_);
}

ItemTable::~ItemTable() {
    unindex(index_.get(), storage_->nodes);
    Item** none = nullptr;
    if (spare_index.compare_exchange_strong(none, index_.get())) index_.release();
}

void ItemTable::index_all() {
    for (auto& [id, item] : storage_->nodes) index_[id] = &item;
}

std::pair<ItemTable::iterator, bool> ItemTable::insert_or_assign(std::uint16_t id, Item item) {
    auto result = storage_->nodes.insert_or_assign(id, std::move(item));
    index_[id] = &result.first->second;
    return result;
}

ItemTable::iterator ItemTable::erase(const_iterator position) {
    index_[position->first] = nullptr;
    return storage_->nodes.erase(position);
}

std::size_t ItemTable::erase(std::uint16_t id) {
    index_[id] = nullptr;
    return storage_->nodes.erase(id);
}

void ItemTable::clear() {
    unindex(index_.get(), storage_->nodes);
    storage_->nodes.clear();
}

// A new pool too: the old one, with all its nodes, goes back in one piece.
void ItemTable::reset() {
    clear();
    storage_ = std::make_unique<Storage>();
}

}  // namespace halvrost
