// The steps of a capture run, in their fixed order.
#include "game/capture_run.h"

#include <cstdint>
#include <vector>

#include "game/capture_outputs.h"
#include "game/capture_picture.h"
#include "game/capture_rules.h"
#include "game/game.h"
#include "game/game_overlay.h"
#include "game/menu_script.h"
#include "game/program_messages.h"
#include "game/run_status.h"
#include "game/sample_clock.h"
#include "game/save_to.h"
#include "game/wav_writer.h"
#include "usecode/uc_machine.h"
#include "usecode/uc_report.h"
#include "world/combat/apply_damage.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Every event goes out with modifier word 0; the character is the key's own on a press and 0 on a
// release.
void send_keys(Game& game, const std::vector<ScriptedKeyEvent>& keys) {
    for (const ScriptedKeyEvent& key : keys)
        game.key_event(key.key.scan_code, key.key.extended, key.down, 0, key.character());
}

// --use and --hit, once, before the ticks.
void act_on_items(Game& game, const LaunchOptions& options) {
    // Parsed ids lie in 0 to 0xFFFF, so the cast keeps the value, and 0 means the option was not
    // given.
    if (options.use_item != 0) game.world().use_item(static_cast<std::uint16_t>(options.use_item));
    if (options.hit_item != 0) {
        game.world().apply_damage(game.kernel(), game.anim_dat(),
                                  {.target = static_cast<std::uint16_t>(options.hit_item),
                                   .attacker = capture_hit_attacker,
                                   .direction = capture_hit_direction,
                                   .damage = capture_hit_damage,
                                   .shot_kind = capture_hit_weapon_type});
    }
}

void play_ticks(Game& game, const LaunchOptions& options, Surface8& frame, RenderStats& stats) {
    for (std::int32_t tick = 0; tick < options.frames; ++tick) {
        // The scroll is repeated before every tick, so the view moves by frames times the offsets
        // in all.
        if (options.scroll_x != 0 || options.scroll_y != 0) game.scroll(options.scroll_x, options.scroll_y);
        send_keys(game, keys_before_tick(options, tick));
        game.tick(capture_tick_microseconds);
        // With lighting on, every tick is rendered into frame and stats; without it, the frame is
        // drawn only once, after the ticks and the menu script.
        if (options.lighting) game.render(frame, &stats);
    }
}

void run_menu_script(Game& game, const LaunchOptions& options) {
    constexpr int left_button = 1;
    for (const MenuScriptStep& step : menu_script(options)) {
        switch (step.kind) {
        case MenuScriptStep::Kind::key: send_keys(game, {step.key}); break;
        case MenuScriptStep::Kind::pointer_move: game.mouse_move(step.x, step.y); break;
        // A click is a press and then a release at the same point.
        case MenuScriptStep::Kind::left_click:
            game.mouse_button(left_button, true, step.x, step.y);
            game.mouse_button(left_button, false, step.x, step.y);
            break;
        case MenuScriptStep::Kind::extra_ticks:
            // Extra ticks use the same tick length, but they send no keys and render nothing.
            for (std::int32_t tick = 0; tick < step.ticks; ++tick) game.tick(capture_tick_microseconds);
            break;
        }
    }
}

void save_game_to(Game& game, const std::filesystem::path& file) {
    // save_to_file supplies the folder and the description; the game saves into save_to_slot
    // there.
    save_to_file(file, [&game](const std::filesystem::path& folder, const std::string& description) {
        game.save_into(folder, save_to_slot, description);
    });
}

void write_picture(Game& game, const LaunchOptions& options, const Surface8& frame) {
    std::vector<std::uint32_t> lit;
    // light_frame reports whether lighting filled lit, and render_laser may also draw into it;
    // when neither did, lit is emptied so that the picture takes the indexed path.
    const bool lighted = game.light_frame(frame, lit);
    // A lighting pass that produced nothing may still have sized the pixels.
    if (!game.render_laser(frame, lit, lighted) && !lighted) lit.clear();
    write_capture_picture(options.png_file, frame, game.world().palette, lit);
}

}  // namespace

int run_capture(Game& game, const LaunchOptions& options, Surface8& frame, RenderStats& stats, std::ostream& out,
                std::ostream& err, const GlLighting* gpu) {
    // Checked first, so refused outputs throw before any key, sound or file work is done.
    const CaptureTextStreams text = check_capture_outputs(options, out, err);
    send_keys(game, keys_before_run(options));
    // Recording is switched on before the ticks so that their samples are collected for the WAV.
    game.capture_sound(!options.wav_file.empty());
    act_on_items(game, options);
    play_ticks(game, options, frame, stats);
    // The outputs are written in the order capture_outputs assumes: the WAV, then the save, then
    // the picture.
    if (!options.wav_file.empty()) write_wav(options.wav_file, game.captured_samples(), mixer_sample_rate);
    if (!options.save_to_file.empty()) save_game_to(game, options.save_to_file);
    // The menu script runs after the save, so the saved game holds the state left by the ticks
    // rather than by the menu.
    run_menu_script(game, options);
    // This final render always happens, so the picture shows the state after the menu script.
    game.render(frame, &stats);
    if (options.perf) draw_capture_overlay(game, frame, gpu);
    write_picture(game, options, frame);
    if (text.report) {
        *text.report << status_line(status_figures(game, stats, 0)) << '\n' << missing_intrinsic_report(game.usecode());
        text.report->flush();
    }
    if (text.faults) {
        *text.faults << fault_report(game.usecode());
        text.faults->flush();
    }
    // The exit code depends only on the script machine's fault count.
    return capture_exit_code(game.usecode().fault_count());
}

}  // namespace halvrost
