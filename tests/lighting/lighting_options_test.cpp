/*
 * Checks the parameters for levels 0 (low), 1 (medium) and 2 (high), and that any other level,
 * such as 3 or 255, falls back to medium's parameters.
 */
#include <gtest/gtest.h>

#include "lighting/lighting_options.h"

namespace halvrost {
namespace {

TEST(LightingOptions, QualityLevelsAndTheMediumFallback) {
    struct Case {
        std::uint8_t level;
        LightingQualityParams params;
    };
    const LightingQualityParams low{4, 4, 4, 2, false, 0.0f};
    const LightingQualityParams medium{12, 4, 8, 3, false, 0.0f};
    const LightingQualityParams high{24, 6, 16, 4, true, 12.0f};
    const Case cases[] = {{0, low}, {1, medium}, {2, high}, {3, medium}, {255, medium}};
    for (const Case& c : cases) EXPECT_EQ(lighting_quality_params(c.level), c.params) << int{c.level};
}

}  // namespace
}  // namespace halvrost
