// The Game's mouse entries, the binding captures of the open screen and the hosting of screens:
// which of the message box, the modal screen and the avatar's mouse state an event reaches.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::GameFolder;

// Button numbers as mouse_button takes them: the held mask reads 1 for the left alone, 2 for the
// right alone and 3 for both.
constexpr int left = 1;
constexpr int right = 2;

// A screen that records what reaches it and can wait for a binding.
class ProbeScreen final : public ModalGump {
public:
    void draw(Surface8&) override {}
    void key(std::uint16_t) override {}
    // Presses and moves are stored in arrival order, so a test can compare the exact coordinates
    // the Game passed on.
    void mouse_down(std::int32_t x, std::int32_t y) override { downs.push_back({x, y}); }
    void mouse_move(std::int32_t x, std::int32_t y) override { moves.push_back({x, y}); }
    // A release records nothing; it only sets finished_ from finish_on_release, so a test arms
    // that flag before the release that should end the screen.
    void mouse_up(std::int32_t, std::int32_t) override { finished_ = finish_on_release; }
    // Key and pad captures follow the one capturing flag, so a test switches both at once.
    bool wants_key_capture() const override { return capturing; }
    void key_capture(std::uint16_t code) override { captured.push_back(code); }
    bool wants_pad_capture() const override { return capturing; }
    // Pad inputs land in the same vector as key codes, narrowed to 16 bits, so their order against
    // key captures can be checked.
    void pad_capture(int input) override { captured.push_back(static_cast<std::uint16_t>(input)); }
    bool finished() const override { return finished_; }
    bool shows_world() const override { return true; }

    std::vector<std::pair<std::int32_t, std::int32_t>> downs, moves;
    std::vector<std::uint16_t> captured;
    bool capturing = false;
    bool finish_on_release = false;
    bool finished_ = false;
};

class GameMouse : public ::testing::Test {
protected:
    // folder is declared before game, so it is built first and is ready when make_started_game
    // runs in this initializer.
    GameMouse() : game(folder.make_started_game()) {}

    // Pairs screen_opened with a close function that calls screen_closed, so the screen's level is
    // dropped when the Game closes it.
    ProbeScreen& open_probe() {
        auto screen = std::make_unique<ProbeScreen>();
        // The reference is taken before the move, because screen is empty afterwards; it stays
        // usable while the Game holds the screen.
        ProbeScreen& kept = *screen;
        game->screen_opened();
        game->show_modal(std::move(screen), [this](ModalGump&) { game->screen_closed(); });
        return kept;
    }

    GameFolder folder;
    std::unique_ptr<Game> game;
};

TEST_F(GameMouse, ButtonsOtherThanLeftAndRightAreIgnored) {
    game->mouse_move(100, 100);
    // Buttons 0, 3, 4 and -1 change neither the held mask nor the pointer, which stays at the x of
    // 100 set by the move above.
    for (const int button : {0, 3, 4, -1}) {
        game->mouse_button(button, true, 200, 200);
        EXPECT_EQ(game->mouse_buttons(), 0) << button;
        EXPECT_EQ(game->mouse_pointer().x(), 100) << button;
    }
    game->mouse_button(left, true, 10, 20);
    game->mouse_button(right, true, 10, 20);
    EXPECT_EQ(game->mouse_buttons(), 3);
    game->mouse_button(left, false, 10, 20);
    EXPECT_EQ(game->mouse_buttons(), 2);
}

TEST_F(GameMouse, WithoutAScreenTheAvatarsMouseStateGetsTheEvents) {
    game->mouse_button(right, true, 50, 60);
    game->mouse_button(right, false, 50, 60);
    // The avatar's mouse state needs steps before it queues anything for the right press and
    // release.
    for (int step = 0; step < 20; ++step) game->mouse_input().step();
    EXPECT_GT(game->mouse_input().queued(), 0u);
}

TEST_F(GameMouse, ARightButtonOverAScreenOnlyMovesThePointer) {
    ProbeScreen& screen = open_probe();
    // With a screen up, the right button still updates the mask and pointer, but the screen gets
    // no press and the avatar's state queues nothing.
    game->mouse_button(right, true, 300, 200);
    EXPECT_EQ(game->mouse_buttons(), 2);
    EXPECT_EQ(game->mouse_pointer().x(), 300);
    EXPECT_EQ(game->mouse_pointer().y(), 200);
    EXPECT_TRUE(screen.downs.empty());
    for (int step = 0; step < 20; ++step) game->mouse_input().step();
    EXPECT_EQ(game->mouse_input().queued(), 0u);

    game->mouse_button(left, true, 310, 210);
    EXPECT_EQ(screen.downs, (std::vector<std::pair<std::int32_t, std::int32_t>>{{310, 210}}));
    game->mouse_move(700, 5);
    // An x of 700 reaches the screen as 639, the last column of the 640-wide layer; the y of 5
    // passes unchanged.
    EXPECT_EQ(screen.moves, (std::vector<std::pair<std::int32_t, std::int32_t>>{{639, 5}})) << "kept on the layer";
    screen.finish_on_release = true;
    game->mouse_button(left, false, 310, 210);
    // The screen is gone right after the release call, and the kernel level is back to 1 through
    // the close function from open_probe.
    EXPECT_EQ(game->modal(), nullptr) << "the finish check follows the release";
    EXPECT_EQ(game->kernel().level(), 1);
}

