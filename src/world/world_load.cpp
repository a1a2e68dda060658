// Reading the world's entries of a saved game into the World, in place of what it held.
#include <algorithm>
#include <bitset>
#include <span>
#include <utility>

#include "gamedata/flex_archive.h"
#include "gamedata/random.h"
#include "world/internal/saved_game_layout.h"
#include "world/world.h"

namespace halvrost {

namespace {

using namespace saved_game;

using SlotSet = std::bitset<slot_count>;

constexpr std::uint16_t load_cleared_flag = 0x0001;

// The columns of entry 0, checked once to hold all twelve. Callers read only slots below
// slot_count, so each read's own check is known to pass and the compiler drops it.
class ItemColumns {
public:
    explicit ItemColumns(ByteSpan entry) : columns_(read_span(entry, 0, items_min_size).data(), items_min_size) {}

    std::uint16_t u16_at(std::size_t column_offset, std::size_t slot) const {
        return read_u16(columns_, column_offset + 2 * slot);
    }
    std::uint8_t u8_at(std::size_t column_offset, std::size_t slot) const { return read_u8(columns_, column_offset + slot); }
    std::uint16_t next(std::size_t slot) const { return u16_at(column::next, slot); }
    std::uint16_t shape(std::size_t slot) const { return u16_at(column::shape, slot); }
    // A slot holding an item that was in the world: it has a shape and is not a removed copy.
    bool live(std::size_t slot) const { return shape(slot) != 0 && u8_at(column::z, slot) != empty_slot_z; }

    Item item(std::uint16_t slot) const {
        return Item{.id = slot,
                    .shape = shape(slot),
                    .frame = u8_at(column::frame, slot),
                    .x = u16_at(column::x, slot),
                    .y = u16_at(column::y, slot),
                    .z = u8_at(column::z, slot),
                    .flags = static_cast<std::uint16_t>(u16_at(column::flags, slot) & ~load_cleared_flag),
                    .quality = u16_at(column::quality, slot),
                    .npc = u8_at(column::npc, slot),
                    .map = u8_at(column::map, slot),
                    .hit_points = u8_at(column::hit_points, slot),
                    .extra = u16_at(column::extra, slot)};
    }

private:
    std::span<const std::uint8_t, items_min_size> columns_;
};

// A slot's item, made where it converts to an Item: in its place in the table.
struct SlotItem {
    const ItemColumns& columns;
    std::uint16_t slot;

