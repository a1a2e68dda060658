/*
 * Keeps per-cell id and spot lists behind a heap block made at the first link, plus a table from
 * id to cell. Linking unlinks first, so an id sits in one cell. Front links fill slack slots
 * before start[cell], which make_front_room adds, while back links append. Unlinking the front
 * entry only advances start; other entries are erased. A destroyed grid clears its lists and parks
 * them in one static atomic slot, where the next grid's first link takes them.
 */
#include "world/cell_grid.h"

#include <algorithm>

namespace halvrost {

// A source without lists gives a copy without lists; otherwise Lists' copy constructor rebuilds
// them in the new grid's own pool.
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

// Never freed: the one spare set of lists stays reachable from here.
std::atomic<CellGrid::Lists*>& CellGrid::spare_lists() {
    static std::atomic<Lists*> spare{nullptr};
    return spare;
}

CellGrid::~CellGrid() {
    if (!lists_) return;
    clear();
    Lists* none = nullptr;
    // The lists are handed over only if the slot is empty; release() then stops unique_ptr
    // deleting what the slot now owns. If the slot is taken, this grid's lists are freed.
    if (spare_lists().compare_exchange_strong(none, lists_.get())) static_cast<void>(lists_.release());
}

CellGrid::Lists& CellGrid::first_lists() {
    // exchange empties the slot as it takes the spare, so two grids never receive the same lists.
    if (Lists* spare = spare_lists().exchange(nullptr))
        lists_.reset(spare);
    else
        lists_ = std::make_unique<Lists>();
    return *lists_;
}

CellGrid::Lists& CellGrid::Lists::operator=(const Lists& other) {
    ids = other.ids;
    spots = other.spots;
    start = other.start;
    return *this;
}

void CellGrid::link_front(std::uint16_t id, std::int32_t cell, const CellSpot& spot) { link(id, cell, spot, true); }

void CellGrid::link_back(std::uint16_t id, std::int32_t cell, const CellSpot& spot) { link(id, cell, spot, false); }

void CellGrid::link(std::uint16_t id, std::int32_t cell, const CellSpot& spot, bool at_front) {
    unlink(id);
    Lists& all = lists();
    const auto c = static_cast<std::size_t>(cell);
    if (at_front) {
        if (all.start[c] == 0) make_front_room(c);
        // Decrement, then store: with start 4 the id goes into slot 3 and start becomes 3.
        const std::uint32_t at = --all.start[c];
        all.ids[c][at] = id;
        all.spots[c][at] = spot;
    } else {
        all.ids[c].push_back(id);
        all.spots[c].push_back(spot);
    }
    // New ids read -1, so ids never linked count as unlinked.
    if (item_cell_.size() <= id) item_cell_.resize(std::size_t{id} + 1, -1);
    item_cell_[id] = cell;
}

void CellGrid::make_front_room(std::size_t cell) {
    auto& ids = lists_->ids[cell];
    // Doubles the cell's vectors: 6 slots get 6 more in front and start becomes 6; an empty cell
    // gets 4. Existing entries shift but stay after start.
    const std::size_t room = std::max<std::size_t>(ids.size(), 4);
    ids.insert(ids.begin(), room, 0);
    lists_->spots[cell].insert(lists_->spots[cell].begin(), room, CellSpot{});
    lists_->start[cell] = static_cast<std::uint32_t>(room);
}

void CellGrid::link_all_back(std::int32_t cell, std::span<const std::uint16_t> ids, std::span<const CellSpot> spots) {
    if (ids.empty()) return;
    Lists& all = lists();
    auto& cell_ids = all.ids[static_cast<std::size_t>(cell)];
    auto& cell_spots = all.spots[static_cast<std::size_t>(cell)];
    cell_ids.insert(cell_ids.end(), ids.begin(), ids.end());
    cell_spots.insert(cell_spots.end(), spots.begin(), spots.end());
    // One resize to the largest id covers every id in the span.
    const std::uint16_t highest = *std::max_element(ids.begin(), ids.end());
    if (item_cell_.size() <= highest) item_cell_.resize(std::size_t{highest} + 1, -1);
    for (const std::uint16_t id : ids) item_cell_[id] = cell;
}

void CellGrid::unlink(std::uint16_t id) {
    if (!linked(id)) return;
    const auto cell = static_cast<std::size_t>(item_cell_[id]);
    auto& ids = lists_->ids[cell];
    // The id is in its cell once.
    const auto first = ids.begin() + lists_->start[cell];
    // Erasing at the same offset in ids and spots keeps the two lists entry for entry.
    if (const auto at = std::find(first, ids.end(), id); at == first) {
        ++lists_->start[cell];  // the newest moves most: its slot becomes front room
    } else if (at != ids.end()) {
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
        // Vector clear() keeps capacity; resetting start drops the slack slots from view along
        // with the entries.
        lists_->start[static_cast<std::size_t>(cell)] = 0;
    }
    item_cell_.clear();
}

}  // namespace halvrost
