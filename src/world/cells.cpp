// The cell grid: every loose item is linked into the cell under its position.
#include <algorithm>

#include "world/cell_walk.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t cell_mask = cell_count_per_side - 1;

}  // namespace

void World::link_cell(Item& item) {
    // Only loose items are linked: one with a parent, contained or held, or parked returns here as
    // it is.
    if (item.parent != 0 || item.has(item_flag::contained) || item.has(item_flag::held) || item.parked) return;
    unlink_cell(item);
    // Positions past 32767 would wrap into a wrong cell; they lie outside the grid.
    if (!in_world_xy(item.x, item.y)) return;
    // x's cell times the side plus y's cell, the same order cell_items and cell_spots index by.
    const std::int32_t cell = ((item.x >> cell_shift) & cell_mask) * cell_count_per_side + ((item.y >> cell_shift) & cell_mask);
    auto& ids = cells[static_cast<std::size_t>(cell)];
    // Inserting at the front keeps newest first, and the spot goes in at the same index so both
    // lists stay entry for entry.
    ids.insert(ids.begin(), item.id);
    auto& spots = cell_positions[static_cast<std::size_t>(cell)];
    spots.insert(spots.begin(), CellSpot{item.x, item.y, item.z, item.effect});
    if (item_cell.size() <= item.id) item_cell.resize(std::size_t{item.id} + 1, -1);
    item_cell[item.id] = cell;
}

void World::unlink_cell(const Item& item) {
    if (item.id >= item_cell.size() || item_cell[item.id] < 0) return;
    const auto cell = static_cast<std::size_t>(item_cell[item.id]);
    auto& ids = cells[cell];
    // Linking unlinks first, so the id is there once.
    if (const auto at = std::find(ids.begin(), ids.end(), item.id); at != ids.end()) {
        cell_positions[cell].erase(cell_positions[cell].begin() + (at - ids.begin()));
        ids.erase(at);
    }
    item_cell[item.id] = -1;
}

std::span<const std::uint16_t> World::cell_items(std::int32_t cx, std::int32_t cy) const {
    if (cx < 0 || cx >= cell_count_per_side || cy < 0 || cy >= cell_count_per_side) return {};
    return cells[static_cast<std::size_t>(cx * cell_count_per_side + cy)];
}

std::span<const CellSpot> World::cell_spots(std::int32_t cx, std::int32_t cy) const {
    if (cx < 0 || cx >= cell_count_per_side || cy < 0 || cy >= cell_count_per_side) return {};
    return cell_positions[static_cast<std::size_t>(cx * cell_count_per_side + cy)];
}

std::vector<std::uint16_t> World::items_in_area(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                                std::int32_t y1) const {
    // Negative low bounds start at 0 and negative high bounds reach the world's edge, so (-1, -1,
    // -1, -1) takes in the whole world.
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 < 0) x1 = max_world_xy;
    if (y1 < 0) y1 = max_world_xy;
    std::vector<std::uint16_t> found;
    for_items_in_rect(
        *this, x0, y0, x1, y1,
        [&](const Item& item) {
            // Rechecked on the item, since its effect may have changed since the spot was recorded
            // at linking.
            if (!item.effect) found.push_back(item.id);
            return true;
        },
        [](const CellSpot& spot) { return !spot.effect; });
    return found;
}

}  // namespace halvrost
