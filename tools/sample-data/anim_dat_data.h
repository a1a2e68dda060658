#pragma once
// STATIC/ANIM.DAT built from actions and frame fields.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct AnimFrameFields {
    unsigned frame = 0;  // 12 bits
    bool flag_a = false, flag_b = false, mirrored = false;
    int z = 0;  // 8 bits
    unsigned sound = 0;
    int distance = 0;  // 9 bits, signed
    bool sweep = false;
    int muzzle_x = 0, muzzle_y = 0;  // 5 bits each, signed
    unsigned muzzle_z = 0;           // 4 bits
    bool unread_bits = false;        // also set the bits nothing reads
};

// The 8-byte frame record.
Bytes pack_anim_frame(const AnimFrameFields& fields);

struct SampleAnimAction {
    std::uint8_t frames_per_direction = 0;
    std::uint8_t flags1 = 0, flags2 = 0, flags3 = 0;  // flags3 bit 0x40: 16 directions
    std::vector<AnimFrameFields> frames;              // directions x frames_per_direction records
};

// Keyed by (shape, action). Actions that compare equal are written once and shared.
using SampleAnimTable = std::map<std::pair<unsigned, unsigned>, SampleAnimAction>;

Bytes anim_dat_file(const SampleAnimTable& actions);

// Shape 2: its actions 0 and 255 set every field of the record at a telling value; no actor plays them.
inline constexpr std::uint16_t field_record_shape = 2;

// Shape 1 (the avatar) has weapon-overlay actions 0 (the stand) and 8 (8 directions, 8 with
// muzzles); field_record_shape has a 16-direction action setting every field of the record; the
// actor actions of actor_anim_data.h join them, the avatar's walk (1) among them.
SampleAnimTable sample_anim_actions();

// For an actor shape (one with actions in sample_anim_actions, field_record_shape aside): one past
// the highest shape frame its actions show, so that its sample shape has every frame it plays; 0
// for any other shape.
unsigned sample_actor_frame_count(int shape);

}  // namespace halvrost::sample
