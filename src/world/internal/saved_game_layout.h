#pragma once
// Where the world's state lies in the entries of a saved game.
//
// Entry 0, the item table: twelve columns of 10240 slots, the slot number being the item id; every
// list of items (a cell, a container's contents, a free-id list, the held stack) is a chain
// through the column of next ids. Entry 1: the map, the fast area, each cell's chain head and count,
// the free lists and the held stack. Entry 10: the NPC records. Entry 20: a 21-byte state block.

#include <cstddef>
#include <cstdint>

namespace halvrost::saved_game {

inline constexpr std::uint64_t items_entry = 0;
inline constexpr std::uint64_t globals_entry = 1;
inline constexpr std::uint64_t npc_records_entry = 10;
inline constexpr std::uint64_t state_block_entry = 20;

inline constexpr std::size_t slot_count = 10240;
inline constexpr std::size_t items_size = 204800;
// The twelve columns; the 10240 bytes after them are read by nothing.
inline constexpr std::size_t items_min_size = 194560;
inline constexpr std::uint8_t empty_slot_z = 254;

// Column offsets; slot n of a column lies at its offset + n x its width.
namespace column {
inline constexpr std::size_t x = 0;            // u16
inline constexpr std::size_t y = 20480;        // u16
inline constexpr std::size_t z = 40960;        // u8
inline constexpr std::size_t shape = 51200;    // u16
inline constexpr std::size_t frame = 71680;    // u8
inline constexpr std::size_t flags = 81920;    // u16
inline constexpr std::size_t quality = 102400; // u16; a container's first chained content
inline constexpr std::size_t npc = 122880;     // u8
inline constexpr std::size_t map = 133120;     // u8
inline constexpr std::size_t next = 143360;    // u16
inline constexpr std::size_t extra = 163840;   // u16; slot 0 holds saved_word
inline constexpr std::size_t hit_points = 184320;  // u8
}  // namespace column

// Entry 1.
namespace globals {
inline constexpr std::size_t size = 16410;
inline constexpr std::size_t map = 0;
inline constexpr std::size_t fast_area = 2;  // four i16
inline constexpr std::size_t map_and_area_size = 10;
inline constexpr std::size_t cell_heads = 10;
inline constexpr std::size_t cell_counts = 8202;
inline constexpr std::size_t free_item_count = 16394;
inline constexpr std::size_t free_npc_count = 16396;
inline constexpr std::size_t free_item_head = 16398;
inline constexpr std::size_t free_npc_head = 16400;
inline constexpr std::size_t free_item_marker = 16402;
inline constexpr std::size_t free_npc_marker = 16404;
inline constexpr std::size_t held_head = 16406;
inline constexpr std::size_t held_count = 16408;
}  // namespace globals

// Entry 20.
namespace state {
inline constexpr std::size_t size = 21;
inline constexpr std::size_t version = 0;  // u16, always 1
inline constexpr std::size_t player_busy = 2;
inline constexpr std::size_t random_state = 4;
inline constexpr std::size_t difficulty = 11;
inline constexpr std::size_t keycards = 13;
inline constexpr std::size_t charge_level = 17;
}  // namespace state

inline constexpr std::size_t active_slot_entries = 3;  // entries 50, 51 and 52

}  // namespace halvrost::saved_game
