#pragma once
// The sample animation room (or another sample map) with NPCs that can fight: the guard shape with
// stand, walk, stance, weapon and fire actions (and the combat walk), drawn as small boxes so that
// "in view" is tested for real, and the avatar as the controlled actor.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../anim/anim_room_fixture.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"

namespace halvrost::testing {

// Where the NPCs play: a sample map, the centre of its fast area, the camera and the avatar.
struct NpcScene {
    std::int32_t map = room::number, centre = room::centre;
    std::int32_t camera_x = open_x, camera_y = open_y;
    std::int32_t avatar_x = open_x, avatar_y = open_y + 200;
};

class NpcTest : public AnimRoomTest {
protected:
    explicit NpcTest(const NpcScene& scene = {}) : AnimRoomTest(scene.map, scene.centre) {
        world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{32, 48, 16, 40}; };
        world.set_camera(scene.camera_x, scene.camera_y, 0);
        // One whole walk cycle per animation (the sample walk plays half a cycle at a time); the combat
        // walk is the same.
        AnimAction walk = *anim.action(actor_shape::guard, 1);
        walk.flags1 &= ~(anim_flag::looping | anim_flag::repeating);
        anim.set_action(actor_shape::guard, 1, walk);
        anim.set_action(actor_shape::guard, 36, walk);
        avatar = place_actor(item_id::player, actor_shape::avatar, scene.avatar_x, scene.avatar_y);
        world.controlled_npc = item_id::player;
    }

    std::uint16_t place_guard(std::uint16_t id, std::int32_t x, std::int32_t y, std::uint32_t direction = 0) {
        place_actor(id, actor_shape::guard, x, y);
        world.npc_record(id)[npc_field::direction] = static_cast<std::uint8_t>(direction);
        return id;
    }

    // Gives the actor a weapon of the shape in its active slot 1.
    void arm(std::uint16_t actor, std::uint16_t weapon_shape) {
        const std::uint16_t weapon = world.create_item(weapon_shape, 0);
        world.set_npc_u16(actor, npc_field::inventory + 2, weapon);
        world.set_npc_u16(actor, npc_field::active_slot, 1);
    }

    std::uint16_t activity(std::uint16_t id) const { return world.npc_u16(id, npc_field::activity); }

    std::uint32_t count(std::uint16_t id, std::uint16_t type) const { return kernel.count_processes(id, type); }

    // The actions of the item's live animations, in pid order.
    std::vector<std::pair<std::uint16_t, std::int32_t>> queued_anims(std::uint16_t id) const {
        std::vector<std::pair<std::uint16_t, std::int32_t>> out;
        for (const auto& p : kernel.processes())
            if (p && !p->terminated && p->item == id && p->type == process_type::actor_anim)
                if (auto* a = dynamic_cast<const ActorAnimProcess*>(p.get())) out.emplace_back(a->action, a->direction);
        return out;
    }

    // The sounds played once for the item so far (its voice lines), in order.
    std::vector<std::int32_t> lines_of(std::uint16_t id) const {
        std::vector<std::int32_t> out;
        const std::string suffix = " " + std::to_string(id);
        for (const std::string& call : audio.calls)
            if (call.starts_with("once ") && call.ends_with(suffix))
                out.push_back(std::stoi(call.substr(5, call.size() - 5 - suffix.size())));
        return out;
    }

    std::uint16_t avatar = 0;
};

}  // namespace halvrost::testing
