#include "world/cell_grid.h"

#include <algorithm>

namespace halvrost {

CellGrid::CellGrid(const CellGrid& other)
    : lists_(other.lists_ ? std::make_unique<Lists>(*other.lists_) : nullptr),
      item_cell_(other.item_cell_),
      cell_count_corrections_(other.cell_count_corrections_) {}

// Keeps this grid's lists and their room: copying a new World over a used one, to start afresh,
// then allocates nothing.
CellGrid& CellGrid::operator=(const CellGrid& other) {
    if (this == &other) return *this;
    if (!other.lists_)
        clear();
    else if (lists_)
        *lists_ = *other.lists_;
    else
        lists_ = std::make_unique<Lists>(*other.lists_);
    item_cell_ = other.item_cell_;
    cell_count_corrections_ = other.cell_count_corrections_;
    return *this;
}

CellGrid::~CellGrid() = default;

void CellGrid::link_front(std::uint16_t id, std::int32_t cell, const CellSpot& spot) { link(id, cell, spot, true); }

void CellGrid::link_back(std::uint16_t id, std::int32_t cell, const CellSpot& spot) { link(id, cell, spot, false); }

void CellGrid::link(std::uint16_t id, std::int32_t cell, const CellSpot& spot, bool at_front) {
    unlink(id);
    if (!lists_) lists_ = std::make_unique<Lists>();
    auto& ids = lists_->ids[static_cast<std::size_t>(cell)];
    auto& spots = lists_->spots[static_cast<std::size_t>(cell)];
    ids.insert(at_front ? ids.begin() : ids.end(), id);
    spots.insert(at_front ? spots.begin() : spots.end(), spot);
    if (item_cell_.size() <= id) item_cell_.resize(std::size_t{id} + 1, -1);
    item_cell_[id] = cell;
}

void CellGrid::link_all_back(std::int32_t cell, std::span<const std::uint16_t> ids, std::span<const CellSpot> spots) {
    if (ids.empty()) return;
    if (!lists_) lists_ = std::make_unique<Lists>();
    auto& cell_ids = lists_->ids[static_cast<std::size_t>(cell)];
    auto& cell_spots = lists_->spots[static_cast<std::size_t>(cell)];
    cell_ids.insert(cell_ids.end(), ids.begin(), ids.end());
    cell_spots.insert(cell_spots.end(), spots.begin(), spots.end());
    const std::uint16_t highest = *std::max_element(ids.begin(), ids.end());
    if (item_cell_.size() <= highest) item_cell_.resize(std::size_t{highest} + 1, -1);
    for (const std::uint16_t id : ids) item_cell_[id] = cell;
}

void CellGrid::unlink(std::uint16_t id) {
    if (!linked(id)) return;
    const auto cell = static_cast<std::size_t>(item_cell_[id]);
    auto& ids = lists_->ids[cell];
    // The id is in its cell once.
    if (const auto at = std::find(ids.begin(), ids.end(), id); at != ids.end()) {
        lists_->spots[cell].erase(lists_->spots[cell].begin() + (at - ids.begin()));
        ids.erase(at);
    }
    item_cell_[id] = -1;
}

void CellGrid::clear() {
    // Only the cells of linked ids hold anything: the rest are empty already.
    for (const std::int32_t cell : item_cell_) {
        if (cell < 0) continue;
        lists_->ids[static_cast<std::size_t>(cell)].clear();
        lists_->spots[static_cast<std::size_t>(cell)].clear();
    }
    item_cell_.clear();
}

}  // namespace halvrost
