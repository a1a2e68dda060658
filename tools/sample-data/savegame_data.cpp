/*
 * Builds saved-game Flex archives from a SavedWorld. item_table_entry lays items out in
 * fixed-width columns indexed by id, world_globals_entry stores each cell's chain head and count
 * plus the heads and lengths of the free and held lists, and state_block_entry packs scalar state;
 * savegame_entries places them among 53 entries. All chains are linked through the single next
 * column, so an id in two chains takes the later link. sample_saved_world and
 * scattered_saved_world build worlds, and damaged_entries breaks one part of the sample's entries
 * for each SaveDamage.
 */
#include "sample-data/savegame_data.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "sample-data/flex_image.h"
#include "sample-data/save_list_data.h"

namespace halvrost::sample {

namespace {

// Column offsets of entry 0; slot n of a column lies at offset + n x width.
namespace column {
// A two-byte column spans 20480 bytes (10240 slots x 2) and a one-byte column spans 10240, which
// is how each offset follows the one before. For example, z is one byte wide, so shape starts
// 10240 bytes after it.
constexpr std::size_t x = 0;
constexpr std::size_t y = 20480;
constexpr std::size_t z = 40960;
constexpr std::size_t shape = 51200;
constexpr std::size_t frame = 71680;
constexpr std::size_t flags = 81920;
constexpr std::size_t quality = 102400;
constexpr std::size_t npc = 122880;
constexpr std::size_t map = 133120;
constexpr std::size_t next = 143360;
constexpr std::size_t extra = 163840;
// The last one-byte column. Slot 10239's hit points sit at byte 184320 + 10239 = 194559.
constexpr std::size_t hit_points = 184320;
}  // namespace column

// Ids 2 to 255 go to the NPC free list and 256 to 10239 to the item free list. Ids 0 and 1 go to
// neither.
constexpr std::size_t slot_count = 10240;
// Every slot starts with this z, which is also the z the sample's removed items carry.
constexpr std::uint8_t empty_z = 254;
// NPC id n's record starts at byte n x 121 of npc_records.
constexpr std::size_t npc_record_size = 121;

// Shape numbers of the sample TYPEFLAG.DAT.
constexpr std::uint16_t breakable = 1;
constexpr std::uint16_t scenery = 2;
constexpr std::uint16_t glob_egg = 3;
constexpr std::uint16_t chest = 4;
constexpr std::uint16_t weapon = 5;
constexpr std::uint16_t inventory = 6;
constexpr std::uint16_t monster_egg = 10;
constexpr std::uint16_t actor = 13;

constexpr std::uint16_t contained = 0x0008;
constexpr std::uint16_t equipped = 0x0200;
constexpr std::uint16_t held_flag = 0x0800;

// For example, slot 300's next is at 143360 + 600 = 143960.
void put16(Bytes& out, std::size_t column_offset, std::size_t slot, std::uint16_t value) {
    put_u16(out, column_offset + 2 * slot, value);
}

void chain(std::vector<std::uint16_t>& next, const std::vector<std::uint16_t>& ids) {
    // Links each id to the one after it. The last id keeps its current value, which is 0 from
    // item_table_entry's initial next, so 0 ends a chain.
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) next[ids[i]] = ids[i + 1];
}

// Cells are 512 units square, numbered x cell times 64 plus y cell. For example, (1500, 1500) is
// cell 2 x 64 + 2 = 130, and x 32767 falls in x cell 63.
std::uint16_t cell_of(std::uint16_t x, std::uint16_t y) { return static_cast<std::uint16_t>((x >> 9) * 64 + (y >> 9)); }

// Adds a loose item at the front of its cell's chain, as the newest one.
void add_loose(SavedWorld& world, const SavedItem& item) {
    world.items.push_back(item);
    const std::uint16_t index = cell_of(item.x, item.y);
    auto cell = std::find_if(world.cells.begin(), world.cells.end(),
                             [index](const SavedCell& c) { return c.index == index; });
    // A cell not seen before is appended with an empty chain and a count correction of 0.
    if (cell == world.cells.end()) cell = world.cells.insert(world.cells.end(), SavedCell{index, {}, 0});
    // Putting the new id at the front makes the last item added the chain's head.
    cell->chain.insert(cell->chain.begin(), item.id);
}

SavedItem contained_in(std::uint16_t id, std::uint16_t container, std::uint16_t shape, std::uint16_t y = 0) {
    // The container's id goes in x, and the contained flag marks the item as inside something.
    return {.id = id, .x = container, .y = y, .z = 0, .shape = shape, .frame = 3, .flags = contained, .hit_points = 1};
}

std::vector<std::optional<Bytes>> damaged_entries(SaveDamage damage) {
    SavedWorld world = sample_saved_world();
    // Clearing the free lists first keeps ids 370 to 372 out of them when they are rebuilt. Item
    // 370 and 371 hold each other and 372 holds itself. The 341, 340 order is then restored before
    // refilling.
    if (damage == SaveDamage::contained_in_each_other) {
        world.free_items.clear();
        world.free_npcs.clear();
        world.items.push_back(contained_in(370, 371, breakable));
        world.items.push_back(contained_in(371, 370, breakable));
        world.items.push_back(contained_in(372, 372, breakable));
        world.free_items = {341, 340};
        fill_free_lists(world);
    }
    auto entries = savegame_entries(world);
    Bytes& items = *entries[0];
    Bytes& globals = *entries[1];
    // The first cell with the most entries. In the sample this is cell 130, with the chain 300,
    // 258, 257, 256, 2, 1.
    const auto longest_cell = std::max_element(world.cells.begin(), world.cells.end(), [](const auto& a, const auto& b) {
        return a.chain.size() < b.chain.size();
    });
    switch (damage) {
        // One byte short of the hit-points column's end, so slot 10239's hit points are lost.
        case SaveDamage::short_item_table: items.resize(194559); break;
        // Keeps the bytes up to the first byte of the held count at 16408.
        case SaveDamage::globals_without_chains: globals.resize(16409); break;
        // Ends inside the cell counts, which lie from 8202 to 16393 (8202 + 2 x 4096).
        case SaveDamage::globals_cut_in_counts: globals.resize(9000); break;
        case SaveDamage::cyclic_cell_chain:
            // In the sample, item 1's next becomes 300, the chain's head, so the chain loops.
            put16(items, column::next, longest_cell->chain.back(), longest_cell->chain.front());
            break;
        case SaveDamage::free_chain_into_live:
            // The free list's last id, the highest unused one, now leads into a live cell chain.
            put16(items, column::next, world.free_items.back(), longest_cell->chain.front());
            break;
        // In the sample, 331 links back to 330, so the held ids repeat.
        case SaveDamage::repeated_held_id: put16(items, column::next, world.held.back(), world.held.front()); break;
        case SaveDamage::contained_in_each_other: break;
        // The records become one byte short of a multiple of 121.
        case SaveDamage::wrong_npc_records_size: entries[10]->pop_back(); break;
        // The full state block is 21 bytes.
        case SaveDamage::short_state_block: entries[20]->resize(3); break;
        // Held item 331 then links to id 1, the player, which is loose in cell 130.
        case SaveDamage::held_chain_into_loose: put16(items, column::next, world.held.back(), 1); break;
    }
    return entries;
}

}  // namespace

