// Frame composition on the sample data: the layer and the status bar in frames of other sizes, the
// view under a message box, effect sprites, and when the lighting object is made.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/frame_layout.h"
#include "game_fixture.h"
#include "world/npc_record.h"
#include "world/view_math.h"

namespace halvrost::testing {
namespace {

constexpr std::int32_t avatar_x = 1000;
constexpr std::int32_t avatar_y = 1000;

// A Game whose world holds the avatar with the camera on it.
struct ComposedGame {
    GameFolder folder;
    std::unique_ptr<Game> game = folder.make_game();

    ComposedGame() {
        place_actor(game->world(), 1, avatar_x, avatar_y);
        game->world().set_camera(avatar_x, avatar_y, 0);
    }

    Surface8 render(std::int32_t width, std::int32_t height, RenderStats* stats = nullptr) {
        Surface8 frame(width, height, 0);
        game->render(frame, stats);
        return frame;
    }
};

// The box (inclusive) of the pixels where two frames of one size differ; left > right when none.
struct DiffBox {
    std::int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

DiffBox diff_box(const Surface8& a, const Surface8& b) {
    DiffBox box;
    for (std::int32_t y = 0; y < a.height; ++y) {
        for (std::int32_t x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + x;
            if (a.pixels[i] == b.pixels[i]) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    }
    return box;
}

// The pixels the status bar changes in a frame of the size.
DiffBox status_bar_pixels(ComposedGame& composed, std::int32_t width, std::int32_t height) {
    composed.game->world().status_bar_shown = 0;
    const Surface8 without = composed.render(width, height);
    composed.game->world().status_bar_shown = 1;
    const Surface8 with = composed.render(width, height);
    return diff_box(without, with);
}

TEST(FrameCompose, LargerFrameCentresTheLayerAndKeepsTheStatusBarAtTheBottom) {
    ComposedGame composed;
    const DiffBox small = status_bar_pixels(composed, 640, 480);
    ASSERT_FALSE(small.empty());

    const DiffBox large = status_bar_pixels(composed, 1280, 720);
    EXPECT_EQ(composed.game->layer_position(), std::make_pair(320, 120));
    EXPECT_EQ(composed.game->world().view_max_x, 1279);
    EXPECT_EQ(composed.game->world().view_max_y, 719);
    // The bar's 640 x 480 window is columns 320-959 of rows 240-719.
    EXPECT_EQ(large.left, small.left + 320);
    EXPECT_EQ(large.right, small.right + 320);
    EXPECT_EQ(large.top, small.top + 240);
    EXPECT_EQ(large.bottom, small.bottom + 240);
}

TEST(FrameCompose, SmallFramesComeBack640By480) {
    ComposedGame composed;
    for (const auto& [width, height] : {std::pair{600, 400}, std::pair{1280, 400}, std::pair{1, 1}}) {
        const Surface8 frame = composed.render(width, height);
        EXPECT_EQ(frame.width, 640);
        EXPECT_EQ(frame.height, 480);
        EXPECT_EQ(frame.pixels.size(), 640u * 480u);
        EXPECT_EQ(composed.game->layer_position(), std::make_pair(0, 0));
    }
}

TEST(FrameCompose, WorldIsDrawnUnderTheMessageBox) {
    ComposedGame composed;
    RenderStats bare_stats;
    const Surface8 bare = composed.render(640, 480, &bare_stats);
    ASSERT_GT(bare_stats.drawn, 0u);

    composed.game->show_message("Door locked");
    RenderStats stats;
    const Surface8 boxed = composed.render(640, 480, &stats);
    EXPECT_EQ(stats.drawn, bare_stats.drawn);
    EXPECT_FALSE(diff_box(bare, boxed).empty());
}

TEST(FrameCompose, ScreenUpKeepsTheLargerViewAndCopiesItsCentre) {
    ComposedGame composed;
    composed.render(1280, 720);  // the view becomes 1280 x 720
    composed.game->show_message("Door locked");
    const Surface8 large = composed.render(1280, 720);
    const Surface8 small = composed.render(640, 480);
    EXPECT_EQ(composed.game->world().view_max_x, 1279);

    Surface8 centre(640, 480, 0);
    copy_centre(large, centre);
    EXPECT_TRUE(diff_box(centre, small).empty());
}

// With a screen up the view keeps its size, and is centred in a frame of another: the status bar
// is drawn once, at the frame's bottom edge, never with the view's own bottom edge as well.
TEST(FrameCompose, ScreenUpOverAViewOfAnotherSizeDrawsTheStatusBarOnceAtTheFramesBottom) {
    struct Case {
        const char* name;
        std::int32_t view_width, view_height, frame_width, frame_height;
    };
    const Case cases[] = {
        {"a smaller view", 640, 480, 1280, 960},
        {"a view smaller than the frame but larger than the layer", 800, 600, 1280, 960},
        {"a larger view", 1280, 960, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComposedGame composed;
        const DiffBox alone = status_bar_pixels(composed, 640, 480);
        ASSERT_FALSE(alone.empty());
        composed.render(c.view_width, c.view_height);
        composed.game->show_message("Door locked");
        const DiffBox bar = status_bar_pixels(composed, c.frame_width, c.frame_height);
        EXPECT_EQ(composed.game->world().view_max_x, c.view_width - 1);
        const std::int32_t dx = (c.frame_width - 640) / 2, dy = c.frame_height - 480;
        EXPECT_EQ(bar.left, alone.left + dx);
        EXPECT_EQ(bar.right, alone.right + dx);
        EXPECT_EQ(bar.top, alone.top + dy);
        EXPECT_EQ(bar.bottom, alone.bottom + dy);
    }
}

TEST(FrameCompose, EffectSpritesAreLeftOutWhileAScreenIsOpen) {
    ComposedGame composed;
    World& world = composed.game->world();
    // The sprite's own pixels: the difference a frame with it makes.
    const auto sprite_pixels = [&] {
        world.aim_slots[5] = {};
        const Surface8 bare = composed.render(640, 480);
        world.aim_slots[5] = {.shape = 1, .frame = 0, .x = avatar_x - 64, .y = avatar_y + 64, .height = 0};
        return diff_box(bare, composed.render(640, 480));
    };
    ASSERT_FALSE(sprite_pixels().empty());

    composed.game->screen_opened();
    EXPECT_TRUE(sprite_pixels().empty());
}

TEST(FrameCompose, PlayerInCombatCarriesItsWeaponOverlay) {
    constexpr std::uint16_t weapon = 300;
    constexpr std::uint16_t weapon_shape = 814;  // its overlay is frame 0 of shape 417 in action 0
    ComposedGame composed;
    World& world = composed.game->world();
    world.insert_item(Item{.id = weapon, .shape = weapon_shape});
    world.set_npc_u16(1, npc_field::inventory + 2, weapon);  // slot 1
    world.set_npc_u16(1, npc_field::active_slot, 1);
    const Surface8 calm = composed.render(640, 480);

    world.npcs[1][npc_field::state] |= npc_state::in_combat;
    const DiffBox overlay = diff_box(calm, composed.render(640, 480));
    ASSERT_FALSE(overlay.empty());
    // Drawn at the player's screen origin moved by the overlay's (0, -3), so over the player.
    const ScreenPoint player = project_to_view(avatar_x, avatar_y, 0, world.view_x, world.view_y);
    EXPECT_LE(overlay.top, player.y - 3);
    EXPECT_LE(overlay.left, player.x);
    EXPECT_GE(overlay.right, player.x - 16);
}

TEST(FrameCompose, LightingObjectIsMadeOnlyForTheEnhancedDisplay) {
    ComposedGame composed;
    Game& game = *composed.game;
    game.settings().lighting = true;
    game.toggle_original_display();
    const Surface8 original = composed.render(640, 480);
    EXPECT_EQ(game.world_lighting(), nullptr);
    std::vector<std::uint32_t> lit;
    EXPECT_FALSE(game.light_frame(original, lit));

    game.toggle_original_display();
    composed.render(640, 480);
    ASSERT_NE(game.world_lighting(), nullptr);
    EXPECT_EQ(game.world_lighting()->captured().width, 640);
}

}  // namespace
}  // namespace halvrost::testing
