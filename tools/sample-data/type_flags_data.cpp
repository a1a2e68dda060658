/*
 * Builds the synthetic TYPEFLAG.DAT. sample_shape_records lays out one ShapeRecord per shape
 * number, with fixed records first and then each feature's add_ helper writing its own indices.
 * typeflag_file packs the records back to back, 9 bytes each, through pack_shape_record, so shape
 * n's record starts at byte 9n. sample_sprite_shapes is a fixed table used here for sprite
 * footprints and in shapes_data.cpp for frame counts. The record vector is built anew on each
 * call.
 */
#include "sample-data/type_flags_data.h"

#include <algorithm>

#include "sample-data/actor_anim_data.h"
#include "sample-data/breakage_data.h"
#include "sample-data/inventory_data.h"
#include "sample-data/glass_room_data.h"
#include "sample-data/lighting_data.h"
#include "sample-data/new_game_data.h"
#include "sample-data/marks_room_data.h"
#include "sample-data/npc_map_data.h"
#include "sample-data/combat_data.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/player_keys_data.h"
#include "sample-data/shadow_room_data.h"

namespace halvrost::sample {

namespace {

// Puts `width` low bits of value at record bit `position`.
void put_bits(Bytes& record, unsigned position, unsigned width, std::uint32_t value) {
    // Only the low `width` bits are read, so wider values lose their high bits: footprint 31 fits
    // in 5 bits, but 32 would store 0. Bits are ORed in, so the record must start zeroed and
    // fields must not overlap. Example: position 12, width 5, value 3 sets bits 12 and 13, giving
    // record[1] |= 0x30.
    for (unsigned i = 0; i < width; ++i)
        if ((value >> i) & 1) record[(position + i) / 8] |= static_cast<std::uint8_t>(1u << ((position + i) % 8));
}

}  // namespace

Bytes pack_shape_record(const ShapeRecord& r) {
    // 72 bits; the last field, last_byte, ends exactly at bit 72.
    Bytes record(9, 0);
    // Flags are split: bits 0-11 go here and bits 16-23 go to byte 6 below; bits 12-15 and those
    // above 23 are dropped. For example, 0x100000 yields 0x10 in byte 6.
    put_bits(record, 0, 12, r.flags & 0xFFF);
    put_bits(record, 12, 5, r.family);
    put_bits(record, 17, 4, r.class_nibble);
    put_bits(record, 21, 5, r.footprint_x);
    put_bits(record, 26, 5, r.footprint_y);
    put_bits(record, 31, 5, r.footprint_z);
    put_bits(record, 36, 4, r.anim_type);
    put_bits(record, 40, 4, r.anim_data);
    put_bits(record, 44, 4, r.anim_speed);
    // (0x20000 | 0x80000) >> 16 gives 0x0A for shape 6.
    put_bits(record, 48, 8, (r.flags >> 16) & 0xFF);
    put_bits(record, 56, 8, r.weight);
    put_bits(record, 64, 8, r.last_byte);
    return record;
}

Bytes typeflag_file(const std::vector<ShapeRecord>& records) {
    Bytes file;
    // No header or count; the number of records is the file size divided by 9.
    for (const auto& record : records) append_bytes(file, pack_shape_record(record));
    return file;
}

std::span<const SpriteShape> sample_sprite_shapes() {
    // Unsorted; lookups scan it linearly. The span returned points at this static array, so it
    // stays valid.
    static constexpr SpriteShape sprites[] = {
        {472, 17},  {796, 40}, {799, 40}, {800, 40},  {801, 40},  {802, 40},  {803, 40},  {804, 40},
        {805, 40},  {806, 40}, {807, 40}, {1335, 11}, {1387, 18}, {1400, 15}, {1434, 40}, {1435, 8},
        {1228, 2},  // the aim point
    };
    return sprites;
}

std::vector<ShapeRecord> sample_shape_records() {
    // Indices 0-26; shape 0 keeps the all-default record.
    std::vector<ShapeRecord> shapes(27);
    shapes[1] = {.flags = 0x2, .family = 0, .footprint_x = 2, .footprint_y = 2, .footprint_z = 5, .weight = 0};
    shapes[2] = {.flags = 0x2 | 0x8, .family = 0, .footprint_x = 1, .footprint_y = 1, .footprint_z = 0};
    shapes[3] = {.flags = 0x1 | 0x40, .family = 3, .footprint_x = 4, .footprint_y = 3, .footprint_z = 2};
    shapes[4] = {.flags = 0x80 | 0x800, .family = 6, .class_nibble = 9, .footprint_x = 2, .footprint_y = 1,
                 .footprint_z = 2, .weight = 20};
    shapes[5] = {.flags = 0x10 | 0x100000, .family = 10, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1,
                 .anim_type = 2, .anim_data = 3, .anim_speed = 4, .weight = 3};
    shapes[6] = {.flags = 0x400 | 0x20000 | 0x80000, .family = 12, .footprint_x = 31, .footprint_y = 31,
                 .footprint_z = 31, .anim_type = 15, .anim_data = 15, .anim_speed = 15, .weight = 255,
                 .last_byte = 0xA5};
    shapes[7] = {.flags = 0x10000 | 0x200000, .family = 13, .class_nibble = 15, .footprint_x = 1,
                 .footprint_y = 2, .footprint_z = 3, .last_byte = 7};
    shapes[8] = {.family = 2, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    shapes[9] = {.family = 4, .footprint_x = 1, .footprint_y = 1};
    shapes[10] = {.family = 7, .footprint_x = 1, .footprint_y = 1};
    shapes[11] = {.family = 8, .footprint_x = 1, .footprint_y = 1};
    shapes[12] = {.flags = 0x2, .family = 11, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1, .weight = 1};
    shapes[13] = {.flags = 0x2 | 0x10 | 0x80, .family = 0, .footprint_x = 4, .footprint_y = 4, .footprint_z = 10,
                  .weight = 60};
    shapes[14] = {.flags = 0x100000, .family = 0, .footprint_x = 2, .footprint_y = 2, .footprint_z = 2};
    // Boxes for collision and gravity (see collision_shape).
    shapes[15] = {.flags = 0x2, .footprint_x = 2, .footprint_y = 2, .footprint_z = 2, .weight = 10};
    shapes[16] = {.flags = 0x2 | 0x1, .footprint_x = 1, .footprint_y = 4, .footprint_z = 4};
    shapes[17] = {.flags = 0x40, .footprint_x = 2, .footprint_y = 2, .footprint_z = 2};
    shapes[18] = {.flags = 0x2 | 0x1, .footprint_x = 4, .footprint_y = 4, .footprint_z = 0};
    shapes[19] = {.flags = 0x2, .footprint_x = 2, .footprint_y = 2, .footprint_z = 0, .weight = 5};
    shapes[20] = {.flags = 0x2 | 0x1, .footprint_x = 4, .footprint_y = 4, .footprint_z = 1};
    shapes[21] = {.flags = 0x2, .family = 2, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1, .weight = 1};
    shapes[22] = {.flags = 0x2, .family = 9, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1, .weight = 1};
    shapes[23] = {.flags = 0x2, .footprint_x = 2, .footprint_y = 2, .footprint_z = 5, .weight = 100};
    shapes[24] = {.flags = 0x2, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    shapes[25] = {.flags = 0x40, .footprint_x = 2, .footprint_y = 2, .footprint_z = 2, .weight = 1};
    shapes[26] = {.flags = 0x2 | 0x1, .footprint_x = 1, .footprint_y = 31, .footprint_z = 4};
    // Shapes that the world's services know by number.
    shapes.resize(1436);
    shapes[27] = {.flags = 0x2 | 0x1, .footprint_x = 31, .footprint_y = 31, .footprint_z = 0};  // floor slab
    shapes[33] = {.family = 1, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};  // switches
    shapes[73] = {.family = 5, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    shapes[372] = {.family = 9, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    shapes[625] = {.flags = 0x1, .family = 0, .footprint_x = 1, .footprint_y = 1};
    shapes[1143] = {.family = 0, .footprint_x = 2, .footprint_y = 1, .footprint_z = 2};
    shapes[273] = {.family = 13, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};  // keycard
    // Pickups: the item search finds them by their family, and its take keys take them. Flag 0x20000
    // would have those keys use them where they lie instead.
    shapes[814] = {.family = 10, .footprint_x = 2, .footprint_y = 1, .footprint_z = 1};  // weapon
    shapes[829] = {.family = 11, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};  // clip
    shapes[835] = {.family = 12, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};  // grenade
    shapes[849] = {.family = 13, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};  // medical kit
    shapes[1040] = {.flags = 0x2, .family = 0, .footprint_x = 2, .footprint_y = 2, .footprint_z = 3};  // crate
    // Copies shape 15's record, so it must come after shape 15 is set.
    shapes[no_marks_shape] = shapes[15];  // never carries marks
    // Later writes to an index replace earlier ones, so these helpers override the fixed records
    // above, and each call is overridden by the calls after it.
    add_glass_shape_records(shapes);
    shapes[render_shape::floor] = {.flags = 0x8, .footprint_x = 4, .footprint_y = 4, .footprint_z = 0};
    shapes[render_shape::pane] = {.flags = 0x800, .footprint_x = 1, .footprint_y = 2, .footprint_z = 3};
    shapes[render_shape::wide_frame] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    shapes[render_shape::no_entry] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    // Every sprite shape gets a 1 × 1 footprint with zero height, replacing any earlier record at
    // that number.
    for (const SpriteShape& sprite : sample_sprite_shapes()) shapes[sprite.shape] = {.footprint_x = 1, .footprint_y = 1};
    // Actor shapes with effect frames, the size of the guard.
    for (const std::uint16_t actor : {actor_shape::sentry, actor_shape::drone}) shapes[actor] = shapes[23];
    // A guard-sized actor that the reticle and precise aim pick (flag 0x10).
    shapes[actor_shape::turret] = shapes[23];
    // The copy keeps shape 23's flag 0x2 and adds 0x10.
    shapes[actor_shape::turret].flags |= 0x10;
    add_animated_scenery(shapes);
    add_inventory_shapes(shapes);
    add_new_game_shapes(shapes);
    add_combat_shapes(shapes);
    add_leak_shapes(shapes);
    add_breakage_shapes(shapes);
    add_player_key_shapes(shapes);
    add_lighting_shapes(shapes);
    add_shadow_room_shapes(shapes);
    add_npc_behaviour_shapes(shapes);
    // The shape whose flags set the rules of the scripts' fit test (flag 0x1: flat shapes take no
    // height), and the last shape but one, which a script question answers apart.
    shapes.resize(std::max<std::size_t>(shapes.size(), shape_2046 + 1));
    // Set after every helper, so no helper's record at 794 survives.
    shapes[fit_rule_shape] = {.flags = 0x2 | 0x1, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    shapes[shape_2046] = {.family = 0, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    return shapes;
}

}  // namespace halvrost::sample