// Unused ids are appended in ascending order after any ids already listed, so a preset head such
// as 341, 340 stays in front. Ids already on either list are never added twice.
void fill_free_lists(SavedWorld& world) {
    std::set<std::uint16_t> used;
    for (const SavedItem& item : world.items) used.insert(item.id);
    for (std::uint16_t id : world.free_items) used.insert(id);
    for (std::uint16_t id : world.free_npcs) used.insert(id);
    for (std::uint16_t id = 256; id < slot_count; ++id)
        if (!used.contains(id)) world.free_items.push_back(id);
    for (std::uint16_t id = 2; id < 256; ++id)
        if (!used.contains(id)) world.free_npcs.push_back(id);
}

Bytes item_table_entry(const SavedWorld& world) {
    Bytes out(item_table_size, 0);
    std::vector<std::uint16_t> next(slot_count, 0);
    for (const SavedCell& cell : world.cells) chain(next, cell.chain);
    for (const SavedContents& contents : world.contents) chain(next, contents.chain);
    chain(next, world.held);
    chain(next, world.free_items);
    chain(next, world.free_npcs);
    // Every slot first gets the empty z and its link. The item loop below then overwrites z for
    // the ids in use.
    for (std::size_t slot = 0; slot < slot_count; ++slot) {
        out[column::z + slot] = empty_z;
        put16(out, column::next, slot, next[slot]);
    }
    // Slot 0's extra column holds the world's saved word. An item with id 0 would overwrite it.
    put16(out, column::extra, 0, world.saved_word);
    for (const SavedItem& item : world.items) {
        const std::size_t slot = item.id;
        put16(out, column::x, slot, item.x);
        put16(out, column::y, slot, item.y);
        out[column::z + slot] = item.z;
        put16(out, column::shape, slot, item.shape);
        out[column::frame + slot] = item.frame;
        put16(out, column::flags, slot, item.flags);
        put16(out, column::quality, slot, item.quality);
        out[column::npc + slot] = item.npc;
        out[column::map + slot] = item.map;
        put16(out, column::extra, slot, item.extra);
        out[column::hit_points + slot] = item.hit_points;
    }
    for (const SavedContents& contents : world.contents)
        put16(out, column::quality, contents.container, contents.chain.empty() ? 0 : contents.chain.front());
    return out;
}

