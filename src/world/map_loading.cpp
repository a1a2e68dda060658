// Maps: populating the item table from a map's records, unloading it, changing maps and
// teleporting items between maps, and the clean-up of glob items after a load.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "world/glob.h"
#include "world/item_sound_release.h"
#include "world/map_records.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t event_map_populated = 4;
constexpr std::uint16_t map_dropped_flag = 0x0001;
constexpr std::size_t damage_record_size = 6;
constexpr std::size_t damage_hit_points_byte = 5;


bool lies_loose(const Item& item) {
    return item.parent == 0 && !item.has(item_flag::contained) && !item.has(item_flag::held) && !item.parked;
}

// Loose items at positions past the cell grid, which no cell walk reaches; ascending.
std::vector<std::uint16_t> loose_past_grid(const ItemTable& items) {
    std::vector<std::uint16_t> ids;
    for (const auto& [id, item] : items)
        if (lies_loose(item) && !in_world_xy(item.x, item.y)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

using PlacementKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::uint16_t, std::uint16_t>;

void add_glob_keys(const FlexArchive* archive, const Item& egg, std::set<PlacementKey>& keys) {
    if (!archive) return;
    for (const GlobPlacement& place : glob_keys(*archive, egg))
        keys.emplace(place.x, place.y, place.z, place.shape, place.frame);
}

}  // namespace

void World::populate_map(std::int32_t n) {
    if (n <= 0 || !map_archive) {
        map = n;
        return;
    }
    std::int32_t depth = 0;
    std::uint16_t container = 0;
    std::uint16_t last_made = 0;
    // A map that overfills the table fails as this map's, so that the game can name its file.
    const auto add_map_item = [this, n](Item item) {
        try {
            return add_item(std::move(item)).id;
        } catch (const ItemTableFull& full) {
            throw MapReadError("map " + std::to_string(n) + ": " + full.what());
        }
    };
    for (const MapRecord& record : read_map_records(*map_archive, static_cast<std::uint64_t>(n))) {
        if (record.shape == 0) continue;
        Item item;
        item.shape = record.shape;
        item.frame = record.frame;
        item.z = record.z;
        item.quality = holds_contents(shape_family(record.shape)) ? 0 : record.quality;
        item.npc = record.npc;
        item.map = record.map;
        const std::size_t hit_points_at = std::size_t{record.shape} * damage_record_size + damage_hit_points_byte;
        item.hit_points = hit_points_at < damage_table.size() ? damage_table[hit_points_at] : 0;
        std::uint16_t id = 0;
        if (record.flags & item_flag::contained) {
            const std::int32_t k = record.x;
            if (k > depth) container = last_made;
            for (std::int32_t level = k; level < depth && container != 0; ++level) {
                const Item* outer = find_item(container);
                container = outer ? outer->parent : 0;
            }
            item.flags = record.flags;
            id = add_map_item(std::move(item));
            take_item(id);
            // A record that claims to be held already was not taken: putting now would move
            // whichever item lies on top of the stack instead.
            if (!held.empty() && held.back() == id) put_held_back(container);
            if (Item* made = find_item(id); made && made->has(item_flag::contained) && made->parent != 0) made->y = record.y;
            depth = k;
        } else {
            item.x = record.x;
            item.y = record.y;
            item.flags = record.flags & ~map_dropped_flag;
            id = add_map_item(std::move(item));
            depth = 0;
        }
        last_made = id;
        if (shape_has(record.shape, shape_flag::view_events)) raise(hooks.script_event, id, event_map_populated);
    }
    for (std::uint16_t id = item_id::last_npc; id >= 1; --id) {
        Item* npc = find_item(id);
        if (!npc || npc->map != n) continue;
        npc->parked = 0;
        link_cell(*npc);
        raise(hooks.script_event, id, event_map_populated);
    }
    map = n;
}

void World::unload_map() {
    const auto unload = [this](std::uint16_t id) {
        Item* item = find_item(id);
        if (!item) return;
        item_left_view(*item);
        item = find_item(id);
        if (!item) return;
        release_item_sounds(*this, id);
        if (is_npc_id(id)) {
            unlink_cell(*item);
            item->parked = 1;
            return;
        }
        raise(hooks.kill_item_processes, id);
        destroy_item(id);
    };
    // Each cell's list is copied before its walk, which unlinks and destroys; one buffer serves all.
    std::vector<std::uint16_t> ids;
    for (std::int32_t cy = 0; cy < cell_count_per_side; ++cy) {
        for (std::int32_t cx = 0; cx < cell_count_per_side; ++cx) {
            const auto cell = cell_items(cx, cy);
            ids.assign(cell.begin(), cell.end());
            for (std::uint16_t id : ids) unload(id);
        }
    }
    // No cell holds the items past the grid; each visit of their map would otherwise add a copy.
    for (std::uint16_t id : loose_past_grid(items)) unload(id);
}

void World::change_map(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t n) {
    follow_target.valid = 0;
    if (n != 0 && n != map) {
        if (map != 0) unload_map();
        fast_area = FastArea{};
        clear_active_list();
        populate_map(n);
    }
    set_camera(x, y, z);
}

void World::teleport_item(std::uint16_t id, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t n) {
    Item* item = find_item(id);
    if (!item) return;
    // Whatever its map byte says, an item that is not put back on the current map leaves the view
    // when it leaves the map (parked) or stays in the world where the fast area does not reach.
    // Put back on the current map, its placing below decides.
    const bool parks = map != 0 && item->map == map && lies_loose(*item);
    const bool out_of_view = lies_loose(*item) && item->has(item_flag::in_view) && !fast_area.covers(x, y);
    if (n != map && (parks || out_of_view)) item_left_view(*item);
    item = find_item(id);
    if (!item) return;
    if (parks) {
        unlink_cell(*item);
        item->parked = 1;
    }
    item->z = z & 255;
    item->x = x;
    item->y = y;
    item->map = static_cast<std::uint8_t>(n);
    // Not parked above (no map loaded, or its map byte named another map): it stays in the world,
    // so its cell follows it; off the grid it lies in none, and back on the grid in its cell again.
    // link_cell passes over an item that is parked, held or contained.
    link_cell(*item);
    clear_active_list();
    if (id == item_id::player && id == followed_item) change_map(x, y, z, n);
    item = find_item(id);
    if (!item || n != map) return;
    item->parked = 0;
    take_item(id);
    drop_held();
}

unsigned World::drop_orphan_glob_items() {
    const auto linked = [this](std::uint16_t id) { return cells_.linked(id); };
    std::set<std::uint16_t> unlinked;
    for (const auto& [id, item] : items)
        if (!is_npc_id(id) && lies_loose(item) && !(item.x & 0x8000) && !(item.y & 0x8000) && !linked(id))
            unlinked.insert(id);
    if (unlinked.empty()) return 0;

    std::set<PlacementKey> orphaned, still_made;
    for (const auto& [id, item] : items) {
        if (shape_family(item.shape) != family::glob_egg || item.quality == 0) continue;
        if (unlinked.contains(id))
            add_glob_keys(glob_archive, item, orphaned);
        else if (lies_loose(item))
            add_glob_keys(glob_archive, item, still_made);
    }
    std::vector<std::uint16_t> doomed;
    for (const auto& [id, item] : items) {
        if (!item.has(item_flag::transient) || unlinked.contains(id) || !lies_loose(item)) continue;
        const PlacementKey key{item.x, item.y, item.z, item.shape, item.frame};
        if (orphaned.contains(key) && !still_made.contains(key)) doomed.push_back(id);
    }
    std::sort(doomed.begin(), doomed.end());
    for (std::uint16_t id : doomed) destroy_item(id);
    return static_cast<unsigned>(doomed.size());
}

}  // namespace halvrost
