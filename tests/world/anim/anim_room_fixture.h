#pragma once
// The sample animation room (map 7) with the sample ANIM.DAT, a kernel, sounds that log, and
// actors placed by id; every item counts as on screen unless a test says otherwise.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../sample_map_fixture.h"
#include "sample-data/actor_anim_data.h"
#include "sample-data/anim_room_data.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/start_actor_anim.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost::testing {

namespace actor_shape = sample::actor_shape;
namespace actor_action = sample::actor_action;
namespace room = sample::anim_room;

// A spot with nothing around it for 600 units.
inline constexpr std::int32_t open_x = room::centre - 700, open_y = room::centre - 900;

// The id the tests give the NPC they place.
inline constexpr std::uint16_t guard_id = 20;

class AnimRoomTest : public SampleMapTest {
protected:
    AnimRoomTest() : SampleMapTest(room::number, room::centre) {}
    // Another sample map with the same helpers.
    AnimRoomTest(std::int32_t number, std::int32_t centre) : SampleMapTest(number, centre) {}

    // Puts an actor of the shape with that id (1 to 255) at x, y, z.
    std::uint16_t place_actor(std::uint16_t id, std::uint16_t shape, std::int32_t x, std::int32_t y,
                              std::int32_t z = 0) {
        world.insert_item(Item{.id = id, .shape = shape, .npc = static_cast<std::uint8_t>(id)});
        world.move_item(id, x, y, z);
        return id;
    }

    std::uint16_t start(std::uint16_t item, std::uint16_t action, std::int32_t direction,
                        std::uint32_t cap = 0, std::uint8_t flags = 0) {
        return start_actor_anim(kernel, world, anim,
                                {.item = item, .action = action, .direction = direction, .queue_cap = cap,
                                 .flags = flags});
    }

    // Runs frames until the item has no animation left (at most `limit` ticks).
    void run_until_still(std::uint16_t item, int limit = 600) {
        for (int i = 0; i < limit && kernel.is_animating(item); ++i) run_ticks(1);
    }

    ActorAnimProcess* anim_process(std::uint16_t pid) {
        return dynamic_cast<ActorAnimProcess*>(kernel.get_process(pid));
    }

    WorldPosition position(std::uint16_t item) const {
        const Item* found = world.find_item(item);
        return found ? WorldPosition{found->x, found->y, found->z} : WorldPosition{};
    }

    std::uint8_t& record_byte(std::uint16_t item, std::size_t field) { return world.npc_record(item)[field]; }
};

}  // namespace halvrost::testing
