// The interactive main loop through SDL: set-up, one pass, tear-down.
#include <SDL.h>

#include <cstdio>
#include <iostream>

#include "audio/audio_device.h"
#include "game/display.h"
#include "game/frame_layout.h"
#include "game/game.h"
#include "game/game_overlay.h"
#include "game/gpu_lighting.h"
#include "game/launch_options.h"
#include "game/main_loop.h"
#include "game/pad_step.h"
#include "game/run_status.h"
#include "game/sample_clock.h"
#include "game/view_fit.h"
#include "render/draw_item.h"
#include "ui/gamepad_input.h"
#include "ui/key_name.h"
#include "ui/key_translation.h"
#include "ui/keyboard_input.h"
#include "ui/pad_debug.h"
#include "ui/pad_map.h"
#include "ui/shift_fix.h"
#include "usecode/uc_machine.h"
#include "usecode/uc_report.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Window size factor handed to the Display together with the layer size.
constexpr std::int32_t window_scale = 2;
// Frame-rate average: each pass adds 0.05 / seconds and keeps 0.95 of the old value, so at a
// steady 60 passes a second it settles at 3 / 0.05 = 60.
constexpr double rate_weight = 0.05, rate_keep = 0.95;
constexpr double milliseconds_per_second = 1e3;

}  // namespace

// Milliseconds between two reads of the performance counter.
struct MainLoop::Timer {
    explicit Timer(double counter_frequency) : frequency(counter_frequency) {}
    double frequency;
    std::uint64_t start = SDL_GetPerformanceCounter();
    double lap() {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        // Counter ticks over ticks per second, in milliseconds; each lap restarts from now, so
        // successive laps split one interval without overlap.
        const double ms = static_cast<double>(now - start) * milliseconds_per_second / frequency;
        start = now;
        return ms;
    }
};

MainLoop::MainLoop(Game& game, const LaunchOptions& options, Surface8& frame, RenderStats& stats, GpuLighting& gpu,
                   std::ostream& err, std::ostream& trace)
    : game_(game), target_(game), options_(options), frame_(frame), stats_(stats), gpu_(gpu), err_(err),
      trace_(trace) {
    game.set_settings_path(game.data_folder() / settings_file_name);
    // Either the saved setting or the launch option starts the window fullscreen.
    const bool fullscreen = game.settings().fullscreen || options.fullscreen;
    display_ = std::make_unique<Display>(window_title, layer_width, layer_height, window_scale, fullscreen);
    display_->set_gamma(options.gamma);
    install_shift_fix();
    // The keyboard page names character keys after the layout in use.
    set_key_char_hook(key_layout_char);
    // Outside classic mode a windowed start is maximised now; a fullscreen start defers this to
    // its first switch to a window in the event step.
    if (!options.classic && !fullscreen) display_->maximize();
    state_.pending_maximise = fullscreen && !options.classic;
    if (GameAudio* audio = game.audio()) {
        audio_device_ = open_audio_device(&audio->mixer());
        // A device id of 0 means the audio device did not open; the game is told either way.
        game.set_audio_device_open(audio_device_->id() != 0);
    }
    SDL_ShowCursor(SDL_DISABLE);
    gamepad_ = std::make_unique<GamepadInput>();
    gamepad_->open();
    // The rumble callback holds a raw pointer to the gamepad; the destructor clears it before the
    // gamepad is reset.
    game.set_rumble([pad = gamepad_.get()](std::uint16_t low, std::uint16_t high, std::uint32_t ms) {
        pad->rumble(low, high, ms);
    });
    if (pad_debug_enabled()) {
        start_pad_debug_output();
        state_.pad_trace = true;
    }
    gamepad_->set_pad_map(pad_map_from_config(game.settings()));
    keyboard_ = std::make_unique<KeyboardInput>();
    keyboard_->set_bindings(game.settings().keymap);
    state_.overlay = options.perf;
    previous_counter_ = SDL_GetPerformanceCounter();
    counter_frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
}

MainLoop::~MainLoop() {
    overlay_.clear_lines();
    game_.set_rumble({});
    gamepad_.reset();
    if (audio_device_) {
        close_audio_device(*audio_device_);
        audio_device_.reset();
        game_.set_audio_device_open(false);
    }
    output_ = {};
    set_key_char_hook({});
    display_.reset();
}

