/*
 * Tests World::precise_aim_choice, which returns the item the pointer's screen angle picks, or 0
 * for none. The fixture turns precise aim on, sets the avatar's pose and places one turret at 200,
 * 200, which lies at angle 270. Table cases set one input and check the returned id, and cases
 * that change the world put it back before the next case runs.
 */
#include <gtest/gtest.h>

#include "aim_fixture.h"

namespace halvrost::testing {
namespace {

// A turret 200 units out in both x and y lies straight below the avatar on screen: angle 270.
constexpr double below = 270;

class PreciseAimTest : public AimTest {
protected:
    PreciseAimTest() {
        world.precise_aim = 1;
        set_pose(4, 6);
        // Every test aims at this turret unless it adds a second one.
        target = place_turret(40, 200, 200);
    }

    std::uint16_t choose(double angle) const { return world.precise_aim_choice(anim, angle); }

    std::uint16_t target = 0;
};

TEST_F(PreciseAimTest, TakesItemsWithinTwentyDegreesAndFavoursTheCurrentChoice) {
    struct Case {
        const char* name;
        double pointer;
        std::uint16_t current;
        bool taken;
    };
    // The 20-degree limit is strict: 19.5 off is taken and 20 is not. When auto_aim_item already
    // names the turret, 5 degrees come off its offset, so 24 off scores 19 and is taken, while 25
    // scores 20 and is refused. The last case is 270 - 360 + 10 = -80 degrees, which folds to 280,
    // 10 off.
    const std::vector<Case> cases{
        {"straight at it", below, 0, true},
        {"19.5 degrees off", below + 19.5, 0, true},
        {"19.5 degrees the other way", below - 19.5, 0, true},
        {"20 degrees off", below + 20, 0, false},
        {"current choice at 24 scores 19", below + 24, 40, true},
        {"current choice at 25 scores 20", below + 25, 40, false},
        {"folded round the circle", below - 360 + 10, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // auto_aim_item is set in every case, so the allowance for the current choice never
        // carries over from an earlier case.
        world.auto_aim_item = c.current;
        EXPECT_EQ(choose(c.pointer), c.taken ? target : 0);
    }
}

TEST_F(PreciseAimTest, TheNearerAngleWins) {
    // A second turret 200 units out in x only: on screen at about 333 degrees.
    const std::uint16_t second = place_turret(41, 200, 0);
    // Each angle picks the turret with the smaller offset: 5 degrees from the first turret, or the
    // second turret's own angle.
    EXPECT_EQ(choose(below + 5), target);
    EXPECT_EQ(choose(333), second);
}

TEST_F(PreciseAimTest, SkipsWhatCannotBeAimedAt) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"dead", [&] { world.npc_record(target)[npc_field::flags] |= npc_flag::dead; }},
        {"off the active list", [&] { world.remove_active(target); }},
        {"off screen", [&] { world.frame_box = [](std::uint16_t, std::uint16_t) { return std::nullopt; }; }},
        {"more than 1024 units up", [&] { world.find_item(target)->z = 1100; }},
        {"the controlled actor itself", [&] { world.controlled_npc = target; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "off screen" case replaces frame_box, so a copy is kept to put back.
        const auto box = world.frame_box;
        c.change();
        EXPECT_EQ(choose(below), 0);
        // Every change is undone whichever case ran, so each case starts from the same targetable
        // turret; activate puts it back on the active list.
        world.frame_box = box;
        world.controlled_npc = avatar;
        world.find_item(target)->z = 0;
        world.npc_record(target)[npc_field::flags] &= static_cast<std::uint8_t>(~npc_flag::dead);
        activate(target);
    }
    world.controlled_npc = 0;
    EXPECT_EQ(choose(below), 0) << "no controlled actor";
}

}  // namespace
}  // namespace halvrost::testing
