#pragma once
// The 121-byte NPC record, saved byte for byte: fields are read through byte offsets, many of them
// odd, little-endian.

#include <array>
#include <cstddef>
#include <cstdint>

namespace halvrost {

inline constexpr std::size_t npc_record_size = 121;
inline constexpr std::size_t npc_record_count = 256;
using NpcRecord = std::array<std::uint8_t, npc_record_size>;

// Byte offsets of the fields.
namespace npc_field {
inline constexpr std::size_t hit_points = 0;    // u16
inline constexpr std::size_t activity = 2;      // u16
inline constexpr std::size_t word4 = 4;         // u16, the previous activity
inline constexpr std::size_t word6 = 6;         // u16
inline constexpr std::size_t word8 = 8;         // u16
inline constexpr std::size_t word10 = 10;       // u16
inline constexpr std::size_t direction = 12;    // u8, low 4 bits
inline constexpr std::size_t action = 13;       // u16
inline constexpr std::size_t frame_high = 15;   // u8
inline constexpr std::size_t byte16 = 16;       // u8
inline constexpr std::size_t fall_start_z = 17; // u8
inline constexpr std::size_t spawn_nibble = 18; // u8
inline constexpr std::size_t flags = 19;        // u8, see npc_flag
inline constexpr std::size_t active_slot = 21;  // u16
inline constexpr std::size_t fire_slot = 23;    // u16
inline constexpr std::size_t item_slot = 25;    // u16
inline constexpr std::size_t inventory = 27;    // 30 x u16, slot n at 27 + 2n
inline constexpr std::size_t energy = 87;       // u16
inline constexpr std::size_t state = 89;        // u8
inline constexpr std::size_t state2 = 90;       // u8
inline constexpr std::size_t word92 = 92;       // u16
inline constexpr std::size_t home_x = 94;       // u16
inline constexpr std::size_t home_y = 96;       // u16
inline constexpr std::size_t home_z = 98;       // u8
inline constexpr std::size_t script_byte = 99;  // u8
inline constexpr std::size_t target = 100;      // u16
inline constexpr std::size_t shield_level = 102;  // u16
inline constexpr std::size_t burst_fire = 104;  // u8
inline constexpr std::size_t last_hit_tick = 105;  // u32
}  // namespace npc_field

inline constexpr unsigned inventory_slot_count = 30;

namespace npc_flag {
inline constexpr std::uint8_t dead = 0x01;
inline constexpr std::uint8_t immortal = 0x02;
inline constexpr std::uint8_t crouched = 0x04;
}  // namespace npc_flag

// Bits of the `state` byte.
namespace npc_state {
inline constexpr std::uint8_t removal_cleared = 0x01;  // no reader here; cleared when the NPC is removed
inline constexpr std::uint8_t falling = 0x02;
inline constexpr std::uint8_t stop_at_half = 0x04;  // the running action ends at its half or its last frame
inline constexpr std::uint8_t in_combat = 0x08;
inline constexpr std::uint8_t pathfinding = 0x20;
inline constexpr std::uint8_t frozen = 0x40;  // no animation starts
}  // namespace npc_state

// Bits of the `state2` byte.
namespace npc_state2 {
inline constexpr std::uint8_t surrendered = 0x01;
inline constexpr std::uint8_t weapon_ready = 0x02;
inline constexpr std::uint8_t alt_voice = 0x04;
}  // namespace npc_state2

}  // namespace halvrost
