#pragma once
// Controller rumble pulses: the strengths (u16 for the low- and high-frequency motors) and the
// duration in milliseconds that the shell hands to the program entry's rumble function, scaled by
// the "vibrationintensity" setting (percent, clamped to 0..100). Pure arithmetic, integer
// division throughout.

#include <cstdint>
#include <optional>

namespace halvrost {

struct RumblePulse {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    std::uint32_t milliseconds = 0;

    friend bool operator==(const RumblePulse&, const RumblePulse&) = default;
};

// The setting clamped to 0..100.
std::uint32_t rumble_intensity(std::int32_t setting);

// Both strengths times intensity / 100, unsigned.
RumblePulse scale_rumble(RumblePulse pulse, std::int32_t setting);

// A world event of strength level 0..2 (clamped): 32000/24000 for 90 ms, 50000/42000 for 140 ms,
// 65535/65535 for 200 ms, scaled.
RumblePulse level_rumble(std::int32_t level, std::int32_t setting);

// Damage taken: S = 18000 + 900 n within 18000..52000; low S x I / 100, high (S / 2) x I / 100;
// 65 + 3 n ms within 65..150.
RumblePulse damage_rumble(std::int32_t amount, std::int32_t setting);

// The rumble test of the options: both motors at I x 65535 / 100 for 240 ms.
RumblePulse test_rumble(std::int32_t setting);

// The unscaled pulse of a weapon's shot by the weapon's shape; none for shapes without one.
std::optional<RumblePulse> weapon_rumble(std::uint16_t shape);

}  // namespace halvrost
