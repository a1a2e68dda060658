// Egg hatchers, teleports to destination eggs and map switches on the sample egg maps 12 and 13.
#include <algorithm>
#include <memory>

#include "effects_fixture.h"
#include "world/effects/eggs.h"
#include "world/effects/teleports.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// The actor collision shape; the range cases below depend on its 32-unit footprint.
constexpr std::uint16_t avatar_shape = sample::collision_shape::actor;  // 32 x 32 footprint
// Shape numbers that egg_at uses to find an egg by shape and exact position.
constexpr std::uint16_t trigger_egg = 9, teleport_egg = 11;

// Starts each test with the player standing far from every egg, and with hook calls written to the
// log.
class EggsTest : public EffectsTest {
protected:
    EggsTest() {
        // TeleportGuard state is reached through static calls rather than through a fixture
        // member, so it is cleared before each test, before anything can start a teleport.
        TeleportGuard::reset();
        log_hooks();
        // The player is an NPC record, so avatar_in_range and the teleports have a body to check
        // and move. It starts at far_away so that no egg sees the avatar until a test moves it.
        place_npc(item_id::player, avatar_shape, far_away);
    }

    // The map item of the shape at x, y.
    std::uint16_t egg_at(std::uint16_t shape, std::int32_t x, std::int32_t y) const {
        // A one-point area can still return items whose footprint covers that point, so each
        // candidate is checked for the exact shape and position as well.
        for (const std::uint16_t id : world.items_in_area(x, y, x, y))
            if (const Item* item = world.find_item(id); item && item->shape == shape && item->x == x && item->y == y)
                return id;
        // 0 means no such egg. The tests assert that the result is not 0 before they use it.
        return 0;
    }

    void move_avatar(std::int32_t x, std::int32_t y, std::int32_t z = 0) { world.move_item(item_id::player, x, y, z); }

    // This dereferences without a null check. That is only valid because the constructor always
    // places the player.
    WorldPosition avatar() const {
        const Item* item = world.find_item(item_id::player);
        return {item->x, item->y, item->z};
    }

    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    // The lines of the log that raise the egg's events.
    std::vector<std::string> egg_events(std::uint16_t egg) const {
        // Keeps the lines of the form "event N id" whose id is this egg.
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.starts_with("event ") && line.ends_with(" " + std::to_string(egg))) out.push_back(line);
        return out;
    }

    // Lies 1400 units from the centre in both x and y, far beyond the reaches of 64 and 32 units
    // that the range cases measure.
    const WorldPosition far_away{egg_maps::centre + 1400, egg_maps::centre + 1400, 0};
};

// The cases show a reach of 64 units in x and 32 in y each way from the egg. Beyond the egg, the
// avatar's box spans back 31 units from its position, so x + 95 still touches the range (95 − 31 =
// 64) and x + 96 does not. In y, 63 − 31 = 32 touches and 64 does not.
TEST_F(EggsTest, RangeByteGivesStepsOf32InXAndYAndHeightWithin48) {
    const std::uint16_t egg = egg_at(trigger_egg, egg_maps::trigger_x, egg_maps::trigger_y);
    ASSERT_NE(egg, 0);
    const std::int32_t x = egg_maps::trigger_x, y = egg_maps::trigger_y;
    struct Case {
        const char* name;
        WorldPosition at;
        bool inside;
    } cases[] = {
        {"on the egg", {x, y, 0}, true},
        {"64 short in x", {x - 64, y, 0}, true},
        {"65 short in x", {x - 65, y, 0}, false},
        {"box reaches from 95 beyond in x", {x + 95, y, 0}, true},
        {"box misses from 96 beyond in x", {x + 96, y, 0}, false},
        {"32 short in y", {x, y - 32, 0}, true},
        {"33 short in y", {x, y - 33, 0}, false},
        {"box reaches from 63 beyond in y", {x, y + 63, 0}, true},
        {"box misses from 64 beyond in y", {x, y + 64, 0}, false},
        {"48 above", {x, y, 48}, true},
        {"49 above", {x, y, 49}, false},
    };
    for (const Case& c : cases) {
        // avatar_in_range is a pure query, so no hatcher or tick is needed between cases.
        move_avatar(c.at.x, c.at.y, c.at.z);
        EXPECT_EQ(EggHatcher::avatar_in_range(world, egg), c.inside) << c.name;
    }
}

