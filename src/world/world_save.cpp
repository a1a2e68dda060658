// Writing the world's entries of a saved game.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "world/internal/saved_game_layout.h"
#include "world/world.h"

namespace halvrost {

namespace {

using namespace saved_game;

// Each column holds two bytes per slot from its offset, so slot 5 of a column at offset 100 is
// written at bytes 110 and 111.
void put_column16(Bytes& out, std::size_t column_offset, std::size_t slot, std::uint16_t value) {
    put_u16(out, column_offset + 2 * slot, value);
}

// Links `ids` into a chain in order in the next column of `out`, skipping the ones `saved` refuses.
template <typename It, typename Saved>
void chain_saved(Bytes& out, It first, It last, Saved saved) {
    // The first accepted id gets no predecessor, and the last keeps the next entry it already has,
    // which is 0 after the clearing in save_items, so the chain ends there. For ids 7, 9
    // (refused), 12, next[7] becomes 12 and next[12] stays 0.
    std::uint16_t previous = 0;
    for (; first != last; ++first) {
        const std::uint16_t id = *first;
        if (!saved(id)) continue;
        if (previous != 0) put_column16(out, column::next, previous, id);
        previous = id;
    }
}

// Walks the whole range in its own order.
template <typename Ids, typename Saved>
void chain_saved(Bytes& out, const Ids& ids, Saved saved) {
    chain_saved(out, ids.begin(), ids.end(), saved);
}

// The item's id is its slot. Each column keeps only its width of a field: x and y their low 16
// bits, z and frame their low 8.
void write_slot(Bytes& out, const Item& item) {
    const std::size_t slot = item.id;
    put_column16(out, column::x, slot, static_cast<std::uint16_t>(item.x));
    put_column16(out, column::y, slot, static_cast<std::uint16_t>(item.y));
    out[column::z + slot] = static_cast<std::uint8_t>(item.z);
    put_column16(out, column::shape, slot, item.shape);
    out[column::frame + slot] = static_cast<std::uint8_t>(item.frame);
    put_column16(out, column::flags, slot, item.flags);
    put_column16(out, column::quality, slot, item.quality);
    out[column::npc + slot] = item.npc;
    out[column::map + slot] = item.map;
    put_column16(out, column::extra, slot, item.extra);
    out[column::hit_points + slot] = item.hit_points;
}

// Effect items are never saved; every other live item is.
bool saved_in_game(const World& world, std::uint16_t id) {
    // An id that is not in the table counts as not saved.
    const Item* item = world.find_item(id);
    return item && !item->effect;
}

// A content is chained unless it is an effect item or hangs on its container by its x only.
bool chained_content(const World& world, std::uint16_t id) {
    // Leaving such contents off the chain keeps it as the load built it; the load attaches them
    // again by their x.
    const Item* content = world.find_item(id);
    return content && !content->effect && !content->attached_by_x;
}

// Returns 0 when no content is chained; load reads a quality of 0 as a container with no chain.
std::uint16_t first_chained_content(const World& world, const Item& container) {
    for (std::uint16_t id : container.contents)
        if (chained_content(world, id)) return id;
    return 0;
}

// The ids past the table, ascending: effect items only, as the first saved one cannot be saved.
// Only the table's count tells whether there are any, so the common case costs no walk of it.
std::vector<std::uint16_t> ids_past_table(const World& world, std::size_t items_in_table) {
    // Called before save_items clears its output, so a throw leaves `out` untouched. The sort
    // makes the error name the lowest such id.
    std::vector<std::uint16_t> past;
    if (items_in_table == world.items.size()) return past;
    for (const auto& entry : world.items)
        if (entry.first >= slot_count) past.push_back(entry.first);
    std::sort(past.begin(), past.end());
    for (std::uint16_t id : past)
        if (saved_in_game(world, id)) throw std::runtime_error("item " + std::to_string(id) + " past the item table");
    return past;
}

}  // namespace

// The walks go through the id index, in ascending order.
Bytes World::save_items() const {
    Bytes out;
    save_items(out);
    return out;
}

// The ids are gathered by probing each slot in turn, so their order does not depend on the table's
// walk order. Chains go in first, then the slot fields. Writing the fields never touches the next
// column.
void World::save_items(Bytes& out) const {
    std::vector<std::uint16_t> ids;
    ids.reserve(items.size());
    for (std::size_t id = 0; id < slot_count; ++id)
        if (items.contains(static_cast<std::uint16_t>(id))) ids.push_back(static_cast<std::uint16_t>(id));
    const std::size_t in_table = ids.size();
    const std::vector<std::uint16_t> past = ids_past_table(*this, in_table);
    ids.insert(ids.end(), past.begin(), past.end());

    // The chains are written straight into the next column, which starts at 0 like every column.
    out.assign(items_size, 0);
    // A slot that no item reaches reads as empty to the load, which then puts it on a free queue.
    std::fill_n(out.begin() + column::z, slot_count, empty_slot_z);
    const auto saved = [this](std::uint16_t id) { return saved_in_game(*this, id); };
    for (std::size_t cell = 0; cell < cell_count; ++cell) chain_saved(out, cells_.items(cell), saved);
    for (std::uint16_t id : ids)
        chain_saved(out, items.lookup(id)->contents,
                    [this](std::uint16_t content) { return chained_content(*this, content); });
    // Written back to front, so the chain starts at the stack's last saved item, which is the head
    // save_globals writes; the load reverses it again.
    chain_saved(out, held.rbegin(), held.rend(), saved);
    chain_saved(out, ids_.free_item_ids(), [](std::uint16_t) { return true; });
    chain_saved(out, ids_.free_npc_ids(), [](std::uint16_t) { return true; });

    put_column16(out, column::extra, 0, saved_word);
    // Removed copies sit in the slots named by the free chains, beside the live items.
    for (const Item& copy : removed_items) write_slot(out, copy);
    for (std::size_t n = 0; n < in_table; ++n) {
        const std::uint16_t id = ids[n];
        const Item* item = items.lookup(id);
        if (item->effect) continue;
        write_slot(out, *item);
        // Load reads a container's quality as the head of its contents chain. Contents {40
        // attached by x, 41, 43} give quality 41, with next[41] = 43.
        if (holds_contents(shape_family(item->shape)))
            put_column16(out, column::quality, id, first_chained_content(*this, *item));
    }
}

// Count plus the correction the load kept is the count as it was read. Read count 5 with 3 items
// linked gives a correction of 2, so saving those 3 writes 5 again. The sum wraps in 16 bits.
Bytes World::save_globals() const {
    Bytes out(globals::size, 0);
    put_u16(out, globals::map, static_cast<std::uint16_t>(map));
    const std::int32_t area[] = {fast_area.sum_min, fast_area.sum_max, fast_area.diff_min, fast_area.diff_max};
    // Each bound keeps its low 16 bits; load reads them back as signed.
    for (std::size_t i = 0; i < 4; ++i) put_u16(out, globals::fast_area + 2 * i, static_cast<std::uint16_t>(area[i]));
    for (std::size_t cell = 0; cell < cell_count; ++cell) {
        std::uint16_t head = 0, count = 0;
        for (std::uint16_t id : cells_.items(cell)) {
            if (!saved_in_game(*this, id)) continue;
            if (head == 0) head = id;
            ++count;
        }
        put_u16(out, globals::cell_heads + 2 * cell, head);
        put_u16(out, globals::cell_counts + 2 * cell, static_cast<std::uint16_t>(count + cells_.count_correction(cell)));
    }
    // Each head is its queue's front, matching the chains save_items writes in queue order.
    const auto& free_items = ids_.free_item_ids();
    const auto& free_npcs = ids_.free_npc_ids();
    put_u16(out, globals::free_item_count, static_cast<std::uint16_t>(free_items.size()));
    put_u16(out, globals::free_npc_count, static_cast<std::uint16_t>(free_npcs.size()));
    put_u16(out, globals::free_item_head, free_items.empty() ? 0 : free_items.front());
    put_u16(out, globals::free_npc_head, free_npcs.empty() ? 0 : free_npcs.front());
    put_u16(out, globals::free_item_marker, ids_.free_item_marker());
    put_u16(out, globals::free_npc_marker, ids_.free_npc_marker());
    std::uint16_t held_head = 0, held_count = 0;
    // The head ends as the last saved id, the first of the reversed chain.
    for (std::uint16_t id : held) {
        if (!saved_in_game(*this, id)) continue;
        held_head = id;
        ++held_count;
    }
    put_u16(out, globals::held_head, held_head);
    put_u16(out, globals::held_count, held_count);
    return out;
}

// `n` picks one part: 0 the slot count, 1 the count, 2 the slot ids; any other value gives an
// empty entry.
Bytes World::save_active_list(unsigned n) const {
    Bytes out;
    if (n == 0) append_u16(out, static_cast<std::uint16_t>(active_.slots().size()));
    if (n == 1) append_u16(out, static_cast<std::uint16_t>(active_.count()));
    if (n == 2)
        for (std::uint16_t id : active_.slots()) append_u16(out, id);
    return out;
}

Bytes World::save_npc_records() const {
    Bytes out;
    out.reserve(npc_record_count * npc_record_size);
    for (const NpcRecord& record : npcs) out.insert(out.end(), record.begin(), record.end());
    return out;
}

// Header bytes 8 to 10 and from 19 on go back as the load kept them, around the fields written
// from members.
Bytes World::save_state_block() const {
    Bytes out(state::size, 0);
    put_u16(out, state::version, 1);
    out[state::player_busy] = player_busy ? 1 : 0;
    put_u32(out, state::random_state, random_state);
    std::copy(save_header.begin() + 8, save_header.begin() + 11, out.begin() + 8);
    put_u16(out, state::difficulty, difficulty);
    put_u32(out, state::keycards, keycards);
    put_u16(out, state::charge_level, charge_level);
    std::copy(save_header.begin() + 19, save_header.end(), out.begin() + 19);
    return out;
}

}  // namespace halvrost
