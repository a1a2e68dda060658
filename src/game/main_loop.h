#pragma once
// The interactive run of the game program: the window and devices it opens, one pass of the main
// loop (events, time, gamepad, tick, view fitting, drawing, overlay, lighting, presentation) and
// the fixed tear-down order. Defined in main_loop_sdl.cpp. Main thread only; the loop never
// sleeps: presentation with vertical sync paces it.
//
// Failures: the Display's creation errors ("SDL video: ", "SDL window: ", ...) pass out of the
// constructor; an audio device or a graphics-processor lighting that cannot be opened is not an
// error (sound then advances by game time, lighting stays on the processor).

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_loop_target.h"
#include "game/loop_events.h"
#include "game/perf_overlay.h"

namespace halvrost {

class AudioDevice;
class Display;
class Game;
class GamepadInput;
class KeyboardInput;
struct GpuLighting;
struct LaunchOptions;
struct RenderStats;
struct Surface8;

// The window's title.
inline constexpr const char* window_title = "Halvrost: Ashgrave \u2014 TERVAL";

class MainLoop {
public:
    // Everything given must outlive the loop. Opens the window, the shift fix, the audio device
    // (when the Game has its sound), the gamepad and the bindings; `trace` takes the pad trace.
    MainLoop(Game& game, const LaunchOptions& options, Surface8& frame, RenderStats& stats, GpuLighting& gpu,
             std::ostream& err, std::ostream& trace);
    // The overlay's lines, the gamepad, the audio device, the 32-bit output, then the Display.
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // One whole pass; it completes even when a quit arrives in it.
    void pass();
    bool running() const { return state_.running; }
    LoopState& state() { return state_; }
    Display& display() { return *display_; }

private:
    struct Timer;
    void gamepad_step(double seconds);
    void relative_mouse_step();
    void fit_view_step();
    void draw_overlay();
    void update_title();
    bool light_and_present(FrameTimes& times);

    Game& game_;
    GameLoopTarget target_;
    const LaunchOptions& options_;
    Surface8& frame_;
    RenderStats& stats_;
    GpuLighting& gpu_;
    std::ostream& err_;
    std::ostream& trace_;
    std::unique_ptr<Display> display_;
    std::vector<std::uint32_t> output_;
    std::unique_ptr<AudioDevice> audio_device_;
    std::unique_ptr<GamepadInput> gamepad_;
    std::unique_ptr<KeyboardInput> keyboard_;
    PerfOverlay overlay_;
    LoopState state_;
    std::uint64_t previous_counter_ = 0;
    double counter_frequency_ = 1;
    double average_rate_ = 0;
};

// The whole interactive run: the loop until it ends, then the script faults on `err` and the
// loop's tear-down. The Game, the GPU lighting, the frame and the statistics stay with the caller,
// which destroys them after. True when an installed update asks for the program to start again.
bool run_interactive(Game& game, const LaunchOptions& options, Surface8& frame, RenderStats& stats, GpuLighting& gpu,
                     std::ostream& err);

}  // namespace halvrost