TEST_F(EggsTest, EnteringRaisesEventSevenAndLeavingEventTwentyOne) {
    const std::uint16_t egg = egg_at(trigger_egg, egg_maps::trigger_x, egg_maps::trigger_y);
    // When the flag is true, the avatar's state at start counts as the prior state, so only a
    // change fires. The avatar is far away here, so the first tick stays silent.
    start_egg_hatcher(kernel, world, egg, true);
    run_ticks(1);
    EXPECT_TRUE(egg_events(egg).empty());
    move_avatar(egg_maps::trigger_x + 10, egg_maps::trigger_y);
    run_ticks(2);
    // Exactly one event after two ticks inside the range: staying inside does not raise event 7
    // again.
    EXPECT_EQ(egg_events(egg), (std::vector<std::string>{"event 7 " + std::to_string(egg)}));
    move_avatar(egg_maps::trigger_x + 200, egg_maps::trigger_y);
    run_ticks(1);
    EXPECT_EQ(egg_events(egg).back(), "event 21 " + std::to_string(egg));
}

TEST_F(EggsTest, AvatarAlreadyInsideWhenTheHatcherStartsDoesNotFire) {
    const std::uint16_t egg = egg_at(trigger_egg, egg_maps::trigger_x, egg_maps::trigger_y);
    // The avatar stands on the egg before the hatcher starts.
    move_avatar(egg_maps::trigger_x, egg_maps::trigger_y);
    start_egg_hatcher(kernel, world, egg, true);
    run_ticks(2);
    EXPECT_TRUE(egg_events(egg).empty());
    // When the flag is false, the same starting position counts as an entry and raises event 7 on
    // the first tick.
    start_egg_hatcher(kernel, world, egg, false);
    run_ticks(1);
    EXPECT_EQ(egg_events(egg), (std::vector<std::string>{"event 7 " + std::to_string(egg)}));
}

TEST_F(EggsTest, TeleportEggSendsTheAvatarToItsDestinationEgg) {
    struct Case {
        const char* name;
        std::int32_t egg_x;
    } cases[] = {{"quality 0x0105", egg_maps::hold_x}, {"quality 0x0005", egg_maps::plain_x}};
    for (const Case& c : cases) {
        // The previous case left the avatar on map 13, so each case starts again on map 12 at
        // far_away.
        world.teleport_item(item_id::player, far_away.x, far_away.y, 0, egg_maps::first);
        const std::uint16_t egg = egg_at(teleport_egg, c.egg_x, egg_maps::teleport_y);
        ASSERT_NE(egg, 0) << c.name;
        start_egg_hatcher(kernel, world, egg, false);
        move_avatar(c.egg_x, egg_maps::teleport_y);
        run_ticks(2);
        EXPECT_EQ(world.map, egg_maps::second) << c.name;
        EXPECT_EQ(avatar(), (WorldPosition{egg_maps::destination_x, egg_maps::destination_y, 0})) << c.name;
        run_ticks(1);
        // One more tick after arrival clears the busy state in both cases.
        EXPECT_EQ(world.player_busy, 0) << c.name;
        EXPECT_FALSE(logged("arm autosave")) << c.name;
        // Ends this case's hatcher, then ticks once more, so that the next case starts without a
        // process left over from this one.
        kernel.terminate_all();
        run_ticks(1);
    }
}

TEST_F(EggsTest, HoldKeepsThePlayerBusyUntilArrivalAndKeepsAnEarlierBusyState) {
    // With hold set, player_busy becomes 1 at once, before any tick runs.
    start_teleport(kernel, world, egg_maps::second, 5, true);
    EXPECT_EQ(world.player_busy, 1);
    run_ticks(2);
    EXPECT_EQ(world.map, egg_maps::second);
    EXPECT_EQ(world.player_busy, 0);

    // This busy state was set before the teleport, not by it, so the arrival leaves it at 1.
    world.player_busy = 1;
    start_teleport(kernel, world, egg_maps::first, 5, true);
    run_ticks(2);
    EXPECT_EQ(world.map, egg_maps::first);
    EXPECT_EQ(world.player_busy, 1);
}