TEST_F(GameMouse, TheMessageBoxTakesTheLeftButtonFirst) {
    ProbeScreen& screen = open_probe();
    game->show_message("DOOR LOCKED");
    // The button lies within the frame.
    const LayerRect frame = game->message_box()->frame(), button = game->message_box()->button();
    // The button's rectangle is relative to the frame, so the frame's origin is added to the
    // button's centre to get layer coordinates.
    const std::int32_t x = frame.x0 + (button.x0 + button.x1) / 2, y = frame.y0 + (button.y0 + button.y1) / 2;
    game->mouse_button(left, true, x, y);
    game->mouse_button(left, false, x, y);
    EXPECT_EQ(game->message_box(), nullptr);
    EXPECT_TRUE(screen.downs.empty());
    EXPECT_EQ(game->kernel().level(), 2) << "the screen's level stays";
}

TEST_F(GameMouse, CapturesGoToTheOpenScreenWhileItWaits) {
    EXPECT_FALSE(game->wants_key_capture());
    // With no screen open, a capture is dropped.
    game->key_capture(30);  // nowhere to go
    ProbeScreen& screen = open_probe();
    // An open screen alone is not enough; the Game asks the screen whether it is waiting.
    EXPECT_FALSE(game->wants_key_capture());
    screen.capturing = true;
    EXPECT_TRUE(game->wants_key_capture());
    EXPECT_TRUE(game->wants_pad_capture());
    game->key_capture(257);
    // A pad code reaches pad_capture while the screen is capturing, after the key code that came
    // first.
    game->pad_code(7);
    EXPECT_EQ(screen.captured, (std::vector<std::uint16_t>{257, 7}));
}

TEST_F(GameMouse, TheGamepadAimsOnlyInCombatWithNothingOpen) {
    World& world = game->world();
    // The last argument puts actor 40 in combat; the gamepad aims once that actor is also the
    // controlled one.
    testing::place_actor(world, 40, 3000, 3000, true);
    world.controlled_npc = 40;
    EXPECT_TRUE(game->wants_aim());
    open_probe();
    EXPECT_FALSE(game->wants_aim());
    game->close_modal();
    world.controlled_npc = 0;
    EXPECT_FALSE(game->wants_aim());
}

TEST_F(GameMouse, AScreenReplacedWhileHeldLeavesNoLevelBehind) {
    open_probe();
    bool new_closed = false;
    // Replacing the probe keeps a single modal level: the level stays 2, not 3.
    game->show_modal(std::make_unique<ProbeScreen>(), [&](ModalGump&) { new_closed = true; });
    EXPECT_EQ(game->kernel().level(), 2);
    game->close_modal();
    EXPECT_TRUE(new_closed) << "the new screen's on-close function";
    // The new close function never calls screen_closed, yet after one tick the level is back to 1.
    game->tick(16666);
    EXPECT_EQ(game->kernel().level(), 1);
}

// The right button walks the avatar; let go while a screen is up, its release never reaches the
// avatar's mouse state, yet once play resumes the walk ends as the release would have ended it.
TEST_F(GameMouse, AButtonLetGoUnderAScreenEndsItsWalkOncePlayResumes) {
    // Advances the game by the given number of capture-length ticks.
    const auto play = [&](int ticks) {
        for (int tick = 0; tick < ticks; ++tick) game->tick(testing::capture_dt);
    };
    const auto place = [&] {
        // Position as a tuple, so places can be compared whole.
        const Item& player = *game->world().find_item(item_id::player);
        return std::tuple(player.x, player.y, player.z);
    };
    const auto before = place();
    game->mouse_button(right, true, 320, 200);
    play(60);
    EXPECT_NE(place(), before) << "the right button walks";
    open_probe();
    // This release arrives while the probe is up, so it goes nowhere near the avatar's mouse
    // state.
    game->mouse_button(right, false, 320, 200);
    game->close_modal();
    play(60);
    // The first 60 ticks let the walk end; the next 60 must leave the player where it stopped and
    // not animating.
    const auto stopped = place();
    play(60);
    EXPECT_EQ(place(), stopped);
    EXPECT_FALSE(game->kernel().is_animating(item_id::player));
}

}  // namespace
}  // namespace halvrost
