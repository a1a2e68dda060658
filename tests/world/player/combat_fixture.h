#pragma once
// The movement room with the combat control in the kernel: keys go through the key state to it,
// and the avatar holds a weapon in slot 1 and clips in slot 6.

#include <cstdint>
#include <memory>

#include "movement_fixture.h"
#include "world/player/combat_control.h"

namespace halvrost::testing {

namespace weapon_shape {
inline constexpr std::uint16_t burst_two = 815;   // BA-41 clips, fire delay 9
inline constexpr std::uint16_t energy = 816;      // 25 energy a shot, fire delay 20
inline constexpr std::uint16_t pump = 818;        // SG-A1 clips of 12, fire delay 25, reload sound 25
inline constexpr std::uint16_t burst_three = 820; // RP-22 clips, fire delay 6
inline constexpr std::uint16_t continuous = 909;  // 45 energy a shot
}  // namespace weapon_shape

namespace clip_shape {
inline constexpr std::uint16_t ba41 = 829;  // 20 rounds
inline constexpr std::uint16_t sga1 = 830;  // 12 rounds
}  // namespace clip_shape

inline constexpr std::uint8_t scan_space = 0x39;

class CombatControlTest : public MovementTest {
protected:
    CombatControlTest() {
        auto owned = std::make_unique<CombatControl>(world, anim, keys, control);
        combat = owned.get();
        kernel.add_process(std::move(owned));
        keys.hook = [this](const GameKeyEvent& event) { combat->key_event(event); };
        set_pose(4, 0);
        world.set_npc_u16(avatar, npc_field::energy, 1000);
    }

    // A weapon of the shape with `rounds` in the avatar's slot 1, made active.
    std::uint16_t arm_avatar(std::uint16_t shape, std::uint16_t rounds) {
        const std::uint16_t weapon = world.create_item(shape, 0);
        world.find_item(weapon)->quality = rounds;
        EXPECT_TRUE(world.set_inventory_slot(avatar, 1, weapon));
        world.set_npc_u16(avatar, npc_field::active_slot, 1);
        return weapon;
    }

    // `count` magazines of the shape in the avatar's slot 6.
    std::uint16_t give_clips(std::uint16_t shape, std::uint16_t count) {
        const std::uint16_t clip = world.create_item(shape, 0);
        world.find_item(clip)->quality = count;
        EXPECT_TRUE(world.set_inventory_slot(avatar, 6, clip));
        return clip;
    }

    void down(std::uint8_t scan) { keys.key(scan, 0, true, 0, 0, kernel.tick()); }
    void up(std::uint8_t scan) { keys.key(scan, 0, false, 0, 0, kernel.tick()); }

    // Kernel frames with the key daemon's auto-repeat after each.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            run_ticks(1);
            keys.auto_repeat(kernel.tick());
        }
    }

    std::uint16_t quality(std::uint16_t item) const {
        const Item* found = world.find_item(item);
        return found ? found->quality : 0;
    }

    CombatControl* combat = nullptr;
};

}  // namespace halvrost::testing
