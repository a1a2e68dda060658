#include <gtest/gtest.h>

#include "key_strokes.h"
#include "pad_fixture.h"

namespace halvrost::testing {
namespace {

constexpr std::uint16_t alt = key_mod::left_alt | key_mod::alt;

class DirectionalMoveTest : public PadTest {
protected:
    DirectionalMoveTest() {
        pad.set_directional_move(true);
        pad.set_time(1000);
    }
};

TEST_F(DirectionalMoveTest, CompassKeyKeepsWithinThirtyDegreesAndPressesBeforeReleasing) {
    left_stick(45);
    EXPECT_EQ(at(1010), Strokes{press(pc_scan::keypad_9)});
    left_stick(70);
    EXPECT_EQ(at(1020), Strokes{});
    left_stick(80);
    EXPECT_EQ(at(1030), (Strokes{press(pc_scan::keypad_8), release(pc_scan::keypad_9)}));
    // The stick's own inputs stay silent while it moves.
    EXPECT_EQ(pad.take_captured(), std::vector<int>{});
}

TEST_F(DirectionalMoveTest, EightDirections) {
    const std::uint8_t keys[] = {pc_scan::keypad_6, pc_scan::keypad_9, pc_scan::keypad_8, pc_scan::keypad_7,
                                 pc_scan::keypad_4, pc_scan::keypad_1, pc_scan::keypad_2, pc_scan::keypad_3};
    std::uint32_t now = 1000;
    for (int e = 0; e < 8; ++e) {
        SCOPED_TRACE(e);
        left_stick(45.0 * e);
        EXPECT_EQ(at(now += 10), Strokes{press(keys[e])});
        left_stick(0, 0);
        EXPECT_EQ(at(now += 10), Strokes{release(keys[e])});
        now += 100;  // past the spring-back cooldown
    }
}

TEST_F(DirectionalMoveTest, FlickHoldsTheOldKeyForEightyMilliseconds) {
    left_stick(90);
    EXPECT_EQ(at(1010), Strokes{press(pc_scan::keypad_8)});
    left_stick(270);
    EXPECT_EQ(at(1020), Strokes{});
    EXPECT_EQ(at(1099), Strokes{});
    EXPECT_EQ(at(1100), (Strokes{press(pc_scan::keypad_2), release(pc_scan::keypad_8)}));
}

TEST_F(DirectionalMoveTest, FlickThatSettlesWeakReleases) {
    left_stick(90);
    at(1010);
    left_stick(270, 14000);  // below the push threshold, above the hold one
    EXPECT_EQ(at(1020), Strokes{});
    EXPECT_EQ(at(1100), Strokes{release(pc_scan::keypad_8)});
}

TEST_F(DirectionalMoveTest, SpringBackAfterReleaseIsIgnored) {
    left_stick(0);
    EXPECT_EQ(at(1010), Strokes{press(pc_scan::keypad_6)});
    left_stick(0, 0);
    EXPECT_EQ(at(1020), Strokes{release(pc_scan::keypad_6)});
    left_stick(180);
    EXPECT_EQ(at(1030), Strokes{});
    EXPECT_EQ(at(1099), Strokes{});
    // Held on past the cooldown, the push counts.
    EXPECT_EQ(at(1100), Strokes{press(pc_scan::keypad_4)});
}

TEST_F(DirectionalMoveTest, WhileAimingArrowsAreRelativeToTheAimAndHeldWithAlt) {
    pad.set_directional_aim(true);
    pad.set_aim_mode(true);
    right_stick(0);
    at(1010);
    double angle = -1;
    ASSERT_TRUE(pad.aim_direction(angle));
    EXPECT_DOUBLE_EQ(angle, 0);
    left_stick(90);
    EXPECT_EQ(at(1020), (Strokes{press(pc_scan::left_alt, 0, alt), press_ext(pc_scan::left, alt)}));
    // Turning the aim to 90 makes the same push "ahead".
    right_stick(90);
    EXPECT_EQ(at(1030), (Strokes{press_ext(pc_scan::up, alt), release_ext(pc_scan::left, alt)}));
    // Letting the aim go brings back the compass key without Alt.
    right_stick(0, 0);
    EXPECT_EQ(at(1040), (Strokes{release_ext(pc_scan::up, alt), release(pc_scan::left_alt), press(pc_scan::keypad_8)}));
    EXPECT_FALSE(pad.aim_direction(angle));
}

TEST_F(DirectionalMoveTest, MenuReleasesTheMoveAndTheStickGivesArrows) {
    left_stick(90);
    at(1010);
    pad.set_menu_mode(true);
    EXPECT_EQ(pad.take_keys(), (Strokes{release(pc_scan::keypad_8), press_ext(pc_scan::up)}));
    // Back in play the stick, still up, holds its direction key again at once.
    pad.set_menu_mode(false);
    EXPECT_EQ(at(1020), (Strokes{release_ext(pc_scan::up), press(pc_scan::keypad_8)}));
}

TEST_F(DirectionalMoveTest, TurningTheModeOffReleasesAndHandsTheStickBack) {
    left_stick(90);
    at(1010);
    pad.set_directional_move(false);
    EXPECT_EQ(pad.take_keys(), (Strokes{release(pc_scan::keypad_8), press_ext(pc_scan::up)}));
}

class PointerTest : public PadTest {};

TEST_F(PointerTest, UnboundDirectionsMoveThePointer) {
    std::int32_t dx = 0, dy = 0;
    // Default map: right stick left is TURN LEFT, so it does not move the pointer.
    axis(SDL_CONTROLLER_AXIS_RIGHTX, -32767);
    pad.pointer_motion(1.0, dx, dy);
    EXPECT_EQ(dx, 0);
    PadMap map;
    map.actions[pad_input::right_left] = PadMap::unbound;
    pad.set_pad_map(map);
    pad.pointer_motion(1.0, dx, dy);
    EXPECT_EQ(dx, -700);  // aim speed 3, full push
    EXPECT_EQ(dy, 0);
}

TEST_F(PointerTest, SpeedCurveDeadZoneAndRemainders) {
    std::int32_t dx = 0, dy = 0;
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 7000);  // inside the default dead zone
    pad.pointer_motion(1.0, dx, dy);
    EXPECT_EQ(dy, 0);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 19884);  // half way past the dead zone: a quarter of the speed
    pad.pointer_motion(1.0, dx, dy);
    EXPECT_EQ(dy, 175);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    std::vector<std::int32_t> steps;
    for (int frame = 0; frame < 4; ++frame) {
        pad.pointer_motion(0.001, dx, dy);
        steps.push_back(dy);
    }
    EXPECT_EQ(steps, (std::vector<std::int32_t>{0, 1, 1, 0}));  // 0.7 px a frame, remainders carried
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    pad.pointer_motion(0.001, dx, dy);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    pad.pointer_motion(0.001, dx, dy);
    EXPECT_EQ(dy, 0);  // the remainder was dropped at rest
}

TEST_F(PointerTest, SettingsOutOfRangeAreClamped) {
    std::int32_t dx = 0, dy = 0;
    PadMap map;
    map.aim_speed = 99;
    map.dead_zone = -5;
    pad.set_pad_map(map);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    pad.pointer_motion(1.0, dx, dy);
    EXPECT_EQ(dy, 1250);
    pad.pointer_motion(-1.0, dx, dy);
    EXPECT_EQ(dy, 0);
}

TEST_F(PointerTest, DirectionalAimKeepsThePointerStill) {
    pad.set_directional_aim(true);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    std::int32_t dx = 1, dy = 1;
    pad.pointer_motion(1.0, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(pad.take_keys(), Strokes{});  // the stick's inputs stay silent too
}

}  // namespace
}  // namespace halvrost::testing
