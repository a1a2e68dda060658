// Moving the fast area with the camera, and dropping transient items after a load.
#include "world/world.h"

namespace halvrost {

namespace {

// The camera keeps 16 bits, so a camera past the map's low edge reads 65,xxx. It never gets this
// far past the high edge (32,767), so from here up the 16 bits hold a place below 0.
constexpr std::int32_t below_low_edge = 0xC000;

// The fast area's cell for a camera coordinate: where the camera really is, at least cell 0, so the
// area stays around a player at the low edge instead of jumping to the far side of the map.
std::int32_t camera_cell(std::int32_t coordinate) {
    const std::int32_t stored = coordinate & 0xFFFF;
    return stored >= below_low_edge ? 0 : stored >> cell_shift;
}

}  // namespace

// Loose items whose cell lies in `from` and not in `to`, in ascending id order.
std::vector<std::uint16_t> World::fast_area_movers(const FastArea& from, const FastArea& to) const {
    std::vector<std::uint16_t> movers;
    for (std::uint32_t id = 1; id < ids_.id_scan_limit(); ++id) {
        const Item* item = find_item(static_cast<std::uint16_t>(id));
        if (!item || item->parent != 0 || item->has(item_flag::contained) || item->has(item_flag::held) ||
            item->parked || !in_world_xy(item->x, item->y))
            continue;
        const std::int32_t cx = item->x >> cell_shift;
        const std::int32_t cy = item->y >> cell_shift;
        if (from.contains(cx, cy) && !to.contains(cx, cy)) movers.push_back(static_cast<std::uint16_t>(id));
    }
    return movers;
}

void World::update_fast_area(std::int32_t x, std::int32_t y) {
    const std::int32_t cx = camera_cell(x);
    const std::int32_t cy = camera_cell(y);
    const FastArea area{cx + cy - margin_sum, cx + cy + margin_sum, cx - cy - margin_diff, cx - cy + margin_diff};
    if (area == fast_area) return;

    const FastArea old_area = fast_area;
    const auto leaving = fast_area_movers(old_area, area);
    if (hooks.drop_item)
        for (std::uint16_t id : leaving)
            if (find_item(id)) hooks.drop_item(id);
    for (std::uint16_t id : leaving) {
        Item* item = find_item(id);
        if (!item) continue;
        if (!item->has(item_flag::transient)) {
            item_left_view(*item);
            continue;
        }
        if (shape_has(item->shape, shape_flag::view_events) && item->has(item_flag::in_view)) {
            item_left_view(*item);
            if (!find_item(id)) continue;
        }
        destroy_item(id);
    }
    fast_area = area;

    const auto entering = fast_area_movers(area, old_area);
    if (glob_archive)
        for (std::uint16_t id : entering)
            if (const Item* item = find_item(id); item && shape_family(item->shape) == family::glob_egg)
                expand_glob(*glob_archive, id);
    for (std::uint16_t id : entering) {
        Item* item = find_item(id);
        if (!item || item->z == removed_z || item->has(item_flag::transient)) continue;
        if (is_npc_id(id) && item->has(item_flag::in_view)) continue;
        item_entered_view(*item);
    }
}

void World::clear_transients() {
    std::vector<std::uint16_t> doomed;
    for (std::uint32_t id = 1; id < ids_.id_scan_limit(); ++id) {
        Item* item = find_item(static_cast<std::uint16_t>(id));
        if (!item) continue;
        if (item->has(item_flag::from_glob) && item->has(item_flag::transient) && item->parent == 0 &&
            !item->has(item_flag::held))
            doomed.push_back(static_cast<std::uint16_t>(id));
        item->flags &= ~item_flag::in_view;
    }
    for (std::uint16_t id : doomed) destroy_item(id);
    fast_area = FastArea{};
    clear_active_list();
    first_placement = 1;
}

}  // namespace halvrost
