#pragma once
// Walking the items linked into the cells that cover a rectangle of the world. What the grid keeps
// beside each cell's ids (CellSpot) lets the walk pass over items outside the rectangle, and items
// a caller's cheap test refuses, without looking them up.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "world/world.h"

namespace halvrost {

inline constexpr std::size_t cell_walk_block = 64;
// Hits are found through the bytes of a word in memory order.
static_assert(std::endian::native == std::endian::little);

struct AnySpot {
    bool operator()(const CellSpot&) const { return true; }
};

// Calls visit(const Item&) for every item linked into a cell covering x0..x1, y0..y1 (inclusive,
// world units; parts outside the grid are left out) whose position lies in that rectangle and
// whose CellSpot `keep` accepts: cells in rows of increasing y, each row in increasing x, each
// cell's items newest first. Stops when visit returns false. A visit that also takes a CellSpot
// gets the item's spot with it.
template <typename Visit, typename Keep = AnySpot>
void for_items_in_rect(const World& world, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                       Visit visit, Keep keep = {}) {
    // Linked positions lie in 0 ... max_world_xy, so the rectangle is clamped to that first and
    // each test is one unsigned comparison per axis.
    const auto left = static_cast<std::int32_t>(std::clamp<std::int64_t>(x0, 0, max_world_xy + 1));
    const auto top = static_cast<std::int32_t>(std::clamp<std::int64_t>(y0, 0, max_world_xy + 1));
    const auto right = static_cast<std::int32_t>(std::clamp<std::int64_t>(x1, -1, max_world_xy));
    const auto bottom = static_cast<std::int32_t>(std::clamp<std::int64_t>(y1, -1, max_world_xy));
    if (right < left || bottom < top) return;
    const auto width = static_cast<std::uint32_t>(right - left), height = static_cast<std::uint32_t>(bottom - top);
    for (std::int32_t cy = top >> cell_shift; cy <= bottom >> cell_shift; ++cy) {
        for (std::int32_t cx = left >> cell_shift; cx <= right >> cell_shift; ++cx) {
            const auto ids = world.cell_items(cx, cy);
            const CellSpot* spots = world.cell_spots(cx, cy).data();
            // The tests run without branches over a block (the compiler vectorises them); then only
            // the hits are visited, found a word of eight at a time.
            for (std::size_t base = 0; base < ids.size(); base += cell_walk_block) {
                const std::size_t count = std::min(cell_walk_block, ids.size() - base);
                std::array<std::uint8_t, cell_walk_block> hits{};
                for (std::size_t j = 0; j < count; ++j) {
                    const CellSpot& spot = spots[base + j];
                    hits[j] = (static_cast<std::uint32_t>(spot.x - left) <= width) &
                              (static_cast<std::uint32_t>(spot.y - top) <= height) & keep(spot);
                }
                for (std::size_t j = 0; j < count; j += 8) {
                    std::uint64_t word = 0;
                    std::memcpy(&word, hits.data() + j, sizeof word);
                    for (; word != 0; word &= word - 1) {
                        const std::size_t k = base + j + static_cast<std::size_t>(std::countr_zero(word)) / 8;
                        // The item itself decides, should a position have changed without a relink.
                        const Item* item = world.find_item(ids[k]);
                        if (!item || item->x < x0 || item->x > x1 || item->y < y0 || item->y > y1) continue;
                        if constexpr (std::is_invocable_v<Visit, const Item&, const CellSpot&>) {
                            if (!visit(*item, spots[k])) return;
                        } else if (!visit(*item)) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace halvrost
