#include "world/item_table.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace halvrost {

namespace {

constexpr std::size_t id_count = std::size_t{item_id::last} + 1;

Item** zeroed_index() {
    auto* index = static_cast<Item**>(std::calloc(id_count, sizeof(Item*)));
    if (!index) throw std::bad_alloc();
    return index;
}

}  // namespace

void ItemTable::FreeIndex::operator()(Item** index) const { std::free(index); }

ItemTable::ItemTable() : index_(zeroed_index()) {}

ItemTable::ItemTable(const ItemTable& other) : items_(other.items_), index_(zeroed_index()) { index_all(); }

ItemTable& ItemTable::operator=(const ItemTable& other) {
    if (this != &other) {
        clear();
        items_ = other.items_;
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
    items_.swap(other.items_);
    index_.swap(other.index_);
}

ItemTable::~ItemTable() = default;

void ItemTable::index_all() {
    for (auto& [id, item] : items_) index_[id] = &item;
}

std::pair<ItemTable::iterator, bool> ItemTable::insert_or_assign(std::uint16_t id, Item item) {
    auto result = items_.insert_or_assign(id, std::move(item));
    index_[id] = &result.first->second;
    return result;
}

std::pair<ItemTable::iterator, bool> ItemTable::emplace(std::uint16_t id, Item item) {
    auto result = items_.emplace(id, std::move(item));
    index_[id] = &result.first->second;
    return result;
}

ItemTable::iterator ItemTable::erase(const_iterator position) {
    index_[position->first] = nullptr;
    return items_.erase(position);
}

std::size_t ItemTable::erase(std::uint16_t id) {
    index_[id] = nullptr;
    return items_.erase(id);
}

void ItemTable::clear() {
    // Only the ids in use: the untouched pages of the index stay untouched.
    for (const auto& entry : items_) index_[entry.first] = nullptr;
    items_.clear();
}

void ItemTable::reset() {
    clear();
    items_ = ItemMap();
}

}  // namespace halvrost
