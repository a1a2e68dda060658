/*
 * Turns a quality level into fixed sample and step counts, one set each for low, high and
 * everything else; only high sets a default area half size above 0, so only high makes point
 * lights into small area lights.
 */
#include "lighting/lighting_options.h"

namespace halvrost {

LightingQualityParams lighting_quality_params(std::uint8_t quality) {
    switch (quality) {
        case lighting_quality_low:
            return {.area_samples = 4, .area_first = 4, .smoke_steps = 4, .smoke_octaves = 2, .steam_per_step = false,
                    .default_area_half_size = 0.0f};
        case lighting_quality_high:
            return {.area_samples = 24, .area_first = 6, .smoke_steps = 16, .smoke_octaves = 4, .steam_per_step = true,
                    .default_area_half_size = 12.0f};
        default:
            return {.area_samples = 12, .area_first = 4, .smoke_steps = 8, .smoke_octaves = 3, .steam_per_step = false,
                    .default_area_half_size = 0.0f};
    }
}

}  // namespace halvrost
