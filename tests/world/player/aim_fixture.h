#pragma once
// The movement room with targets for aiming: turrets (targetable NPCs) placed around the avatar and
// put on the list of active items.

#include <algorithm>
#include <cstdint>

#include "movement_fixture.h"
#include "world/kernel/process_types.h"
#include "world/player/aim_geometry.h"

namespace halvrost::testing {

class AimTest : public MovementTest {
protected:
    AimTest() { world.reticle_on = 0; }

    // A turret NPC at the avatar's position moved by dx, dy.
    std::uint16_t place_turret(std::uint16_t id, std::int32_t dx, std::int32_t dy) {
        const Item* a = world.find_item(avatar);
        place_actor(id, actor_shape::turret, a->x + dx, a->y + dy);
        activate(id);
        return id;
    }

    std::uint16_t place_item(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.place_held(x, y, z);
        return id;
    }

    void activate(std::uint16_t id) {
        const auto& slots = world.active_list().slots();
        if (std::find(slots.begin(), slots.end(), id) == slots.end()) world.add_active(id);
    }

    const AimSlot& slot(std::int32_t index) const { return world.aim_slots.at(static_cast<std::size_t>(index)); }

    std::uint32_t sprites() const { return kernel.count_processes(0, process_type::sprite); }
};

}  // namespace halvrost::testing
