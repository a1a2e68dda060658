#pragma once
// The cell grid: for each of the 64 x 64 cells the ids of the loose items in it, newest first, and
// beside them, entry for entry, where each item was at linking (walks test these before looking
// an id up); the cell each id is linked into, and the per-cell corrections a saved game's counts
// carry. An id is linked into at most one cell, and then exactly that cell lists it once. The
// lists live on the heap from the first link on, so a grid that never held an item costs nothing
// to make, copy or move; clearing keeps them and their room, so a reload links without allocating.
// The lists of the last grid to go wait, cleared, for the next grid's first link: a load makes one
// World and drops another, and emptying a grid's lists costs less than making and dropping them.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <vector>

#include "world/fast_area.h"
#include "world/small_block_pool.h"

namespace halvrost {

class CellGrid {
public:
    CellGrid() = default;
    CellGrid(const CellGrid& other);
    CellGrid& operator=(const CellGrid& other);
    CellGrid(CellGrid&&) noexcept = default;
    CellGrid& operator=(CellGrid&&) noexcept = default;
    ~CellGrid();

    // Links the id at the front of the cell (newest first); a linked id moves.
    void link_front(std::uint16_t id, std::int32_t cell, const CellSpot& spot);
    // Links the id at the back of the cell, for a saved chain read in order; a linked id moves.
    void link_back(std::uint16_t id, std::int32_t cell, const CellSpot& spot);
    // Links a saved chain, read in order, at the back of the cell in one step: one allocation for
    // each of the cell's lists at most. None of the ids may be linked yet; `spots` go entry for
    // entry with `ids`.
    void link_all_back(std::int32_t cell, std::span<const std::uint16_t> ids, std::span<const CellSpot> spots);
    void unlink(std::uint16_t id);
    // Every cell empty and every id unlinked; the corrections and the lists' room stay.
    void clear();

    // The cell index the id is linked into, -1 when it is not.
    std::int32_t item_cell(std::uint16_t id) const { return id < item_cell_.size() ? item_cell_[id] : -1; }
    bool linked(std::uint16_t id) const { return item_cell(id) >= 0; }
    // The ids of the cell, newest first; empty for an index past the grid.
    std::span<const std::uint16_t> items(std::size_t cell) const {
        if (!lists_ || cell >= cell_count) return {};
        return std::span(lists_->ids[cell]).subspan(lists_->start[cell]);
    }
    // Where the items of the cell were at linking, entry for entry with items(cell).
    std::span<const CellSpot> spots(std::size_t cell) const {
        if (!lists_ || cell >= cell_count) return {};
        return std::span(lists_->spots[cell]).subspan(lists_->start[cell]);
    }

    // What a saved game's count of the cell adds to the items linked into it (saved again as read).
    std::uint16_t count_correction(std::size_t cell) const { return cell_count_corrections_[cell]; }
    void set_count_correction(std::size_t cell, std::uint16_t value) { cell_count_corrections_[cell] = value; }
    void clear_count_corrections() { cell_count_corrections_.fill(0); }

private:
    void link(std::uint16_t id, std::int32_t cell, const CellSpot& spot, bool at_front);
    void make_front_room(std::size_t cell);

    // A cell's entries are its vectors from start[cell] on: the slots before it are room for
    // links at the front, grown by doubling, so thousands of items made in one cell cost no more
    // than thousands read in order.
    // The lists come from a pool of the grid's own, so that linking thousands of items into
    // thousands of cells, and dropping them, costs a few large allocations.
    struct Lists {
        Lists() : ids(cell_count, &pool), spots(cell_count, &pool) {}
        Lists(const Lists& other) : ids(other.ids, &pool), spots(other.spots, &pool), start(other.start) {}
        // Keeps this pool: the lists copied into it keep their room.
        Lists& operator=(const Lists& other);

        SmallBlockPool pool;
        std::pmr::vector<std::pmr::vector<std::uint16_t>> ids;
        std::pmr::vector<std::pmr::vector<CellSpot>> spots;
        std::array<std::uint32_t, cell_count> start{};
    };
    // The lists to link into: this grid's, else those a grid gone left, else new ones.
    Lists& lists() { return lists_ ? *lists_ : first_lists(); }
    Lists& first_lists();
    static std::atomic<Lists*>& spare_lists();

    std::unique_ptr<Lists> lists_;  // null while no item was linked
    std::vector<std::int32_t> item_cell_;  // by id, -1 when unlinked
    std::array<std::uint16_t, cell_count> cell_count_corrections_{};
};

}  // namespace halvrost