Bytes world_globals_entry(const SavedWorld& world) {
    Bytes out(world_globals_size, 0);
    put_u16(out, 0, world.map);
    // Signed values wrap, so -1 is stored as 0xFFFF.
    for (std::size_t i = 0; i < 4; ++i) put_u16(out, 2 + 2 * i, static_cast<std::uint16_t>(world.fast_area[i]));
    for (const SavedCell& cell : world.cells) {
        put_u16(out, 10 + 2 * std::size_t{cell.index}, cell.chain.empty() ? 0 : cell.chain.front());
        // The stored count is the chain's length plus the correction. For example, cell 130 has 6
        // ids and stores 7.
        put_u16(out, 8202 + 2 * std::size_t{cell.index},
                static_cast<std::uint16_t>(cell.chain.size() + static_cast<std::size_t>(cell.count_correction)));
    }
    put_u16(out, 16394, static_cast<std::uint16_t>(world.free_items.size()));
    put_u16(out, 16396, static_cast<std::uint16_t>(world.free_npcs.size()));
    put_u16(out, 16398, world.free_items.empty() ? 0 : world.free_items.front());
    put_u16(out, 16400, world.free_npcs.empty() ? 0 : world.free_npcs.front());
    put_u16(out, 16402, world.free_item_marker);
    put_u16(out, 16404, world.free_npc_marker);
    put_u16(out, 16406, world.held.empty() ? 0 : world.held.front());
    put_u16(out, 16408, static_cast<std::uint16_t>(world.held.size()));
    return out;
}

Bytes state_block_entry(const SavedWorld& world) {
    Bytes out;
    // The fields add up to 21 bytes: 2 + 1 + 1 + 4 + 3 + 2 + 4 + 2 + 1 + 1.
    append_u16(out, 1);
    append_u8(out, world.player_busy ? 1 : 0);
    append_u8(out, 0);
    append_u32(out, world.random_state);
    for (std::size_t i = 0; i < 3; ++i) append_u8(out, world.header_bytes[i]);
    append_u16(out, world.difficulty);
    append_u32(out, world.keycards);
    append_u16(out, world.charge_level);
    append_u8(out, world.header_bytes[3]);
    append_u8(out, world.header_bytes[4]);
    return out;
}

std::vector<std::optional<Bytes>> savegame_entries(const SavedWorld& world) {
    // Only entries 0, 1, 10, 20 and 50 to 52 are filled here, and the rest stay empty.
    // describe_savegame can later fill entry 9.
    std::vector<std::optional<Bytes>> entries(53);
    entries[0] = item_table_entry(world);
    entries[1] = world_globals_entry(world);
    entries[10] = world.npc_records;
    entries[20] = state_block_entry(world);
    Bytes slots_count, count, slots;
    // Entry 50 always holds 100. Entry 51 holds the stored active count, and entry 52 holds every
    // element of active, whatever that count says.
    append_u16(slots_count, 100);
    append_u16(count, world.active_count);
    for (std::uint16_t id : world.active) append_u16(slots, id);
    entries[50] = slots_count;
    entries[51] = count;
    entries[52] = slots;
    return entries;
}

