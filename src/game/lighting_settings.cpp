/*
 * Turns the stored settings into the lighting switches, clamping each numeric setting into its
 * range before storing it.
 */
#include "game/lighting_settings.h"

#include <algorithm>

namespace halvrost {

namespace {

constexpr std::int32_t ambient_percent_max = 100;

}  // namespace

LightingOptions lighting_options(const Config& settings) {
    LightingOptions options;
    // Percent to fraction: 45 gives 0.45, 150 clamps to 100 and gives 1.0, and a negative value
    // gives 0.
    options.ambient = static_cast<float>(std::clamp(settings.ambientlight, 0, ambient_percent_max)) / ambient_percent_max;
    options.flashlight = settings.flashlight ? 1 : 0;
    options.volumetric_smoke = settings.volumetricsmoke ? 1 : 0;
    options.quality = static_cast<std::uint8_t>(
        std::clamp<std::int32_t>(settings.lightingquality, lighting_quality_low, lighting_quality_high));
    return options;
}

}  // namespace halvrost
