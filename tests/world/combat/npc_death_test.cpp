// Death: the fall by the hit direction, torn and special corpses, death cries, and the player's
// DeathSilence.
#include "combat_fixture.h"
#include "world/anim/actor_anim_process.h"
#include "world/combat/apply_damage.h"
#include "world/combat/death_silence.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// Tests what apply_damage does when a hit kills an NPC. It covers whether the body falls forward
// or backward by hit direction and facing, corpses torn or changed by heavy or special shots,
// death cries, the player's death silence, and control passing back when another controlled NPC
// dies. The kill helper sends an unattributed hit. Results are read from the final NPC shape, the
// latest actor animation found for the NPC, the audio log, the active list and the death-silence
// process count. Each table case kills every process and clears the NPC record before the next
// case runs.
class NpcDeathTest : public CombatTest {
protected:
    void kill(std::uint16_t npc, std::int32_t damage, std::int32_t kind, std::int32_t direction) {
        world.apply_damage(kernel, anim,
                           {.target = npc, .direction = direction, .damage = damage, .shot_kind = kind});
    }

    std::uint16_t last_animation(std::uint16_t npc) const {
        std::uint16_t action = 0xFFFF;
        for (const auto& process : kernel.processes())
            if (const auto* a = dynamic_cast<const ActorAnimProcess*>(process.get()); a && a->item == npc) action = a->action;
        return action;
    }

    std::uint16_t shape_of(std::uint16_t npc) const { return world.find_item(npc)->shape; }

    const WorldPosition open{range::centre - 400, range::centre - 400, 0};
};

TEST_F(NpcDeathTest, FallsForwardWhenShotFromBehindAndBackwardFromTheFront) {
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::uint8_t facing;
        std::int32_t direction;
        std::uint16_t action;
        bool cries;
    } cases[] = {
        {"from behind", guard, 4, 4, 20, true},
        {"from behind and to the side", guard, 4, 1, 20, true},
        {"from the front", guard, 4, 12, 18, true},
        {"from the side", guard, 4, 10, 18, true},
        {"no direction", guard, 4, 16, 18, true},
        {"no action 20", combat_shape::robot, 4, 4, 18, false},
    };
    for (const Case& c : cases) {
        const std::uint16_t npc = place_npc(5, c.shape, open, 10, c.facing);
        world.add_active(npc);
        audio.calls.clear();
        kill(npc, 30, 1, c.direction);
        EXPECT_EQ(hit_points(npc), 0) << c.name;
        EXPECT_EQ(last_animation(npc), c.action) << c.name;
        EXPECT_TRUE(world.npc_dead(npc)) << c.name;
        const auto& active = world.active_list().slots();
        EXPECT_EQ(std::count(active.begin(), active.end(), npc), 0) << c.name;
        const bool cried = std::any_of(audio.calls.begin(), audio.calls.end(), [](const std::string& call) {
            return call == "once 136 5" || call == "once 140 5" || call == "once 143 5";
        });
        EXPECT_EQ(cried, c.cries) << c.name;
        EXPECT_EQ(audio.calls.front(), "stop item 5") << c.name;
        kernel.kill_processes(0, process_type::any, 1);
        kernel.delete_terminated();
        world.destroy_item(npc);
        world.npcs[npc] = {};
    }
}

TEST_F(NpcDeathTest, HeavyBlastsTearBodiesApartAndSpecialShotsLeaveSpecialCorpses) {
    struct Case {
        const char* name;
        std::int32_t kind, damage;
        std::uint16_t shape;
        std::uint16_t last_action;  // 0: 18 or 20 at random (burnt and charred bodies)
    } cases[] = {
        {"just below 3/5 of the draw", 3, 119, guard, 20},
        {"at 3/5 of the draw", 3, 120, combat_shape::burst, 23},
        {"plasma burns", 6, 30, combat_shape::burnt, 0},
        {"a charge chars", 14, 30, combat_shape::charred, 0},
        {"an electric bolt shocks", 15, 30, combat_shape::shocked, 20},
    };
    for (const Case& c : cases) {
        const std::uint16_t npc = place_npc(5, guard, open, std::min(c.damage, 100), 4);
        kill(npc, c.damage, c.kind, 4);
        EXPECT_EQ(shape_of(npc), c.shape) << c.name;
        const std::uint16_t action = last_animation(npc);
        if (c.last_action != 0)
            EXPECT_EQ(action, c.last_action) << c.name;
        else
            EXPECT_TRUE(action == 18 || action == 20) << c.name;
        kernel.kill_processes(0, process_type::any, 1);
        kernel.delete_terminated();
        world.destroy_item(npc);
        world.npcs[npc] = {};
    }
}

TEST_F(NpcDeathTest, PlayersDeathStartsOneSilenceThatPlaysSoundNineAfterThreeSeconds) {
    place_npc(item_id::player, guard, open, 10, 4);
    kill(item_id::player, 50, 1, 4);
    EXPECT_EQ(kernel.count_processes(0, process_type::death_silence), 1u);
    const auto sound_nine = [this] { return std::count(audio.calls.begin(), audio.calls.end(), "effect 9 64 255 0"); };

    run_ticks(150);
    EXPECT_EQ(sound_nine(), 0);
    run_ticks(90);
    EXPECT_EQ(sound_nine(), 1);
    EXPECT_EQ(kernel.count_processes(0, process_type::death_silence), 0u);
}

TEST_F(NpcDeathTest, AnotherControlledNpcsDeathHandsControlBack) {
    world.controlled_npc = 5;
    const std::uint16_t npc = place_npc(5, guard, open, 10, 4);
    kill(npc, 50, 1, 4);
    EXPECT_EQ(world.controlled_npc, 0);
    EXPECT_EQ(kernel.count_processes(0, process_type::death_silence), 0u);
}

}  // namespace
}  // namespace halvrost::testing
