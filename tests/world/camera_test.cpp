#include <gtest/gtest.h>

#include "world/view_math.h"
#include "world_fixture.h"

namespace halvrost {
namespace {

using testing::shape::actor;

class CameraTest : public testing::WorldTest {
protected:
    // The player (item 1), controlled and followed from the start, standing at x, y, z.
    void add_player(std::int32_t x, std::int32_t y, std::int32_t z = 0) {
        world.insert_item(Item{.id = 1, .shape = actor, .x = x, .y = y, .z = z, .npc = 1});
    }
    void move_player(std::int32_t x, std::int32_t y, std::int32_t z = 0) {
        world.take_item(1);
        world.place_held(x, y, z);
    }
    ScreenPoint player_on_screen() const {
        const Item& player = *world.find_item(1);
        return project_to_view(player.x, player.y, player.z, world.view_x, world.view_y);
    }
    ScreenPoint view() const { return {world.view_x, world.view_y}; }
};

TEST_F(CameraTest, ClassicViewAndItsMargins) {
    EXPECT_EQ(world.view_rect(), (ViewRect{0, 0, 639, 479}));
    EXPECT_EQ(world.margin_sum, 5);
    EXPECT_EQ(world.margin_diff, 3);
    world.set_view_size(1280, 960);
    EXPECT_EQ(world.margin_sum, 7);
    EXPECT_EQ(world.margin_diff, 5);
    world.set_view_size(640, 480);
    EXPECT_EQ(world.margin_sum, 5);
    EXPECT_EQ(world.margin_diff, 3);
}

TEST_F(CameraTest, SetCameraFramesThePointAndSnapsFromTheOldView) {
    world.set_camera(1000, 1000, 0);
    EXPECT_EQ(view(), (ScreenPoint{-320, 200}));
    EXPECT_EQ(world.camera_x, 1000u);
    // The first placement snaps from the new view, rounding -320 down to -384.
    EXPECT_EQ(world.snap_x, -384);
    EXPECT_EQ(world.snap_y, 128);
    EXPECT_EQ(world.fast_area, (FastArea{2 - 5, 2 + 5, -3, 3}));

    world.set_camera(3000, 1000, 20);
    EXPECT_EQ(view(), (ScreenPoint{680, 680}));
    EXPECT_EQ(world.snap_x, -384);  // taken from the view before the move
    EXPECT_EQ(world.snap_y, 128);
    EXPECT_EQ(world.camera_z, 20u);
    EXPECT_EQ(world.view_rect(), (ViewRect{0, 0, 639, 479}));
}

// Counts how often the item sounds are told that the view moved.
class VolumeCounter : public Audio, public SoundSources {
public:
    SoundSources& sound_sources() override { return *this; }
    void stop_item(std::uint16_t) override {}
    void update_volumes(const World&) override { ++updates; }
    int updates = 0;
};

TEST_F(CameraTest, EveryPlacementUpdatesTheItemSounds) {
    VolumeCounter sounds;
    world.audio = &sounds;
    world.set_camera(1000, 1000, 0);
    world.scroll_view(5, 5);
    world.set_view_size(800, 600);
    EXPECT_EQ(sounds.updates, 3);
}

TEST_F(CameraTest, LargeViewKeepsAReferenceWindowAroundTheCamera) {
    world.set_view_size(1280, 960);
    world.set_camera(1000, 1000, 0);
    EXPECT_EQ(view(), (ScreenPoint{-640, -40}));
    EXPECT_EQ(world.view_rect(), (ViewRect{320, 240, 959, 719}));
    world.reference_window = 0;
    EXPECT_EQ(world.view_rect(), (ViewRect{0, 0, 1279, 959}));
    world.reference_window = 1;

    // The followed player anchors the window: it stands at (320, 300) of it, clamped to the view.
    add_player(1000, 1000);
    move_player(1400, 1000);
    EXPECT_TRUE(world.anchor_valid);
    EXPECT_EQ(world.ref_x - world.view_x, 520);
    EXPECT_EQ(world.ref_y - world.view_y, 340);
    // Far off the view: the view scrolls, and the window stays inside it around the player.
    move_player(3000, 1000);
    const ViewRect window = world.view_rect();
    EXPECT_EQ(window.x1 - window.x0, 639);
    EXPECT_GE(player_on_screen().x, window.x0);
    EXPECT_LE(player_on_screen().x, window.x1);
}

TEST_F(CameraTest, FollowRescrollsWhenThePlayerLeavesTheComfortZone) {
    world.set_camera(1000, 1000, 0);
    add_player(1000, 1000);
    move_player(1100, 1000);  // stays in the middle: nothing moves
    EXPECT_EQ(view(), (ScreenPoint{-320, 200}));

    // Down and to the right: it ends at column 120, 40 pixels below the middle.
    move_player(1600, 1000);
    EXPECT_EQ(player_on_screen(), (ScreenPoint{120, 280}));
    // Off the left edge at the same height: column 639 - 119.
    move_player(1200, 1400);
    EXPECT_EQ(player_on_screen(), (ScreenPoint{520, 280}));
    // Near the bottom, off the left edge: the middle column.
    move_player(1600, 2400);
    EXPECT_EQ(player_on_screen(), (ScreenPoint{320, 280}));
}

TEST_F(CameraTest, SmoothFollowEasesInSmallMovesAndSnapsLargeOnes) {
    world.smooth_follow = 1;
    world.set_camera(1000, 1000, 0);
    add_player(1000, 1000);
    move_player(1000, 1000);  // where it stands already: no target
    EXPECT_FALSE(world.follow_target.valid);

    // 70 pixels down: the goal view y is 270.
    move_player(1100, 1100);
    ASSERT_TRUE(world.follow_target.valid);
    world.camera_follow(16667);
    EXPECT_EQ(view(), (ScreenPoint{-320, 200}));  // the new sample has no weight yet
    world.camera_follow(16667);
    EXPECT_EQ(view(), (ScreenPoint{-320, 201}));
    std::int32_t previous = world.view_y;
    for (int frame = 0; frame < 10; ++frame) {
        world.camera_follow(16667);
        EXPECT_GE(world.view_y, previous);
        EXPECT_LT(world.view_y, 270);
        previous = world.view_y;
    }
    for (int frame = 0; frame < 60; ++frame) world.camera_follow(16667);
    EXPECT_EQ(view(), (ScreenPoint{-320, 270}));

    // 950 pixels across in one move: the view is there after one step.
    move_player(3000, 1100);
    world.camera_follow(16667);
    EXPECT_EQ(view(), (ScreenPoint{630, 745}));
    EXPECT_EQ(world.trail.size(), 1u);

    // Nothing happens unless the followed item is the controlled one.
    move_player(3000, 1300);
    world.controlled_npc = 2;
    world.camera_follow(100000);
    EXPECT_EQ(view(), (ScreenPoint{630, 745}));

    // 160 pixels straight down is past the limit of 150 for y: it snaps too.
    world.controlled_npc = 1;
    move_player(3320, 1420);
    world.camera_follow(16667);
    EXPECT_EQ(view(), (ScreenPoint{630, 905}));
}

TEST_F(CameraTest, ScrollViewMovesTheViewByExactlyTheStepWhenSmooth) {
    world.set_camera(1000, 1000, 0);
    world.smooth_follow = 1;
    world.scroll_view(7, -3);
    EXPECT_EQ(view(), (ScreenPoint{-313, 197}));
    EXPECT_EQ(world.camera_x, 1001u);  // s = 7, t = 497: x = 2t + s, y = 2t - s
    EXPECT_EQ(world.camera_y, 987u);
    world.smooth_follow = 0;
    world.scroll_view(0, 0);
    EXPECT_EQ(view(), (ScreenPoint{-313, 196}));  // placed by the projection again
}

TEST_F(CameraTest, OnScreenTestsUseTheFrameBox) {
    world.set_camera(1000, 1000, 0);
    const Item item{.shape = 5, .x = 1000, .y = 1000};  // drawn at (320, 300)
    const ViewRect full = world.view_rect();
    EXPECT_FALSE(world.item_on_screen(item, full));  // no hook
    world.frame_box = [](std::uint16_t shape, std::uint16_t) -> std::optional<FrameBox> {
        if (shape != 5) return std::nullopt;
        return FrameBox{20, 10, 10, 9};  // box 310 ... 329 by 291 ... 300
    };
    struct Case {
        ViewRect rect;
        bool on, fully;
    };
    const Case cases[] = {
        {full, true, true},
        {{0, 0, 320, 479}, true, true},    // 11 of 20 columns: at least half
        {{0, 0, 318, 479}, true, false},   // 9 columns
        {{0, 0, 309, 479}, false, false},  // left of the box
        {{0, 0, 639, 299}, true, false},   // one row cut off
        {{330, 0, 639, 479}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(world.item_on_screen(item, c.rect), c.on) << c.rect.x1 << ", " << c.rect.y1;
        EXPECT_EQ(world.item_fully_on_screen(item, c.rect), c.fully) << c.rect.x1 << ", " << c.rect.y1;
    }
    const Item other{.shape = 6, .x = 1000, .y = 1000};
    EXPECT_FALSE(world.item_on_screen(other, full));
    EXPECT_FALSE(world.item_fully_on_screen(other, full));
}

}  // namespace
}  // namespace halvrost
