#pragma once
// A shape's row of the damage table (entry 0 of STATIC/DAMAGE.FLX, 6 bytes per shape number): how
// an item of the shape breaks. The table comes from outside: a row that does not lie wholly inside
// it does not exist.

#include <array>
#include <cstdint>
#include <optional>

#include "gamedata/bytes.h"

namespace halvrost {

// Bits of byte 0 of a damage row.
namespace damage_bit {
inline constexpr std::uint8_t breakable = 0x01;
inline constexpr std::uint8_t explosion_mask = 0x06;  // explosion kind + 1; 0: none
inline constexpr std::uint8_t blast = 0x08;           // the explosion deals blast damage
inline constexpr std::uint8_t scripted = 0x10;        // a breaking hit goes to the script first
inline constexpr std::uint8_t destroyed = 0x20;       // its explosion destroys the item
inline constexpr std::uint8_t replaced = 0x40;        // broken, it becomes another shape
inline constexpr std::uint8_t random_frame = 0x80;    // broken, it takes one of the frame bytes
}  // namespace damage_bit

inline constexpr std::size_t damage_row_size = 6;

struct DamageRow {
    std::array<std::uint8_t, damage_row_size> bytes{};

    std::uint8_t flags() const { return bytes[0]; }
    bool has(std::uint8_t bit) const { return (bytes[0] & bit) != 0; }
    // 0 to 2; -1 for none.
    std::int32_t explosion_kind() const { return ((bytes[0] & damage_bit::explosion_mask) >> 1) - 1; }
    std::uint8_t sound() const { return bytes[1]; }
    std::uint16_t replacement_shape() const { return static_cast<std::uint16_t>(bytes[2] | bytes[3] << 8); }
    std::uint8_t replacement_frame() const { return bytes[4]; }
};

// The shape's row; none when it does not lie wholly inside the table.
std::optional<DamageRow> damage_row(ByteSpan table, std::uint16_t shape);

}  // namespace halvrost
