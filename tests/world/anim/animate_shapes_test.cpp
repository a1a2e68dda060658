/*
 * Tests animate_shapes and collect_animated_items on the sample animated scenery in the animation
 * room. Each test sets scenery down at the open spot through place_scenery, calls animate_shapes
 * with a current and a previous count and a frame_count callback whose answer the test sets
 * through frames_of, and then reads back each item's frame. Cases sit in small tables and are
 * wrapped in SCOPED_TRACE, so a failure names the inputs that caused it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "anim_room_fixture.h"
#include "world/anim/animate_shapes.h"

namespace halvrost::testing {
namespace {

using sample::first_animated_scenery;

// Shapes of the sample scenery by animation type, data and speed.
constexpr std::uint16_t type1_data0_speed3 = first_animated_scenery;
constexpr std::uint16_t type1_data3_speed1 = first_animated_scenery + 2;
constexpr std::uint16_t type3_data0_speed1 = first_animated_scenery + 6;
constexpr std::uint16_t type6_data0_speed3 = first_animated_scenery + 12;
constexpr std::uint16_t type6_data3_speed1 = first_animated_scenery + 14;

class AnimateShapesTest : public AnimRoomTest {
protected:
    // create_item makes the item with its frame narrowed to 8 bits, and place_held then sets it
    // down at the open spot, so no other item is near the scenery.
    std::uint16_t place_scenery(std::uint16_t shape, std::uint16_t frame) {
        const std::uint16_t id = world.create_item(shape, static_cast<std::uint8_t>(frame));
        world.place_held(open_x, open_y, 0);
        return id;
    }

    // Every shape reports this many frames; tests change it between calls to animate_shapes.
    std::uint32_t frames_of = 8;
    // The lambda reads frames_of through this on every call, so a new value takes effect on the
    // next animate_shapes without building a new callback.
    ShapeFrameCount frame_count = [this](std::uint16_t) { return frames_of; };
};

// The speed-3 shape is expected to step only when the count passes a multiple of 3 between
// previous and current: 2 to 3 steps, 4 to 7 steps because it passes 6, and 5 to 5 does not step.
TEST_F(AnimateShapesTest, SpeedGatesOnTheCountCrossingAMultiple) {
    struct Case {
        std::uint32_t current, previous;
        bool advances;
    };
    const std::uint16_t slow = place_scenery(type1_data0_speed3, 0);
    const std::uint16_t fast = place_scenery(type3_data0_speed1, 0);
    for (const Case& c : {Case{1, 0, false}, Case{2, 1, false}, Case{3, 2, true}, Case{4, 3, false}, Case{6, 5, true},
                          Case{7, 4, true}, Case{5, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << c.current << " after " << c.previous);
        // Both frames go back to 0 before each case, so each expectation measures a single call.
        world.set_frame(*world.find_item(slow), 0);
        world.set_frame(*world.find_item(fast), 0);
        animate_shapes(world, c.current, c.previous, frame_count);
        EXPECT_EQ(world.find_item(slow)->frame, c.advances ? 1 : 0);
        EXPECT_EQ(world.find_item(fast)->frame, 1);  // speed 1 always advances
    }
}

// A count of 3 after 2 passes a multiple of 3, so both speed-1 and speed-3 shapes step once and
// each case shows only what the type and data decide.
TEST_F(AnimateShapesTest, FramesAdvanceByTypeAndData) {
    struct Case {
        std::uint16_t shape, frame;
        std::uint32_t count;
        std::uint16_t want;
    };
    const std::vector<Case> cases{
        {type1_data0_speed3, 1, 4, 2}, {type1_data0_speed3, 3, 4, 0},  // cycles, 0 after the last
        {type1_data3_speed1, 2, 8, 0}, {type1_data3_speed1, 4, 8, 5}, {type1_data3_speed1, 5, 8, 3},  // groups of 3
        {type1_data3_speed1, 6, 7, 6},                                  // past the last frame: its group's start
        {type6_data0_speed3, 0, 4, 0}, {type6_data0_speed3, 2, 4, 3}, {type6_data0_speed3, 3, 4, 1},
        {type6_data3_speed1, 3, 8, 3}, {type6_data3_speed1, 4, 8, 5}, {type6_data3_speed1, 5, 8, 4},
        {type6_data3_speed1, 7, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.shape << " frame " << c.frame << " of " << c.count);
        frames_of = c.count;
        const std::uint16_t id = place_scenery(c.shape, c.frame);
        animate_shapes(world, 3, 2, frame_count);
        EXPECT_EQ(world.find_item(id)->frame, c.want);
        // Each case places a new item, so removing it keeps earlier cases from adding items that
        // this call would also animate.
        world.destroy_item(id);
    }
}

// Fifteen consecutive scenery shapes, each reporting 5 frames, run for 199 ticks; every frame must
// stay below 5, and moved shows at least one item actually left frame 0.
TEST_F(AnimateShapesTest, RandomTypesStayWithinTheShapesFrames) {
    std::vector<std::uint16_t> ids;
    for (std::uint16_t shape = first_animated_scenery; shape < first_animated_scenery + 15; ++shape)
        ids.push_back(place_scenery(shape, 0));
    frames_of = 5;
    bool moved = false;
    for (std::uint32_t tick = 1; tick < 200; ++tick) {
        animate_shapes(world, tick, tick - 1, frame_count);
        for (const std::uint16_t id : ids) {
            EXPECT_LT(world.find_item(id)->frame, 5);
            moved = moved || world.find_item(id)->frame != 0;
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(AnimateShapesTest, OnlyLooseItemsOnScreenAnimate) {
    // Every frame except 7 gets a large box, which puts it on screen; frame 7 gets no box, so it
    // is drawn nowhere.
    world.frame_box = [](std::uint16_t, std::uint16_t frame) -> std::optional<FrameBox> {
        if (frame == 7) return std::nullopt;  // frame 7 is drawn nowhere
        return FrameBox{1 << 20, 1 << 20, 1 << 19, 1 << 19};
    };
    const std::uint16_t loose = place_scenery(type3_data0_speed1, 0);
    place_scenery(type3_data0_speed1, 7);                     // off screen
    place_scenery(sample::collision_shape::crate, 0);          // no animation type
    const std::uint16_t chest = place_scenery(shape::container, 0);
    world.create_item(type3_data0_speed1, 0);                 // held
    world.put_held_front(chest);                              // contained
    world.create_item(type3_data0_speed1, 0);                 // left on the held stack
    const std::uint16_t effect = world.create_effect_item(type3_data0_speed1, 0);
    world.place_held(open_x, open_y, 0);
    // This check makes sure the effect item really exists, so its absence from the result is not
    // simply a failed creation.
    ASSERT_NE(effect, 0);

    // Of all the items made above, only the loose on-screen animated scenery is expected in the
    // result.
    EXPECT_EQ(collect_animated_items(world, 1, 0), (std::vector<std::uint16_t>{loose}));
}

}  // namespace
}  // namespace halvrost::testing
