// The wound notice around a blast, and sounds played once per item.
#include "combat_fixture.h"
#include "world/combat/wounds.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

using WoundsTest = CombatTest;

// Without hooks every probe is empty. With hooks, probes of a non-NPC item and of NPC id 7, which
// was never placed, are also empty. The placed NPC reports its 40 hit points and bleeds, and the
// robot shape does not bleed.
TEST_F(WoundsTest, ProbeNamesOnlyExistingNpcsWhileTheHookIsInstalled) {
    const std::uint16_t npc = place_npc(5, sample::collision_shape::actor, {range::centre, range::centre - 300, 0}, 40);
    const std::uint16_t robot = place_npc(6, combat_shape::robot, {range::centre + 100, range::centre - 300, 0}, 40);
    const std::uint16_t crate = place(sample::collision_shape::crate, {range::centre - 100, range::centre - 300, 0});
    EXPECT_EQ(probe_wound(world, npc).item, 0) << "no hook";
    log_hooks();
    EXPECT_EQ(probe_wound(world, crate).item, 0);
    EXPECT_EQ(probe_wound(world, 7).item, 0) << "no such NPC";
    const WoundProbe probe = probe_wound(world, npc);
    EXPECT_EQ(probe.item, npc);
    EXPECT_EQ(probe.hit_points, 40);
    EXPECT_EQ(probe.bleeds, 1);
    EXPECT_EQ(probe_wound(world, robot).bleeds, 0);
}

// A probe taken before any change reports no wound. Dropping hit points from 40 to 0 gives lost 40
// and fatal 1. Once the NPC is destroyed nothing is reported, even for a probe that claims 10 hit
// points.
TEST_F(WoundsTest, ReportRaisesTheWoundOnlyWhenHitPointsDropped) {
    log_hooks();
    const std::uint16_t npc = place_npc(5, sample::collision_shape::actor, {range::centre, range::centre - 300, 0}, 40);
    const WorldPosition centre{range::centre, range::centre - 200, 10};
    report_wound(world, probe_wound(world, npc), 4, centre);
    EXPECT_TRUE(wounds.empty());

    WoundProbe probe = probe_wound(world, npc);
    world.set_npc_u16(npc, npc_field::hit_points, 0);
    report_wound(world, probe, 4, centre);
    ASSERT_EQ(wounds.size(), 1u);
    EXPECT_EQ(wounds[0].item, npc);
    EXPECT_EQ(wounds[0].weapon, 4);
    EXPECT_EQ((WorldPosition{wounds[0].from_x, wounds[0].from_y, wounds[0].from_z}), centre);
    EXPECT_EQ(wounds[0].lost, 40);
    EXPECT_EQ(wounds[0].fatal, 1);

    probe.hit_points = 10;
    world.destroy_item(npc);
    report_wound(world, probe, 4, centre);
    EXPECT_EQ(wounds.size(), 1u) << "the NPC is gone";
}

// With once_keeps_playing set, a second call for item 5 is skipped while item 6 still plays. With
// audio set to null nothing is played, and npc_hit_points for id 300, where no NPC exists, gives
// 0.
TEST_F(WoundsTest, SoundOncePlaysNothingWhileItStillPlaysOrWithoutAudio) {
    audio.once_keeps_playing = true;
    play_sound_once(world, 5, 143);
    play_sound_once(world, 5, 143);
    play_sound_once(world, 6, 143);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"once 143 5", "once 143 6"}));
    world.audio = nullptr;
    play_sound_once(world, 7, 143);
    EXPECT_EQ(audio.calls.size(), 2u);
    EXPECT_EQ(npc_hit_points(world, 300), 0);
}

}  // namespace
}  // namespace halvrost::testing
