/*
 * Turns launch options into scripted key events: an Up press before the run, and per tick a Space
 * press and release and a single Right or Left press.
 */
#include "game/capture_rules.h"

#include <cstdlib>

namespace halvrost {

std::vector<ScriptedKeyEvent> keys_before_run(const LaunchOptions& options) {
    if (!options.walk) return {};
    return {{scripted_key::up, true}};
}

std::vector<ScriptedKeyEvent> keys_before_tick(const LaunchOptions& options, std::int32_t tick) {
    std::vector<ScriptedKeyEvent> keys;
    if (options.fire && tick % fire_interval_ticks == 0) {
        keys.push_back({scripted_key::space, true});
        keys.push_back({scripted_key::space, false});
    }
    // The comparison with the optional only matches when a start tick exists, so turn 0 never
    // sends a key.
    if (turn_start_tick(options.turn, options.frames) == tick) {
        keys.push_back({options.turn > 0 ? scripted_key::right : scripted_key::left, true});
    }
    return keys;
}

std::optional<std::int32_t> turn_start_tick(std::int32_t turn, std::int32_t frames) {
    // Example: frames 100 and turn -30 give start 70; turn 120 gives -20, so no key is sent.
    const std::int64_t start = std::int64_t{frames} - std::llabs(std::int64_t{turn});
    if (turn == 0 || start < 0) return std::nullopt;
    return static_cast<std::int32_t>(start);
}

}  // namespace halvrost
