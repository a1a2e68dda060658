#pragma once
// STATIC/TYPEFLAG.DAT: one 9-byte record per shape (family, footprint, animation, weight, flags).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost {

// Flag bits of ShapeInfo::flags that the engine tests.
namespace shape_flag {
inline constexpr std::uint32_t fixed = 0x1;
inline constexpr std::uint32_t solid = 0x2;
inline constexpr std::uint32_t floor_tile = 0x8;
inline constexpr std::uint32_t active_low = 0x10;  // with active_high: joins the active list in view
inline constexpr std::uint32_t collision_class_20 = 0x40;  // gives bit 0x20 of the collision word
inline constexpr std::uint32_t view_events = 0x80;
inline constexpr std::uint32_t reflects_shots = 0x400;
inline constexpr std::uint32_t translucent = 0x800;
inline constexpr std::uint32_t not_drawn = 0x10000;
inline constexpr std::uint32_t near_avatar_search = 0x20000;
inline constexpr std::uint32_t stop_sounds_on_leave = 0x80000;
inline constexpr std::uint32_t active_high = 0x100000;
inline constexpr std::uint32_t lit_like_npc = 0x200000;
}  // namespace shape_flag

// Family numbers the engine tells apart.
namespace family {
inline constexpr unsigned scenery = 0;
inline constexpr unsigned scenery_with_quality = 1;
inline constexpr unsigned stack = 2;  // stacks merge when they land on each other
inline constexpr unsigned glob_egg = 3;
inline constexpr unsigned trigger_egg = 4;
inline constexpr unsigned container = 6;
inline constexpr unsigned monster_egg = 7;
inline constexpr unsigned teleport_egg = 8;
inline constexpr unsigned framed_stack = 9;  // stacks only with items of the same frame
inline constexpr unsigned weapon = 10;
inline constexpr unsigned ammunition = 11;
inline constexpr unsigned inventory_item = 12;
inline constexpr unsigned usable_item = 13;
}  // namespace family

// Containers and monster eggs hold items.
inline bool holds_contents(unsigned shape_family) {
    return shape_family == family::container || shape_family == family::monster_egg;
}

struct ShapeInfo {
    std::uint32_t flags = 0;  // record bits 0-11 as bits 0-11, record bits 48-55 as bits 16-23
    std::uint8_t family = 0;
    std::uint8_t class_nibble = 0;
    std::uint8_t footprint_x = 0;  // steps of 16 world units
    std::uint8_t footprint_y = 0;  // steps of 16 world units
    std::uint8_t footprint_z = 0;  // steps of 8 world units
    std::uint8_t anim_type = 0;
    std::uint8_t anim_data = 0;
    std::uint8_t anim_speed = 0;
    std::uint8_t weight = 0;
    std::uint8_t last_byte = 0;
    std::array<std::uint8_t, 9> raw{};

    bool operator==(const ShapeInfo&) const = default;

    static ShapeInfo unpack(ByteSpan record);

    // Bit b of the raw record (bit b % 8 of byte b / 8); 72 and above read 0.
    bool raw_bit(unsigned bit) const;

    // Box size in world units as the shape stands (callers swap x and y for flipped items where
    // their rules say so).
    int box_x() const { return 16 * footprint_x; }
    int box_y() const { return 16 * footprint_y; }
    // Height: 8 per z step; a zero-height shape occupies one unit unless it is fixed.
    int box_z() const {
        if (footprint_z != 0) return 8 * footprint_z;
        return (flags & shape_flag::fixed) ? 0 : 1;
    }
};

// The collision flags word: 0x8000 | 0x20 for flag 0x40 | 0x01 for flag 0x2; no shape gives 0x8000.
// Inline, like the lookup below: every collision test asks them of each item it meets.
inline std::uint16_t collision_flags(const ShapeInfo* info) {
    std::uint16_t word = 0x8000;
    if (info == nullptr) return word;
    if (info->flags & shape_flag::collision_class_20) word |= 0x20;
    if (info->flags & shape_flag::solid) word |= 0x01;
    return word;
}

// The vector has one entry per whole record; trailing bytes are ignored.
std::vector<ShapeInfo> parse_typeflags(ByteSpan bytes);

// The record of a shape, or null past the end of the table.
inline const ShapeInfo* find_shape_info(const std::vector<ShapeInfo>& table, std::uint32_t shape) {
    return shape < table.size() ? &table[shape] : nullptr;
}

// The name the editor shows for a family ("scenery" ... "unknown family").
std::string_view family_name(unsigned family);

}  // namespace halvrost
