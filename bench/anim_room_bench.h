#pragma once
// The sample animation room for the actor and NPC benchmarks: the map with its ANIM.DAT, a kernel,
// and helpers that scatter items and place actors within `spread` (or a reach given) of the room's
// centre.

#include <cstdint>

#include "gamedata/anim_dat.h"
#include "gamedata/flex_archive.h"
#include "gamedata/random.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/anim_room_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost::bench {

namespace room = sample::anim_room;

inline constexpr std::int32_t spread = 1000;  // items lie within this of the room's centre

struct Room {
    Room()
        : maps(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT"),
          anim(AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()))),
          world(parse_typeflags(sample::typeflag_file(sample::sample_shape_records()))) {
        world.margin_sum = 12;
        world.margin_diff = 12;
        world.map_archive = &maps;
        world.populate_map(room::number);
        world.update_fast_area(room::centre, room::centre);
        world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{1 << 20, 1 << 20, 1 << 19, 1 << 19}; };
    }

    WorldPosition random_spot(std::int32_t reach = spread) {
        return {room::centre - reach + lcg_random(state, 2 * reach),
                room::centre - reach + lcg_random(state, 2 * reach), 0};
    }

    void place(std::uint16_t shape, std::uint16_t frame, std::int32_t reach = spread) {
        world.create_item(shape, static_cast<std::uint8_t>(frame));
        const WorldPosition at = random_spot(reach);
        world.place_held(at.x, at.y, at.z);
    }

    void place_actor(std::uint16_t id, std::uint16_t shape, WorldPosition at) {
        world.insert_item(Item{.id = id, .shape = shape, .npc = static_cast<std::uint8_t>(id)});
        world.move_item(id, at.x, at.y, at.z);
    }

    FlexArchive maps;
    AnimDat anim;
    World world;
    Kernel kernel;
    std::uint32_t state = 1;
};

}  // namespace halvrost::bench
