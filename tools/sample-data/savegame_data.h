#pragma once
// Saved games (SAVEGAME/SAVEGAME.n): Flex archives whose entries 0, 1, 10, 20 and 50 to 52 hold the
// world. Entry 0 is the item table in twelve columns of 10240 slots (the slot number is the item
// id); every list of items (a cell, a container's contents, a free-id list, the held stack) is a
// chain through column 9. Entry 1 holds the map, the fast area, the cells' chain heads and counts,
// and the heads of the free and held chains. Entry 10 is the 256 NPC records of 121 bytes, entry 20
// a 21-byte state block, entries 50 to 52 the list of active items.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

// One slot of the item table; a removed item's copy has z 254.
struct SavedItem {
    std::uint16_t id = 0;
    std::uint16_t x = 0, y = 0;
    std::uint8_t z = 0;
    std::uint16_t shape = 0;
    std::uint8_t frame = 0;
    std::uint16_t flags = 0;
    std::uint16_t quality = 0;
    std::uint8_t npc = 0, map = 0;
    std::uint16_t extra = 0;
    std::uint8_t hit_points = 0;
};

struct SavedCell {
    std::uint16_t index = 0;             // cx * 64 + cy
    std::vector<std::uint16_t> chain;    // front of the cell's list first
    std::int16_t count_correction = 0;  // added to the stored count
};

// A container's chained contents; its column 6 is written as the chain's head.
struct SavedContents {
    std::uint16_t container = 0;
    std::vector<std::uint16_t> chain;
};

struct SavedWorld {
    std::uint16_t map = 1;
    std::array<std::int16_t, 4> fast_area{0, -1, 0, -1};  // sum min, sum max, diff min, diff max
    std::vector<SavedItem> items;                         // live items and removed copies
    std::vector<SavedCell> cells;
    std::vector<SavedContents> contents;
    std::vector<std::uint16_t> held;                   // top of the stack first
    std::vector<std::uint16_t> free_items, free_npcs;  // front of each queue first
    std::uint16_t free_item_marker = 10239, free_npc_marker = 255;
    std::uint16_t saved_word = 0;
    Bytes npc_records = Bytes(256 * 121);
    bool player_busy = false;
    std::uint32_t random_state = 0x0BAD0BAD;
    std::uint16_t difficulty = 1;
    std::uint32_t keycards = 0;
    std::uint16_t charge_level = 0;
    std::array<std::uint8_t, 5> header_bytes{};  // bytes 8 to 10 and 19 to 20 of the state block
    std::array<std::uint16_t, 100> active{};
    std::uint16_t active_count = 0;
};

inline constexpr std::size_t item_table_size = 204800;
inline constexpr std::size_t world_globals_size = 16410;
inline constexpr std::size_t npc_records_size = 256 * 121;
inline constexpr std::size_t state_block_size = 21;

// Appends every id that no slot of `world.items` uses to the free lists after the ones listed:
// 256 to 10239 to the item list and 2 to 255 to the NPC list, ascending.
void fill_free_lists(SavedWorld& world);

Bytes item_table_entry(const SavedWorld& world);     // entry 0
Bytes world_globals_entry(const SavedWorld& world);  // entry 1
Bytes state_block_entry(const SavedWorld& world);    // entry 20
// Entries 0 to 52, the absent ones empty.
std::vector<std::optional<Bytes>> savegame_entries(const SavedWorld& world);
Bytes savegame_image(const SavedWorld& world);
// The same with entry 9 holding the description the saved-game list shows.
Bytes described_savegame_image(const SavedWorld& world, std::string_view description);

// A small world on map 1: the player and an NPC in cells, an NPC of map 2 in no cell, scenery
// sharing cells (one with a count correction), chests nested two deep, a monster egg holding an
// item, an item attached to its chest by x only, an item equipped by NPC 2, two held items, two
// removed copies at the front of the free list and a transient glob item. Every slot is in the form
// the world writes it, so loading and saving it again gives the same entries 0 and 1.
SavedWorld sample_saved_world();

// `count` items (ids from 256) over the grid, every 16th a chest holding the next three; free lists
// filled. The same count gives the same world.
SavedWorld scattered_saved_world(std::size_t count);

// Damaged forms of the sample saved game.
enum class SaveDamage {
    short_item_table,         // entry 0 of 194559 bytes
    globals_without_chains,   // entry 1 of 16409 bytes
    globals_cut_in_counts,    // entry 1 of 9000 bytes
    cyclic_cell_chain,        // a cell's last item chains back to its first
    free_chain_into_live,     // the free item chain runs on into a cell's items
    repeated_held_id,         // the held chain's last item chains back to its top
    contained_in_each_other,  // two items whose x name each other, and one naming itself
    wrong_npc_records_size,   // entry 10 one byte short
    short_state_block,        // entry 20 of 3 bytes
    held_chain_into_loose,    // the held chain's last item chains on into the player, who is not held
};
inline constexpr std::array<SaveDamage, 10> all_save_damages{
    SaveDamage::short_item_table,      SaveDamage::globals_without_chains, SaveDamage::globals_cut_in_counts,
    SaveDamage::cyclic_cell_chain,     SaveDamage::free_chain_into_live,   SaveDamage::repeated_held_id,
    SaveDamage::contained_in_each_other, SaveDamage::wrong_npc_records_size, SaveDamage::short_state_block,
    SaveDamage::held_chain_into_loose};

Bytes damaged_savegame(SaveDamage damage);
// The same with entry 9, the description the saved-game list shows: "DAMAGED: " and what is wrong.
Bytes described_damaged_savegame(SaveDamage damage);

}  // namespace halvrost::sample
