#pragma once
// Map 14 of the sample data with its NPC eggs hatched: NPCs of the sample types starting in
// activities 2 to 12, the avatar in the open between the peaceful and the fighting row.

#include <cstdint>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/npc_types.h"
#include "npc_fixture.h"
#include "sample-data/npc_map_data.h"
#include "sample-data/npc_types_data.h"
#include "world/inventory/npc_spawn.h"

namespace halvrost::testing {

namespace npc_map = sample::npc_map;

class NpcMapTest : public NpcTest {
protected:
    NpcMapTest()
        : NpcTest({.map = npc_map::number, .centre = npc_map::centre, .camera_x = npc_map::avatar_x,
                   .camera_y = npc_map::avatar_y, .avatar_x = npc_map::avatar_x, .avatar_y = npc_map::avatar_y}),
          types(dtable::npc_types_from_archive(
              FlexArchive(sample::dtable_file(sample::sample_npc_types()), "DTABLE.FLX"))) {
        world.lcg_state = 7;
        world.random_state = 0x1234567;
        for (const npc_map::NpcEgg& egg : sample::npc_map_eggs()) npcs.push_back(hatch_at(egg.x, egg.y));
    }

    // The NPC hatched from the egg of map 14 with that activity (word6) and facing.
    std::uint16_t npc_of(std::uint16_t start_activity, std::uint8_t facing = 0) const {
        const auto eggs = sample::npc_map_eggs();
        for (std::size_t i = 0; i < eggs.size(); ++i)
            if (eggs[i].word6 == start_activity && eggs[i].facing == facing) return npcs[i];
        return 0;
    }

    dtable::NpcTypes types;
    std::vector<std::uint16_t> npcs;  // in the order of npc_map_eggs, 0 where none hatched

private:
    std::uint16_t hatch_at(std::int32_t x, std::int32_t y) {
        for (const auto& [id, item] : world.items)
            if (item.shape == 10 && item.x == x && item.y == y) return hatch_npc_egg(kernel, world, anim, types, id);
        return 0;
    }
};

}  // namespace halvrost::testing