void MainLoop::pass() {
    pump_events(state_, {.display = *display_, .keyboard = *keyboard_, .gamepad = *gamepad_, .trace = trace_},
                target_);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // One full pass in seconds, measured between the counter reads taken right after each pass's
    // event pump.
    const double seconds = static_cast<double>(now - previous_counter_) / counter_frequency_;
    // A zero interval gives a zero sample instead of a division by zero.
    const double rate_sample = seconds > 0 ? rate_weight / seconds : 0;
    gamepad_step(seconds);
    FrameTimes times;
    times.frame = seconds * milliseconds_per_second;
    Timer timer(counter_frequency_);
    // The game advances by the measured interval in whole microseconds, with the fraction
    // truncated.
    game_.tick(static_cast<std::uint32_t>(seconds * microseconds_per_second));
    times.game = timer.lap();
    // The game can end the loop itself; the rest of the pass still runs.
    if (target_.wants_quit()) state_.running = false;
    relative_mouse_step();
    fit_view_step();
    display_->set_smooth(game_.settings().smoothscaling && !game_.original_display());
    ensure_gpu_lighting(gpu_, game_, err_);
    // This lap is thrown away so that the draw time covers only rendering, not view fitting or
    // lighting set-up.
    timer.lap();
    game_.render(frame_, &stats_);
    times.draw = timer.lap();
    if (state_.overlay) draw_overlay();
    average_rate_ = rate_sample + rate_keep * average_rate_;
    if (options_.debug_title) update_title();
    const bool lit = light_and_present(times);
    // Lighting statistics are sampled only for passes that produced a lit frame.
    overlay_.add_sample(times, lit ? captured_lighting_stats(game_.world_lighting()) : nullptr);
    previous_counter_ = now;
}

void MainLoop::gamepad_step(double seconds) {
    pad_step(*gamepad_, target_, game_, {.now_ms = SDL_GetTicks(), .seconds = seconds},
             state_.pad_trace ? &trace_ : nullptr);
}

// Relative mouse exactly while in play; when it ends, the system pointer appears where the game's
// pointer was.
void MainLoop::relative_mouse_step() {
    const bool wanted = target_.in_play();
    // SDL's mouse mode is changed only when the in-play state changes, not on every pass.
    if (wanted == state_.relative_mouse) return;
    state_.relative_mouse = wanted;
    SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
    if (wanted) return;
    const LayerPoint pointer = target_.pointer(), origin = target_.layer_origin();
    // The game's layer position plus the layer origin gives the window position, the reverse of
    // the mapping in the event step.
    display_->warp_pointer(pointer.x + origin.x, pointer.y + origin.y);
}

void MainLoop::fit_view_step() {
    Config& settings = game_.settings();
    const auto [width, height] = display_->output_size();
    const FittedView view = fit_view({.output_width = width,
                                      .output_height = height,
                                      .fixed_size = options_.classic || !settings.nativeresolution,
                                      .zoom = settings.viewzoom});
    // The largest zoom that fits is written back every pass, before the size test, so it follows
    // window resizes.
    settings.maximum_zoom = view.fit_percent;
    // The frame is replaced, zero-filled, only when the fitted size changes; otherwise it and its
    // contents are kept.
    if (view.width == frame_.width && view.height == frame_.height) return;
    frame_ = Surface8(view.width, view.height, 0);
    display_->resize(view.width, view.height);
}

void MainLoop::draw_overlay() { draw_game_overlay(game_, frame_, overlay_, gpu_.object.get()); }

void MainLoop::update_title() {
    const auto [width, height] = display_->output_size();
    char view[64];
    // snprintf truncates the text to the 64-byte buffer.
    std::snprintf(view, sizeof view, "  view %dx%d in %dx%d", frame_.width, frame_.height, width, height);
    display_->set_title(status_line(status_figures(game_, stats_, average_rate_)) + view);
}

bool MainLoop::light_and_present(FrameTimes& times) {
    Timer timer(counter_frequency_);
    // The laser pass gets the lit flag and writes into the same 32-bit output.
    const bool lit = game_.light_frame(frame_, output_);
    const bool laser = game_.render_laser(frame_, output_, lit);
    times.light = timer.lap();
    // Either 32-bit result is shown as RGB; with neither, the 8-bit frame goes out through the
    // world's palette.
    if (lit || laser) display_->present_rgb(output_, frame_.width, frame_.height);
    else display_->present_indexed(frame_, game_.world().palette);
    times.show = timer.lap();
    return lit;
}

bool run_interactive(Game& game, const LaunchOptions& options, Surface8& frame, RenderStats& stats, GpuLighting& gpu,
                     std::ostream& err) {
    auto loop = std::make_unique<MainLoop>(game, options, frame, stats, gpu, err, std::cout);
    while (loop->running()) loop->pass();
    // The fault report is written after the last pass, while the loop and its devices are still
    // open.
    err << fault_report(game.usecode());
    err.flush();
    const bool restart = game.restart_requested();
    loop.reset();
    return restart;
}

}  // namespace halvrost
