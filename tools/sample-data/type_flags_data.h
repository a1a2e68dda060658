#pragma once
// STATIC/TYPEFLAG.DAT records packed from field values.

#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct ShapeRecord {
    std::uint32_t flags = 0;  // bits 0-11 and 16-23 are stored
    unsigned family = 0;
    unsigned class_nibble = 0;
    unsigned footprint_x = 0, footprint_y = 0, footprint_z = 0;
    unsigned anim_type = 0, anim_data = 0, anim_speed = 0;
    unsigned weight = 0;
    unsigned last_byte = 0;
};

// The 9-byte record: fields packed at their bit positions, low bits first.
Bytes pack_shape_record(const ShapeRecord& record);
Bytes typeflag_file(const std::vector<ShapeRecord>& records);

// An effect sprite shape of the synthetic data set and the number of frames its animation uses.
struct SpriteShape {
    std::uint16_t shape = 0;
    int frames = 0;
};
std::span<const SpriteShape> sample_sprite_shapes();

// The shapes of the synthetic data set, indexed by shape number.
std::vector<ShapeRecord> sample_shape_records();

// Shapes of the sample set made for collision and gravity, by number.
namespace collision_shape {
inline constexpr std::uint16_t crate = 15;    // solid, 32 x 32 x 16, weight 10
inline constexpr std::uint16_t wall = 16;     // solid and fixed, 16 x 64 x 32
inline constexpr std::uint16_t field = 17;    // collision class 0x20 only, 32 x 32 x 16
inline constexpr std::uint16_t tile = 18;     // solid and fixed, 64 x 64 and zero height (0 units)
inline constexpr std::uint16_t sheet = 19;    // solid, not fixed, 32 x 32 and zero height (1 unit), weight 5
inline constexpr std::uint16_t ledge = 20;    // solid and fixed, 64 x 64 x 8
inline constexpr std::uint16_t coins = 21;    // solid family-2 stack, 16 x 16 x 8, weight 1
inline constexpr std::uint16_t cells = 22;    // solid family-9 stack, 16 x 16 x 8, weight 1
inline constexpr std::uint16_t actor = 23;    // solid, 32 x 32 x 40, weight 100
inline constexpr std::uint16_t feather = 24;  // solid, 16 x 16 x 8, weight 0
inline constexpr std::uint16_t spirit = 25;   // collision class 0x20 mover: reports everything it touches
inline constexpr std::uint16_t pillar = 26;   // solid and fixed, 16 x 496 x 32
inline constexpr std::uint16_t floor_slab = 27;  // solid and fixed, 496 x 496 and zero height (0 units)
inline constexpr std::uint16_t unknown = 2047;  // past the end of the table
}  // namespace collision_shape

// Shapes that scripts know by number.
inline constexpr std::uint16_t fit_rule_shape = 794;  // flags 0x2 | 0x1
inline constexpr std::uint16_t shape_2046 = 2046;      // the last entry of the table

// Shapes of the sample set made for drawing the view, by number.
namespace render_shape {
inline constexpr std::uint16_t floor = 40;       // floor tile, 64 x 64, zero height that counts as 1
inline constexpr std::uint16_t pane = 41;        // translucent, 16 x 32 x 24
inline constexpr std::uint16_t wide_frame = 42;  // its frame 1 is 5000 wide, so the shape does not decode
inline constexpr std::uint16_t no_entry = 43;    // its SHAPES.FLX entry has offset 0
}  // namespace render_shape

}  // namespace halvrost::sample
