#pragma once
// The avatar in the open part of the animation room under the player's control, with the key
// state and the movement control, and helpers that set its pose.

#include <cstdint>
#include <utility>
#include <vector>

#include "../npc/npc_fixture.h"
#include "world/kernel/process_types.h"
#include "world/player/key_input.h"
#include "world/player/key_modifiers.h"
#include "world/player/movement_control.h"

namespace halvrost::testing {

namespace pose {
inline constexpr std::uint8_t crouched = 0x01;
inline constexpr std::uint8_t crouched_steps = 0x02;  // the imported crouched steps are on
inline constexpr std::uint8_t front_roll = 0x04;      // the imported front roll is on
inline constexpr std::uint8_t walk_only_map = 0x08;   // the avatar stands on map 40
}  // namespace pose

class MovementTest : public NpcTest {
protected:
    // Ends every animation and puts the avatar in action `cur`, facing `facing`.
    void set_pose(std::uint16_t cur, std::uint32_t facing, std::uint8_t flags = 0) {
        kernel.kill_processes(avatar, process_type::actor_anim, 1);
        kernel.delete_terminated();
        world.busy_holds = 0;
        world.set_npc_u16(avatar, npc_field::action, cur);
        world.npc_record(avatar)[npc_field::direction] = static_cast<std::uint8_t>(facing);
        std::uint8_t& record_flags = world.npc_record(avatar)[npc_field::flags];
        record_flags = static_cast<std::uint8_t>((flags & pose::crouched) ? record_flags | npc_flag::crouched
                                                                          : record_flags & ~npc_flag::crouched);
        world.crouched_steps_enabled = (flags & pose::crouched_steps) != 0;
        world.front_roll_enabled = (flags & pose::front_roll) != 0;
        world.find_item(avatar)->map = (flags & pose::walk_only_map) ? 40 : room::number;
    }

    bool press(std::uint8_t scan, std::uint8_t extended, std::uint16_t modifiers = 0, std::uint16_t repeat = 1) {
        return control.key_event(GameKeyEvent{.scan = scan, .modifiers = modifiers, .frame = kernel.tick(), .down = 1,
                                              .extended = extended, .repeat = repeat});
    }

    // Presses through the key state, so that the key counts as held afterwards.
    void hold(std::uint8_t scan, std::uint8_t extended) { keys.key(scan, extended, true, 0, 0, kernel.tick()); }

    // Lets go of the key through the key state, which hands the release to the control.
    bool release(std::uint8_t scan, std::uint8_t extended) {
        bool taken = false;
        keys.hook = [&](const GameKeyEvent& event) { taken = control.key_event(event); };
        keys.key(scan, extended, false, 0, 0, kernel.tick());
        keys.hook = nullptr;
        return taken;
    }

    KeyInput keys;
    MovementControl control{kernel, world, anim, keys};
};

}  // namespace halvrost::testing
