// The main loop's event step and one whole pass, with events injected through SDL_PushEvent on
// the dummy video and audio drivers.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "game/display.h"
#include "gamedata/config.h"
#include "game/game.h"
#include "game/gpu_lighting.h"
#include "game/launch_options.h"
#include "game/loop_events.h"
#include "game/main_loop.h"
#include "game_fixture.h"
#include "render/draw_item.h"
#include "sdl_video.h"
#include "ui/gamepad_input.h"
#include "ui/keyboard_input.h"
#include "world/kernel/kernel.h"

namespace halvrost {
namespace {

using testing::key_event;
using testing::push;

// Records what reaches the game.
class RecordingTarget final : public LoopEventTarget {
public:
    // When set, wants_key_capture is true, so pump sends plain presses to key_capture instead of
    // key_event, except Escape and repeats.
    bool binding = false;
    bool playing = true;
    std::vector<KeyStroke> keys;
    std::vector<std::uint16_t> captures;
    std::vector<std::vector<std::int32_t>> mouse;  // button (0 for motion), down, x, y
    std::vector<bool> fullscreen_calls;
    // Counts the F12 presses that reach toggle_original_display.
    int original_toggles = 0;

    bool in_play() override { return playing; }
    bool wants_key_capture() override { return binding; }
    void key_capture(std::uint16_t code) override { captures.push_back(code); }
    void key_event(const KeyStroke& stroke) override { keys.push_back(stroke); }
    void mouse_move(std::int32_t x, std::int32_t y) override { mouse.push_back({0, 0, x, y}); }
    void mouse_button(std::int32_t button, bool down, std::int32_t x, std::int32_t y) override {
        mouse.push_back({button, down ? 1 : 0, x, y});
    }
    // The fixed game pointer used in relative mouse mode: motion is reported as this point plus
    // the delta, so (100 + 3, 50 - 2) gives (103, 48), and a click lands on the point itself,
    // (100, 50).
    LayerPoint pointer() override { return {100, 50}; }
    // Absolute mouse positions have this origin subtracted: motion at (200, 100) becomes (40, 70)
    // and a click at (170, 40) becomes (10, 10).
    LayerPoint layer_origin() override { return {160, 30}; }
    void toggle_original_display() override { ++original_toggles; }
    void set_fullscreen(bool on) override { fullscreen_calls.push_back(on); }
};

class LoopEventsTest : public testing::SdlDummyTest {
protected:
    void SetUp() override {
        SdlDummyTest::SetUp();
        // The display is made after the dummy SDL is up and released before it goes down, so its
        // window never outlives the video subsystem.
        display_ = std::make_unique<Display>("t", 64, 48, 1, false);
    }
    void TearDown() override {
        display_.reset();
        SdlDummyTest::TearDown();
    }
    void pump() {
        // One call drains every queued event, passing the test's keyboard, gamepad and trace
        // stream.
        pump_events(state, {.display = *display_, .keyboard = keyboard_, .gamepad = gamepad_, .trace = trace_},
                    game);
    }
    bool window_fullscreen() const {
        // Reads the SDL window's own flag, apart from what the target recorded.
        return (SDL_GetWindowFlags(display_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    LoopState state;
    RecordingTarget game;
    std::unique_ptr<Display> display_;
    KeyboardInput keyboard_;
    GamepadInput gamepad_;
    std::ostringstream trace_;
};

TEST_F(LoopEventsTest, F11HeldTogglesTheOverlayOnceAndNeverReachesTheGame) {
    push(key_event(SDL_SCANCODE_F11, true));
    // The fourth argument marks a repeat; the held key must not toggle the overlay again.
    push(key_event(SDL_SCANCODE_F11, true, KMOD_NONE, 1));
    push(key_event(SDL_SCANCODE_F11, true, KMOD_NONE, 1));
    pump();
    EXPECT_TRUE(state.overlay);
    push(key_event(SDL_SCANCODE_F11, false));
    pump();
    EXPECT_TRUE(state.overlay) << "the release does nothing";
    push(key_event(SDL_SCANCODE_F12, true));
    push(key_event(SDL_SCANCODE_F12, false));
    pump();
    EXPECT_EQ(game.original_toggles, 1);
    EXPECT_TRUE(game.keys.empty());
}

TEST_F(LoopEventsTest, AltReturnTogglesFullscreenEvenWhileBindingAndReturnAloneIsAKey) {
    game.binding = true;
    // Each round is a press, a repeat and a release; only the press toggles, so the calls
    // alternate true, then false.
    for (const SDL_Keymod alt : {KMOD_LALT, KMOD_RALT}) {
        push(key_event(SDL_SCANCODE_RETURN, true, alt));
        push(key_event(SDL_SCANCODE_RETURN, true, alt, 1));
        push(key_event(SDL_SCANCODE_RETURN, false, alt));
        pump();
    }
    EXPECT_EQ(game.fullscreen_calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window_fullscreen());
    // Alt+Return is taken by the loop even while binding, so it is neither captured nor passed on
    // as a key.
    EXPECT_TRUE(game.captures.empty());
    EXPECT_TRUE(game.keys.empty());

    game.binding = false;
    push(key_event(SDL_SCANCODE_RETURN, true));
    push(key_event(SDL_SCANCODE_RETURN, false));
    pump();
    // Without Alt, Return is an ordinary key: its press and its release both reach key_event under
    // the PC return scan code.
    ASSERT_EQ(game.keys.size(), 2u);
    EXPECT_EQ(game.keys[0].scan, pc_scan::return_key);
    EXPECT_EQ(game.keys[0].down, 1);
    EXPECT_EQ(game.keys[1].down, 0);
    EXPECT_EQ(game.fullscreen_calls.size(), 2u);
}

TEST_F(LoopEventsTest, TheFirstReturnToAWindowUsesUpThePendingMaximise) {
    // The flag survives entering fullscreen and is used up on the first return to a window.
    state.pending_maximise = true;
    const auto toggle = [&] {
        push(key_event(SDL_SCANCODE_RETURN, true, KMOD_LALT));
        pump();
    };
    toggle();
    EXPECT_TRUE(state.pending_maximise) << "still fullscreen";
    toggle();
    EXPECT_FALSE(state.pending_maximise);
    EXPECT_EQ(game.fullscreen_calls, (std::vector<bool>{true, false}));
}

TEST_F(LoopEventsTest, BindingCapturesKeysAndButtonsButNotEscapeOrRepeats) {
    game.binding = true;
    // Not in play, so the click is neither a game click nor a mouse event.
    game.playing = false;
    push(key_event(SDL_SCANCODE_ESCAPE, true));
    push(key_event(SDL_SCANCODE_A, true, KMOD_NONE, 1));
    push(key_event(SDL_SCANCODE_A, true));
    push(key_event(SDL_SCANCODE_RIGHT, true));
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    push(click);
    pump();
    // A gives 0x1E and Right gives 0xCD, as PC scan codes; the right mouse button gives 256 + 2.
    // The repeated A and Escape are not captured.
    EXPECT_EQ(game.captures, (std::vector<std::uint16_t>{0x1E, 0xCD, 256 + 2}));
    ASSERT_FALSE(game.keys.empty());
    EXPECT_EQ(game.keys.front().scan, pc_scan::escape) << "Escape goes on as a normal key";
    EXPECT_TRUE(game.mouse.empty());
}

TEST_F(LoopEventsTest, MousePositionsAreOnTheLayerOrFollowTheGamePointerInRelativeMode) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 200;
    motion.motion.y = 100;
    motion.motion.xrel = 3;
    motion.motion.yrel = -2;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 170;
    click.button.y = 40;
    push(motion);
    push(click);
    pump();
    state.relative_mouse = true;
    push(motion);
    push(click);
    pump();
    // The first pair is layer positions, the second follows the game pointer; the worked numbers
    // are at pointer and layer_origin.
    EXPECT_EQ(game.mouse, (std::vector<std::vector<std::int32_t>>{
                              {0, 0, 40, 70}, {1, 1, 10, 10}, {0, 0, 103, 48}, {1, 1, 100, 50}}));
}

TEST_F(LoopEventsTest, QuitStopsTheLoopButLaterEventsStillArrive) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    push(key_event(SDL_SCANCODE_A, true));
    pump();
    EXPECT_FALSE(state.running);
    // The key pushed after the quit is still delivered in the same pump.
    EXPECT_EQ(game.keys.size(), 1u);
}

TEST_F(LoopEventsTest, PadTraceWritesEveryKeyboardStroke) {
    state.pad_trace = true;
    push(key_event(SDL_SCANCODE_A, true, KMOD_LSHIFT));
    push(key_event(SDL_SCANCODE_UP, false));
    pump();
    // Each stroke is traced with its PC scan code in hex, "ext" for extended keys such as Up, its
    // direction and its modifiers.
    EXPECT_EQ(trace_.str(), "[key] sdl keyboard 1e down shift\n[key] sdl keyboard 48 ext up\n");
}

// A started game of the sample data and what the loop borrows from the program entry.
class MainLoopTest : public testing::SdlDummyTest {
protected:
    const testing::GameFolder folder;
    // Members start in declaration order, so the folder exists before the game it starts.
    std::unique_ptr<Game> game = folder.make_started_game();
    LaunchOptions options;
    // Starts at 320 by 200; a pass fits it to the view, 640 by 480.
    Surface8 frame{320, 200, 0};
    RenderStats stats;
    GpuLighting gpu;
    std::ostringstream err, trace;
};

TEST_F(MainLoopTest, AQuitEventStillCompletesThePass) {
    {
        MainLoop loop(*game, options, frame, stats, gpu, err, trace);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
        const auto ticks_before = game->kernel().tick();
        loop.pass();
        EXPECT_FALSE(loop.running());
        // Even with the loop stopped, the pass still ticks the game.
        EXPECT_GT(game->kernel().tick(), ticks_before) << "the Game was ticked";
        EXPECT_EQ(frame.width, 640) << "the view was fitted and drawn";
        EXPECT_EQ(frame.height, 480);
        EXPECT_EQ(loop.display().texture_size(), std::make_pair(640, 480));
    }
    EXPECT_EQ(err.str(), "");
}

TEST_F(MainLoopTest, EveryPassAsksForTheGraphicsLightingButItIsTriedOnce) {
    MainLoop loop(*game, options, frame, stats, gpu, err, trace);
    loop.pass();
    // With lighting off the graphics lighting is never tried; once on, two passes try it once.
    EXPECT_FALSE(gpu.tried) << "lighting off";
    game->settings().lighting = true;
    loop.pass();
    loop.pass();
    EXPECT_TRUE(gpu.tried);
    // Only an occurrence past the first character is looked for, so a single message at the start
    // of err passes.
    EXPECT_EQ(err.str().find("3D lighting", 1), std::string::npos) << "one attempt per run";
}

TEST_F(MainLoopTest, AltReturnKeepsTheFullscreenStateInTheSettingsFile) {
    MainLoop loop(*game, options, frame, stats, gpu, err, trace);
    push(key_event(SDL_SCANCODE_RETURN, true, KMOD_LALT));
    loop.pass();
    EXPECT_TRUE(game->settings().fullscreen);
    // Each Alt+Return writes the new state to the settings file in the data folder, with either
    // Alt key.
    EXPECT_TRUE(read_config(folder.data() / "HALVROST.CFG").fullscreen);
    push(key_event(SDL_SCANCODE_RETURN, true, KMOD_RALT));
    loop.pass();
    EXPECT_FALSE(read_config(folder.data() / "HALVROST.CFG").fullscreen);
}

}  // namespace
}  // namespace halvrost
