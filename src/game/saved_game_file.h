#pragma once
// The saved game as a whole: the Flex archive "SAVEGAME.<slot>" of 1024 entries, which entries
// the shell writes and in what order, the slot rules and the free-space rule of the menus' save.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/launch_options.h"
#include "gamedata/bytes.h"

namespace halvrost::saved_game_entry {

inline constexpr std::size_t count = 1024;
inline constexpr std::uint32_t items = 0;          // World::save_items
inline constexpr std::uint32_t globals = 1;        // World::save_globals
inline constexpr std::uint32_t description = 9;    // the slot's name, 32 bytes
inline constexpr std::uint32_t npc_records = 10;   // the NPC record table
inline constexpr std::uint32_t state_block = 20;   // the world's 21-byte record
inline constexpr std::uint32_t first_active_list = 50;  // 50, 51, 52
inline constexpr std::uint32_t script_globals = 60;  // the first 66 bytes of the script globals
inline constexpr std::uint32_t music_track = 70;   // u16
inline constexpr std::uint32_t music_flags = 71;   // u16
inline constexpr std::uint32_t status_byte = 90;   // 1 byte: the world's leading status byte is set
inline constexpr std::uint32_t shop_visited = 91;  // 1 byte

}  // namespace halvrost::saved_game_entry

namespace halvrost {

// Slots run from first_save_slot to last_save_slot (launch_options.h); the autosave writes this one.
inline constexpr int autosave_slot = 12;

// The longest slot name kept, in bytes; entry 9 pads it with zeros to 32.
inline constexpr std::size_t slot_name_bytes = 31;
inline constexpr std::size_t description_entry_size = 32;

// Below this many free bytes the menus refuse to save.
inline constexpr std::uintmax_t save_space_needed = 500'000;

// The first 31 bytes of the name at most.
std::string slot_name_of(std::string name);
// Entry 9: the name cut to 31 bytes, padded with zero bytes to 32.
Bytes description_entry(const std::string& name);
// Whether the menus' save goes ahead with this much free space (none: the query failed).
bool enough_space_to_save(std::optional<std::uintmax_t> available);

}  // namespace halvrost
