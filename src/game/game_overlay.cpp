// The overlay over the Game's frame, in an interactive run and in a capture.
#include "game/game_overlay.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/gpu_lighting.h"
#include "game/perf_overlay.h"
#include "world/world.h"

namespace halvrost {

// The header is built from the settings and the frame size, plus the lighting description when a
// graphics-processor object is given. With gpu null, no description is passed.
void draw_game_overlay(Game& game, Surface8& frame, const PerfOverlay& overlay, const GlLighting* gpu) {
    std::optional<std::string> description;
    if (gpu) description = gpu->description();
    const auto header = overlay_header_lines(game.settings(), frame.width, frame.height, description);
    draw_perf_overlay(frame, game.fonts(), game.world().palette, overlay.lines(), header);
}

// The lighting pass is timed on its own with the steady clock. The frame time is fixed at the
// overlay's period, so this single sample stands for one whole period.
void draw_capture_overlay(Game& game, Surface8& frame, const GlLighting* gpu) {
    std::vector<std::uint32_t> scratch;
    const auto start = std::chrono::steady_clock::now();
    // scratch is a throwaway buffer for this lighting pass.
    game.light_frame(frame, scratch);
    FrameTimes times;
    times.frame = PerfOverlay::period_ms;
    times.light = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    PerfOverlay overlay;
    // One sample is enough for overlay.lines() to have content straight away.
    overlay.add_sample(times, captured_lighting_stats(game.world_lighting()));
    draw_game_overlay(game, frame, overlay, gpu);
}

}  // namespace halvrost