// Each failure prints the map and egg that were asked for, returns the avatar to map 12 at its old
// spot, clears the busy state and leaves no guard active.
TEST_F(EggsTest, MissingDestinationPutsTheAvatarBackOnItsOldMapAndSaysSo) {
    struct Case {
        const char* name;
        std::int32_t map;
        std::uint16_t egg;
        const char* message;
    } cases[] = {
        {"egg missing on another map", egg_maps::second, 7, "No destination for this egg! (map 13, egg 7)\n"},
        {"map missing from the data", egg_maps::missing_map, 5, "No destination for this egg! (map 99, egg 5)\n"},
        {"egg missing on this map", egg_maps::first, 9, "No destination for this egg! (map 12, egg 9)\n"},
    };
    for (const Case& c : cases) {
        world.teleport_item(item_id::player, far_away.x, far_away.y, 0, egg_maps::first);
        ::testing::internal::CaptureStderr();
        start_teleport(kernel, world, c.map, c.egg, true);
        run_ticks(2);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message) << c.name;
        EXPECT_EQ(world.map, egg_maps::first) << c.name;
        EXPECT_EQ(avatar(), far_away) << c.name;
        EXPECT_EQ(world.player_busy, 0) << c.name;
        EXPECT_FALSE(TeleportGuard::active()) << c.name;
    }
}

TEST_F(EggsTest, TeleportGuardStopsTeleportsAndBusyHolds) {
    {
        // While the guard lives, start_teleport neither sets the busy state nor moves the avatar,
        // even across two ticks.
        const TeleportGuard guard;
        start_teleport(kernel, world, egg_maps::second, 5, true);
        EXPECT_EQ(world.player_busy, 0);
        run_ticks(2);
    }
    EXPECT_EQ(world.map, egg_maps::first);
    EXPECT_EQ(avatar(), far_away);
}

TEST_F(EggsTest, ArrivingAtEggThirtyArmsTheAutosave) {
    // Without hold, a single tick is enough to arrive.
    start_teleport(kernel, world, egg_maps::second, egg_maps::map_entry_egg_number, false);
    run_ticks(1);
    EXPECT_EQ(avatar(), (WorldPosition{egg_maps::entry_x, egg_maps::entry_y, 0}));
    // Only this entry egg arms the autosave. The destination egg in the teleport test did not.
    EXPECT_TRUE(logged("arm autosave"));
}

TEST_F(EggsTest, SwitchMapEndsEveryProcessItselfIncludedThenTeleportsToEggThirty) {
    const std::uint16_t egg = egg_at(trigger_egg, egg_maps::trigger_x, egg_maps::trigger_y);
    const std::uint16_t hatcher = start_egg_hatcher(kernel, world, egg, false);
    world.reticle_target = 9;
    world.reticle_slot = 3;
    world.reticle_direction = 4;
    world.busy_holds = 2;
    // Takes effect within one tick. It ends every process (the hatcher and the switch process
    // itself), resets the reticle and busy_holds, sets the palette override, and stops sound and
    // auto fire.
    const std::uint16_t pid = start_switch_map(kernel, world, egg_maps::second);
    run_ticks(1);
    // A finished process may be gone from the kernel or still present and marked terminated, so
    // either result counts.
    EXPECT_TRUE(kernel.get_process(hatcher) == nullptr || kernel.get_process(hatcher)->terminated);
    EXPECT_TRUE(kernel.get_process(pid) == nullptr || kernel.get_process(pid)->terminated);
    EXPECT_EQ(world.palette_override, 1);
    EXPECT_EQ(world.reticle_target, 0);
    EXPECT_EQ(world.reticle_slot, -1);
    EXPECT_EQ(world.reticle_direction, 16);
    EXPECT_EQ(world.busy_holds, 0);
    EXPECT_TRUE(logged("stop auto fire"));
    EXPECT_NE(std::find(audio.calls.begin(), audio.calls.end(), "stop all"), audio.calls.end());
    EXPECT_NE(std::find(audio.calls.begin(), audio.calls.end(), "clear"), audio.calls.end());
    // The teleport to the entry egg of the new map follows in the next two ticks.
    run_ticks(2);
    EXPECT_EQ(world.map, egg_maps::second);
    EXPECT_EQ(avatar(), (WorldPosition{egg_maps::entry_x, egg_maps::entry_y, 0}));
    EXPECT_EQ(world.player_busy, 0);
}

TEST_F(EggsTest, FindEggTakesOnlyFrameOneTeleportEggsByTheLowByteOfTheQuality) {
    EXPECT_EQ(world.find_egg(5), egg_at(teleport_egg, egg_maps::destination_x, egg_maps::destination_y));
    EXPECT_NE(world.find_egg(5), 0);
    // Only frame-1 teleport eggs are indexed by the low byte of their quality, so a frame-0 egg
    // naming 7 gives no result.
    EXPECT_EQ(world.find_egg(7), 0);  // only a frame-0 teleport egg of map 12 names egg 7
}

}  // namespace
}  // namespace halvrost::testing
