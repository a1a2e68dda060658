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

}  // namespace halvrost::sample
