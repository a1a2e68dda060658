#include "world/cell_grid.h"

#include <algorithm>

namespace halvrost {

void CellGrid::link_front(std::uint16_t id, std::int32_t cell, const CellSpot& spot) { link(id, cell, spot, true); }

void CellGrid::link_back(std::uint16_t id, std::int32_t cell, const CellSpot& spot) { link(id, cell, spot, false); }

void CellGrid::link(std::uint16_t id, std::int32_t cell, const CellSpot& spot, bool at_front) {
    unlink(id);
    auto& ids = cells_[static_cast<std::size_t>(cell)];
    auto& spots = spots_[static_cast<std::size_t>(cell)];
    ids.insert(at_front ? ids.begin() : ids.end(), id);
    spots.insert(at_front ? spots.begin() : spots.end(), spot);
    if (item_cell_.size() <= id) item_cell_.resize(std::size_t{id} + 1, -1);
    item_cell_[id] = cell;
}

void CellGrid::unlink(std::uint16_t id) {
    if (!linked(id)) return;
    const auto cell = static_cast<std::size_t>(item_cell_[id]);
    auto& ids = cells_[cell];
    // The id is in its cell once.
    if (const auto at = std::find(ids.begin(), ids.end(), id); at != ids.end()) {
        spots_[cell].erase(spots_[cell].begin() + (at - ids.begin()));
        ids.erase(at);
    }
    item_cell_[id] = -1;
}

void CellGrid::clear() {
    for (auto& cell : cells_) cell.clear();
    for (auto& spots : spots_) spots.clear();
    item_cell_.clear();
}

}  // namespace halvrost