Bytes savegame_image(const SavedWorld& world) { return flex_image(savegame_entries(world)); }

Bytes described_savegame_image(const SavedWorld& world, std::string_view description) {
    std::vector<std::optional<Bytes>> entries = savegame_entries(world);
    describe_savegame(entries, description);
    return flex_image(entries);
}

SavedWorld sample_saved_world() {
    SavedWorld world;
    world.map = 1;
    world.fast_area = {-1, 9, -3, 3};  // around cell (2, 2)
    world.saved_word = 0x1234;

    // The player, id 1, stands in cell 130, which every other loose item added in this block up to
    // chest 300 shares.
    add_loose(world, {.id = 1, .x = 1500, .y = 1500, .shape = actor, .frame = 4, .npc = 1, .map = 1, .hit_points = 1});
    add_loose(world, {.id = 2, .x = 1400, .y = 1300, .shape = actor, .frame = 0x21, .npc = 2, .map = 1});
    // NPC 3 belongs to map 2 and lies in no cell: it is parked while map 1 is current.
    world.items.push_back({.id = 3, .x = 9000, .y = 9000, .z = 8, .shape = actor, .npc = 3, .map = 2});
    // Scenery sharing cell (2, 2) with the player; the cell's stored count is one more than its chain.
    add_loose(world, {.id = 256, .x = 1100, .y = 1100, .z = 0, .shape = scenery, .frame = 1, .flags = 0x0400, .extra = 7});
    add_loose(world, {.id = 257, .x = 1110, .y = 1300, .z = 16, .shape = breakable, .hit_points = 40});
    add_loose(world, {.id = 258, .x = 1250, .y = 1050, .z = 250, .shape = scenery, .frame = 0xFF});
    // x 32767 falls in cell 63 x 64 + 0 = 4032.
    add_loose(world, {.id = 259, .x = 32767, .y = 0, .shape = scenery});
    // A chest holding a chest holding a weapon, and an inventory item after the inner chest.
    add_loose(world, {.id = 300, .x = 1200, .y = 1200, .shape = chest, .frame = 1, .map = 1});
    world.items.push_back(contained_in(301, 300, chest, 11));
    world.items.push_back(contained_in(302, 301, weapon, 12));
    world.items.push_back(contained_in(303, 300, inventory, 13));
    // The contents chains give the order 301 then 303 inside 300. Item 304, added below, names 300
    // by its x but is left out of the chain.
    world.contents.push_back({300, {301, 303}});
    world.contents.push_back({301, {302}});
    // Attached to chest 300 by its x only: saved outside the chain.
    world.items.push_back(contained_in(304, 300, breakable, 14));
    // A monster egg (family 7) holding an item at its back.
    add_loose(world, {.id = 310, .x = 2600, .y = 1000, .shape = monster_egg, .frame = 2, .quality = 0});
    world.items.push_back(contained_in(311, 310, weapon));
    world.contents.push_back({310, {311}});
    // Equipped by NPC 2 in slot 3: contained in the NPC by x, outside any chain.
    world.items.push_back({.id = 320, .x = 2, .y = 0, .z = 0, .shape = weapon, .flags = contained | equipped});
    // Held items, the top first.
    world.items.push_back({.id = 330, .x = 100, .y = 200, .z = 3, .shape = inventory, .flags = held_flag});
    world.items.push_back({.id = 331, .x = 300, .y = 400, .z = 5, .shape = breakable, .flags = held_flag});
    world.held = {330, 331};
    // Removed copies of destroyed items: their ids are the first free ones.
    world.items.push_back({.id = 340, .x = 1111, .y = 2222, .z = 254, .shape = breakable, .frame = 1});
    world.items.push_back({.id = 341, .x = 3333, .y = 4444, .z = 254, .shape = scenery, .frame = 2});
    // These two ids head the free list in this order, and fill_free_lists appends the remaining
    // unused ids after them.
    world.free_items = {341, 340};
    // A glob egg and an item its glob made (flags 0x0082).
    add_loose(world, {.id = 350, .x = 5000, .y = 5000, .shape = glob_egg, .quality = 1});
    // Both 350 and 351 fall in cell 9 x 64 + 9 = 585, so that chain is 351 then 350.
    add_loose(world, {.id = 351, .x = 4611, .y = 4625, .shape = weapon, .flags = 0x0082});
    for (SavedCell& cell : world.cells)
        if (cell.index == cell_of(1500, 1500)) cell.count_correction = 1;
    fill_free_lists(world);
    world.free_item_marker = 341;
    world.free_npc_marker = 255;

    // Points at the first byte of NPC id's 121-byte record.
    auto record = [&world](std::size_t id) { return world.npc_records.begin() + static_cast<std::ptrdiff_t>(id * npc_record_size); };
    record(1)[0] = 100;        // hit points
    record(2)[0] = 30;
    record(2)[15] = 0x01;      // frame high byte
    record(2)[21] = 3;         // active slot
    // NPC 2's inventory slot 3 is at byte 242 + 27 + 6 = 275. It names 320, the item whose x is 2.
    put_u16(world.npc_records, 2 * npc_record_size + 27 + 2 * 3, 320);  // inventory slot 3
    world.player_busy = true;
    world.random_state = 0x12345678;
    world.difficulty = 3;
    world.keycards = 0x00000005;
    world.charge_level = 2;
    world.header_bytes = {0xA1, 0xA2, 0xA3, 0xB1, 0xB2};
    world.active[0] = 2;
    world.active_count = 1;
    return world;
}

