#pragma once
// The scripted input of a capture run: which keys go down or up before the ticks and before each
// tick, as the launch options ask. The run delivers each event through Game::key_event with
// modifier word 0.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/launch_options.h"

namespace halvrost {

// One tick of a capture run.
inline constexpr std::uint32_t capture_tick_microseconds = 16666;
// --fire presses and releases Space before every tick whose number is a multiple of this.
inline constexpr std::int32_t fire_interval_ticks = 40;

// What --hit deals to its item, once, before the ticks: no hit position.
inline constexpr std::uint16_t capture_hit_attacker = 1;
inline constexpr std::uint8_t capture_hit_direction = 0;
inline constexpr std::int32_t capture_hit_damage = 200;
inline constexpr std::uint8_t capture_hit_weapon_type = 2;

// A key by its PC scan code; `character` is what a press carries (a release carries 0).
struct ScriptedKey {
    std::uint8_t scan_code;
    bool extended;
    std::uint8_t character;

    bool operator==(const ScriptedKey&) const = default;
};

namespace scripted_key {
inline constexpr ScriptedKey esc{0x01, false, 27};
inline constexpr ScriptedKey enter{0x1C, false, 13};
inline constexpr ScriptedKey space{0x39, false, 32};
inline constexpr ScriptedKey up{0x48, true, 0};
inline constexpr ScriptedKey left{0x4B, true, 0};
inline constexpr ScriptedKey right{0x4D, true, 0};
inline constexpr ScriptedKey down{0x50, true, 0};
}  // namespace scripted_key

struct ScriptedKeyEvent {
    ScriptedKey key;
    bool down;

    std::uint8_t character() const { return down ? key.character : 0; }
    bool operator==(const ScriptedKeyEvent&) const = default;
};

// Before the first tick: --walk holds the walk-forward key (Up), never released.
std::vector<ScriptedKeyEvent> keys_before_run(const LaunchOptions& options);

// Before tick `tick` (0 .. frames - 1): --fire presses and releases Space on every
// fire_interval_ticks-th tick; --turn holds Right (above 0) or Left (below 0) from
// turn_start_tick on, never released.
std::vector<ScriptedKeyEvent> keys_before_tick(const LaunchOptions& options, std::int32_t tick);

// The tick before which --turn's key goes down: frames - abs(turn), computed in 64 bits so that
// the lowest 32-bit turn is safe; none when turn is 0 or abs(turn) exceeds the tick count.
std::optional<std::int32_t> turn_start_tick(std::int32_t turn, std::int32_t frames);

}  // namespace halvrost
