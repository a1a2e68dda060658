// Controller rumble pulses.
#include "game/rumble.h"

#include <algorithm>
#include <array>

namespace halvrost {

namespace {

// One row of the weapon table: a shape number and its unscaled pulse.
struct WeaponRumble {
    std::uint16_t shape;
    RumblePulse pulse;
};

// Rows that several shapes share.
constexpr RumblePulse like_816{15000, 9000, 55};
constexpr RumblePulse like_819{44000, 34000, 110};
constexpr RumblePulse like_815{34000, 26000, 120};

// Searched linearly by weapon_rumble; every shape here appears once, so the first match is the
// only one.
constexpr std::array<WeaponRumble, 13> weapon_rows{{
    {814, {28000, 18000, 70}},
    {815, like_815},
    {907, like_815},
    {816, like_816},
    {902, like_816},
    {906, like_816},
    {908, like_816},
    {909, like_816},
    {818, {60000, 48000, 130}},
    {819, like_819},
    {820, like_819},
    {904, {48000, 38000, 160}},
    {910, {32000, 22000, 85}},
}};

// Indexed by the level after it is clamped to 0..2.
constexpr std::array<RumblePulse, 3> level_rows{{{32000, 24000, 90}, {50000, 42000, 140}, {65535, 65535, 200}}};

constexpr std::uint32_t full_strength = 65535;
constexpr std::uint32_t test_milliseconds = 240;

// Strengths are at most 65535 and intensity at most 100, so the product fits 32 bits and the
// quotient 16; 15000 at 33 gives 15000 * 33 / 100 = 4950.
std::uint16_t scale(std::uint32_t strength, std::uint32_t intensity) {
    return static_cast<std::uint16_t>(strength * intensity / 100u);
}

}  // namespace

std::uint32_t rumble_intensity(std::int32_t setting) { return static_cast<std::uint32_t>(std::clamp(setting, 0, 100)); }

RumblePulse scale_rumble(RumblePulse pulse, std::int32_t setting) {
    const std::uint32_t intensity = rumble_intensity(setting);
    return {scale(pulse.low, intensity), scale(pulse.high, intensity), pulse.milliseconds};
}

RumblePulse level_rumble(std::int32_t level, std::int32_t setting) {
    return scale_rumble(level_rows[static_cast<std::size_t>(std::clamp(level, 0, 2))], setting);
}

RumblePulse damage_rumble(std::int32_t amount, std::int32_t setting) {
    const std::uint32_t intensity = rumble_intensity(setting);
    const std::int64_t n = amount;
    // The amount is widened to 64 bits so 900 * n cannot overflow. Amount 10 at setting 50: S =
    // 27000, low 13500, high 6750, 95 ms. From amount 38 the strength stays 52000, from 29 the
    // duration stays 150 ms; negative amounts give 18000 and 65 ms.
    const auto strength = static_cast<std::uint32_t>(std::clamp<std::int64_t>(18000 + 900 * n, 18000, 52000));
    const auto duration = static_cast<std::uint32_t>(std::clamp<std::int64_t>(65 + 3 * n, 65, 150));
    // Only the strengths are scaled; the duration is the same at every setting.
    return {scale(strength, intensity), scale(strength / 2, intensity), duration};
}

RumblePulse test_rumble(std::int32_t setting) {
    // At setting 100 both motors get 65535; at 30, 65535 * 30 / 100 = 19660.
    const std::uint16_t strength = scale(full_strength, rumble_intensity(setting));
    return {strength, strength, test_milliseconds};
}

std::optional<RumblePulse> weapon_rumble(std::uint16_t shape) {
    const auto row = std::find_if(weapon_rows.begin(), weapon_rows.end(),
                                  [&](const WeaponRumble& r) { return r.shape == shape; });
    // Shapes not in the table give no pulse, not a zero one.
    if (row == weapon_rows.end()) return std::nullopt;
    // Returned unscaled; the caller applies scale_rumble.
    return row->pulse;
}

}  // namespace halvrost