    operator Item() const { return columns.item(slot); }
};

// The ids of a chain from `first` through the next column. It ends at 0, at an id past the table,
// after 10240 ids, at an id seen already (a cycle in damaged data) and before the first id that
// `accept` refuses.
template <typename Accept>
std::vector<std::uint16_t> read_chain(const ItemColumns& columns, std::uint16_t first, Accept accept) {
    std::vector<std::uint16_t> ids;
    SlotSet seen;
    for (std::uint16_t id = first; id != 0 && id < slot_count && ids.size() < slot_count; id = columns.next(id)) {
        if (seen[id] || !accept(id)) break;
        seen[id] = true;
        ids.push_back(id);
    }
    return ids;
}

struct SavedChains {
    bool present = false;
    std::vector<std::uint16_t> free_items, free_npcs, held;
    std::uint16_t free_item_marker = 0, free_npc_marker = 0;
    SlotSet freed;
};

// A free chain may only name free slots of its own range: a live item or an id of the other
// range on it would later be handed out again while in use.
SavedChains read_chains(const ItemColumns& columns, ByteSpan globals_bytes) {
    SavedChains chains;
    if (globals_bytes.size() < globals::size) return chains;
    chains.present = true;
    const auto free_in = [&columns](std::uint16_t low, std::uint16_t high) {
        return [&columns, low, high](std::uint16_t id) { return id >= low && id <= high && !columns.live(id); };
    };
    chains.free_items = read_chain(columns, read_u16(globals_bytes, globals::free_item_head),
                                   free_in(item_id::first_item, item_id::first_runtime - 1));
    chains.free_npcs = read_chain(columns, read_u16(globals_bytes, globals::free_npc_head), free_in(2, item_id::last_npc));
    chains.held = read_chain(columns, read_u16(globals_bytes, globals::held_head), [](std::uint16_t) { return true; });
    chains.free_item_marker = read_u16(globals_bytes, globals::free_item_marker);
    chains.free_npc_marker = read_u16(globals_bytes, globals::free_npc_marker);
    for (std::uint16_t id : chains.free_items) chains.freed[id] = true;
    for (std::uint16_t id : chains.free_npcs) chains.freed[id] = true;
    return chains;
}

// Builds every cell's list, on an empty grid, in its saved chain order. A chain ends at an item
// that cannot lie loose in a cell (one outside the grid among them), and at one that is linked already: the rest of the chain from
// there was walked when that item was linked. Each chain is linked once it is read, so that each
// cell's lists are allocated once.
void link_saved_cells(const World& world, CellGrid& cells, const ItemColumns& columns, ByteSpan globals_bytes) {
    std::vector<std::uint16_t> chain;
    std::vector<CellSpot> spots;
    SlotSet met;  // linked, or on the chain being read
    for (std::size_t cell = 0; cell < cell_count; ++cell) {
        chain.clear();
        spots.clear();
        std::uint16_t id = read_u16(globals_bytes, globals::cell_heads + 2 * cell);
        for (std::size_t steps = 0; id != 0 && id < slot_count && steps < slot_count; ++steps, id = columns.next(id)) {
            const Item* item = world.find_item(id);
            if (!item || item->parent != 0 || item->has(item_flag::contained) || item->has(item_flag::held) ||
                item->parked || !in_world_xy(item->x, item->y) || met[id])
                break;
            met[id] = true;
            chain.push_back(id);
            spots.push_back(CellSpot{item->x, item->y, item->z, item->effect});
        }
        cells.link_all_back(static_cast<std::int32_t>(cell), chain, spots);
        const std::uint16_t count = read_u16(globals_bytes, globals::cell_counts + 2 * cell);
        cells.set_count_correction(cell, static_cast<std::uint16_t>(count - chain.size()));
    }
}

// NPCs of another map that lie loose outside every cell wait, parked, for their map.
void park_npcs_of_other_maps(World& world) {
    for (std::uint16_t id = 1; id <= item_id::last_npc; ++id) {
        Item* npc = world.find_item(id);
        if (npc && npc->map != 0 && npc->map != world.map && !npc->has(item_flag::contained) &&
            !world.cell_grid().linked(id))
            npc->parked = 1;
    }
}

void read_npc_records(World& world, ByteSpan entry) {
    if (entry.size() != npc_record_count * npc_record_size) return;
    for (std::size_t id = 0; id < npc_record_count; ++id)
        std::copy_n(entry.begin() + static_cast<std::ptrdiff_t>(id * npc_record_size), npc_record_size,
                    world.npcs[id].begin());
    for (std::uint16_t id = 1; id <= item_id::last_npc; ++id)
        if (Item* npc = world.find_item(id))
            npc->frame = static_cast<std::uint16_t>((npc->frame & 0xFF) | (world.npcs[id][npc_field::frame_high] << 8));
}

void read_state_block(World& world, ByteSpan entry) {
    world.save_header.fill(0);
    std::copy_n(entry.begin(), std::min(entry.size(), world.save_header.size()), world.save_header.begin());
    if (entry.size() >= 4) world.player_busy = entry[2] != 0 || entry[3] != 0;
    if (entry.size() >= 13) world.difficulty = read_u16(entry, state::difficulty);
    if (entry.size() >= 17) world.keycards = read_u32(entry, state::keycards);
    if (entry.size() >= 19) world.charge_level = read_u16(entry, state::charge_level);
    if (entry.size() >= 8) world.random_state = odd_seed(read_u32(entry, state::random_state));
}

// Puts the container's saved chain into it: its quality names the first content, and the chain
// ends before an item that is not contained with the container's id in its x, is in a container
// already, or would go into itself. `chain` is room to gather the contents in, so that the
// container's list is allocated once.
void attach_chain(World& world, const ItemColumns& columns, std::uint16_t container_id, SlotSet& attached,
                  std::vector<std::uint16_t>& chain) {
    Item& container = *world.find_item(container_id);
    const auto content_of_container = [&world, container_id](std::uint16_t id) {
        const Item* content = world.find_item(id);
        return content && content->has(item_flag::contained) && content->x == container_id;
    };
    // The shape's family last: most items head no chain of contents.
    if (container.quality == 0 || container.quality >= slot_count || !content_of_container(container.quality) ||
        !holds_contents(world.shape_family(container.shape)))
        return;
    chain.clear();
    for (std::uint16_t id = container.quality; id != 0 && id < slot_count && chain.size() < slot_count;
         id = columns.next(id)) {
        if (!content_of_container(id) || attached[id] || world.would_contain_itself(id, container_id)) break;
        world.find_item(id)->parent = container_id;
        chain.push_back(id);
        attached[id] = true;
    }
    container.contents.assign(chain.begin(), chain.end());
}

// Puts contained items back into their containers: first by each container's saved chain, then
// the rest by the container id in their x. Held items stay on the stack, and nothing is put into
// itself or into something inside it. `ids` are those of every item in the table, ascending.
void attach_contents(World& world, const ItemColumns& columns, std::span<const std::uint16_t> ids) {
    SlotSet attached;
    std::vector<std::uint16_t> chain;
    for (std::uint16_t container_id : ids) attach_chain(world, columns, container_id, attached, chain);
    for (std::uint16_t id : ids) {
        Item& item = *world.find_item(id);
        if (!item.has(item_flag::contained) || item.has(item_flag::held) || attached[id]) continue;
        const auto container_id = static_cast<std::uint16_t>(item.x);
        Item* container = world.find_item(container_id);
        if (!container || world.would_contain_itself(id, container_id)) continue;
        item.parent = container_id;
        item.attached_by_x = 1;
        container->contents.push_back(id);
    }
}

// How many items the slots put into the table.
std::size_t table_item_count(const ItemColumns& columns, const SlotSet& freed) {
    std::size_t count = 0;
    for (std::uint16_t slot = item_id::player; slot < slot_count; ++slot)
        count += !freed[slot] && columns.shape(slot) != 0;
    return count;
}

// One walk over the slots: each puts its item into the table, or its removed copy among the
// removed items when a free chain names it. Returns the ids of the items put into the table,
// ascending. The empty slots that no free chain names are free too: they follow the chains' ids.
// The table gets its room first, so that it does not grow on the way and its walks follow from
// the saved game alone.
std::vector<std::uint16_t> read_slots(World& world, const ItemColumns& columns, SavedChains& chains) {
    world.items.reserve(table_item_count(columns, chains.freed));
    world.removed_items.reserve(chains.freed.count());
    std::vector<std::uint16_t> loaded;
    loaded.reserve(slot_count);
    chains.free_npcs.reserve(item_id::last_npc);
    chains.free_items.reserve(slot_count);
    for (std::uint16_t slot = item_id::player; slot < slot_count; ++slot) {
        if (chains.freed[slot]) {
            world.removed_items.insert_or_assign(columns.item(slot));
        } else if (columns.shape(slot) != 0) {
            world.items.emplace(slot, SlotItem{columns, slot});
            loaded.push_back(slot);
        } else if (slot != item_id::player && columns.u8_at(column::z, slot) == empty_slot_z) {
            (is_npc_id(slot) ? chains.free_npcs : chains.free_items).push_back(slot);
        }
    }
    return loaded;
}

// A cell count is cut off: entry 1 reaches the cells but not the end of their counts.
bool cells_cut_short(ByteSpan globals_bytes) {
    constexpr std::size_t cells_end = globals::cell_counts + 2 * std::size_t{cell_count};
    return globals_bytes.size() >= globals::cell_counts && globals_bytes.size() < cells_end;
}

}  // namespace

unsigned World::load(const FlexArchive& archive) {
    // Every way the read can fail is checked before anything changes, so that it leaves the World
    // as it was.
    if (archive.entry(items_entry).size() < items_min_size || cells_cut_short(archive.entry(globals_entry)))
        throw_read_past_end();
    return read_saved_game(archive);
}

unsigned World::read_saved_game(const FlexArchive& archive) {
    const ItemColumns columns(archive.entry(items_entry));
    const ByteSpan globals_bytes = archive.entry(globals_entry);

    // A new item table rather than a cleared one, so that its walks keep a new World's order; the
    // removed copies walk in the order they come, so they keep their memory.
    items.reset();
    removed_items.clear();
    clear_active_list();
    cells_.clear();
    cells_.clear_count_corrections();
    ids_.start_load();

    SavedChains chains = read_chains(columns, globals_bytes);
    saved_word = columns.u16_at(column::extra, 0);
    const std::vector<std::uint16_t> loaded = read_slots(*this, columns, chains);
    ids_.note_loaded(loaded);

    if (chains.present) {
        ids_.restore(chains.free_items, chains.free_npcs, chains.free_item_marker, chains.free_npc_marker);
    } else {
        ids_.clear_free();
        for (std::uint16_t id = slot_count - 1; id >= 2; --id)
            if (!find_item(id)) free_id(id);
    }

    // A damaged chain may name an item that is not held; only held items go on the stack.
    held.clear();
    for (auto it = chains.held.rbegin(); it != chains.held.rend(); ++it)
        if (const Item* item = find_item(*it); item && item->has(item_flag::held)) held.push_back(*it);

    if (globals_bytes.size() >= globals::map_and_area_size) {
        map = read_u16(globals_bytes, globals::map);
        fast_area = {read_i16(globals_bytes, globals::fast_area), read_i16(globals_bytes, globals::fast_area + 2),
                     read_i16(globals_bytes, globals::fast_area + 4), read_i16(globals_bytes, globals::fast_area + 6)};
    }
    if (globals_bytes.size() >= globals::cell_counts) {
        link_saved_cells(*this, cells_, columns, globals_bytes);
    } else {
        // Without saved chains each item goes where it lies, the newest id first.
        for (std::uint16_t id : loaded) link_cell(*find_item(id));
    }
    park_npcs_of_other_maps(*this);
    read_npc_records(*this, archive.entry(npc_records_entry));
    slot_namers_.rebuild(npcs);
    read_state_block(*this, archive.entry(state_block_entry));
    attach_contents(*this, columns, loaded);
    return static_cast<unsigned>(loaded.size());
}

}  // namespace halvrost
