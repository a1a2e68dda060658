/*
 * Checks that set_world_toggle keeps only the low byte of its value in world.toggle and moves the
 * frames of switch shapes to follow it, while an item of another shape keeps its frame.
 */
#include "world/world_toggle.h"

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace halvrost {
namespace {

class WorldToggleTest : public testing::WorldTest {
protected:
    // Creates an item and places it at (x, 300, 0), so the tests space their switches 600 apart
    // along x.
    std::uint16_t switch_at(std::uint16_t shape, std::uint8_t frame, std::int32_t x) {
        const std::uint16_t id = world.create_item(shape, frame);
        world.place_held(x, 300, 0);
        return id;
    }
    int frame(std::uint16_t id) const { return world.find_item(id)->frame; }
};

TEST_F(WorldToggleTest, SwitchesFollowTheToggle) {
    const std::uint16_t plain[] = {switch_at(33, 0, 100), switch_at(73, 0, 700), switch_at(372, 0, 1300),
                                   switch_at(625, 0, 1900)};
    const std::uint16_t plain_other = switch_at(33, 3, 2500);
    // Shape 1143 moves as a pair of frames: toggle 1 takes frames 0 and 1 to 2 and 3, and toggle 0
    // brings them back.
    const std::uint16_t paired0 = switch_at(1143, 0, 3100);
    const std::uint16_t paired1 = switch_at(1143, 1, 3700);
    const std::uint16_t other = switch_at(testing::shape::scenery, 0, 4300);

    set_world_toggle(world, 1);
    EXPECT_EQ(world.toggle, 1);
    for (std::uint16_t id : plain) EXPECT_EQ(frame(id), 1) << id;
    EXPECT_EQ(frame(plain_other), 3);
    EXPECT_EQ(frame(paired0), 2);
    EXPECT_EQ(frame(paired1), 3);
    EXPECT_EQ(frame(other), 0);

    set_world_toggle(world, 0x100);  // low byte 0
    EXPECT_EQ(world.toggle, 0);
    for (std::uint16_t id : plain) EXPECT_EQ(frame(id), 0) << id;
    EXPECT_EQ(frame(paired0), 0);
    EXPECT_EQ(frame(paired1), 1);
}

TEST_F(WorldToggleTest, PlainSwitchOnlyMovesFromTheOtherState) {
    const std::uint16_t at2 = switch_at(73, 2, 100);
    const std::uint16_t at3 = switch_at(73, 3, 700);
    // Toggle 2 leaves a frame-2 switch where it is and brings the frame-3 one to 2.
    set_world_toggle(world, 2);
    EXPECT_EQ(frame(at2), 2);
    EXPECT_EQ(frame(at3), 2);
}

}  // namespace
}  // namespace halvrost