SavedWorld scattered_saved_world(std::size_t count) {
    SavedWorld world;
    world.map = 1;
    std::uint32_t state = 777;
    // A linear congruential generator seeded with 777. It takes the bits from bit 8 up, reduced
    // modulo n.
    const auto next = [&state](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return static_cast<std::uint16_t>((state >> 8) % n);
    };
    // At most 9984 items, so ids stay below 10240.
    const std::size_t last = std::min<std::size_t>(count, slot_count - 256);
    for (std::size_t i = 0; i < last; ++i) {
        const auto id = static_cast<std::uint16_t>(256 + i);
        // Every 16th id is a chest with an empty contents chain, and the next three ids go into
        // it. For example, with count 20: 256 is a chest, 257 to 259 are inside it, 260 to 271 are
        // loose, 272 is a chest and 273 to 275 are inside it.
        if (i % 16 == 0) {
            add_loose(world, {.id = id, .x = next(32768), .y = next(32768), .shape = chest});
            world.contents.push_back({id, {}});
        } else if (i % 16 <= 3) {
            world.items.push_back(contained_in(id, world.contents.back().container, breakable));
            world.contents.back().chain.push_back(id);
        } else {
            // The braced initializer evaluates left to right, so x takes the first draw and y the
            // second. Odd positions get scenery and even ones breakable.
            add_loose(world, {.id = id, .x = next(32768), .y = next(32768), .z = static_cast<std::uint8_t>(next(200)),
                              .shape = i % 2 ? scenery : breakable, .frame = static_cast<std::uint8_t>(i)});
        }
    }
    fill_free_lists(world);
    return world;
}

Bytes damaged_savegame(SaveDamage damage) { return flex_image(damaged_entries(damage)); }

Bytes described_damaged_savegame(SaveDamage damage) {
    // The names follow SaveDamage's order and are indexed by its value. The static_assert only
    // checks that the two counts match.
    static constexpr std::string_view wrong[] = {
        "SHORT ITEM TABLE",     "GLOBALS WITHOUT CHAINS", "GLOBALS CUT IN COUNTS", "CYCLIC CELL CHAIN",
        "FREE CHAIN INTO LIVE", "REPEATED HELD ID",       "ITEMS IN EACH OTHER",   "WRONG NPC RECORDS SIZE",
        "SHORT STATE BLOCK",    "HELD CHAIN INTO LOOSE"};
    static_assert(std::size(wrong) == all_save_damages.size());
    std::vector<std::optional<Bytes>> entries = damaged_entries(damage);
    // The longest name plus "DAMAGED: " is 31 characters, so no name is cut by the 32-byte limit.
    describe_savegame(entries, "DAMAGED: " + std::string(wrong[static_cast<std::size_t>(damage)]));
    return flex_image(entries);
}

}  // namespace halvrost::sample
