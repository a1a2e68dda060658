// The cell grid: every loose item is linked into the cell under its position.
#include <algorithm>

#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t cell_mask = cell_count_per_side - 1;

}  // namespace

void World::link_cell(Item& item) {
    if (item.parent != 0 || item.has(item_flag::contained) || item.has(item_flag::held) || item.parked) return;
    unlink_cell(item);
    // Positions past 32767 would wrap into a wrong cell; they lie outside the grid.
    if (!in_world_xy(item.x, item.y)) return;
    const std::int32_t cell = ((item.x >> cell_shift) & cell_mask) * cell_count_per_side + ((item.y >> cell_shift) & cell_mask);
    auto& ids = cells[static_cast<std::size_t>(cell)];
    ids.insert(ids.begin(), item.id);
    if (item_cell.size() <= item.id) item_cell.resize(std::size_t{item.id} + 1, -1);
    item_cell[item.id] = cell;
}

void World::unlink_cell(const Item& item) {
    if (item.id >= item_cell.size() || item_cell[item.id] < 0) return;
    std::erase(cells[static_cast<std::size_t>(item_cell[item.id])], item.id);
    item_cell[item.id] = -1;
}

std::span<const std::uint16_t> World::cell_items(std::int32_t cx, std::int32_t cy) const {
    if (cx < 0 || cx >= cell_count_per_side || cy < 0 || cy >= cell_count_per_side) return {};
    return cells[static_cast<std::size_t>(cx * cell_count_per_side + cy)];
}

std::vector<std::uint16_t> World::items_in_area(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                                std::int32_t y1) const {
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 < 0) x1 = max_world_xy;
    if (y1 < 0) y1 = max_world_xy;
    std::vector<std::uint16_t> found;
    const std::int32_t last_cy = std::min(y1 >> cell_shift, cell_mask);
    const std::int32_t last_cx = std::min(x1 >> cell_shift, cell_mask);
    for (std::int32_t cy = y0 >> cell_shift; cy <= last_cy; ++cy) {
        for (std::int32_t cx = x0 >> cell_shift; cx <= last_cx; ++cx) {
            for (std::uint16_t id : cell_items(cx, cy)) {
                const Item* item = find_item(id);
                if (!item || item->effect) continue;
                if (item->x >= x0 && item->x <= x1 && item->y >= y0 && item->y <= y1) found.push_back(id);
            }
        }
    }
    return found;
}

}  // namespace halvrost
