// The lit scene at each quality with shadows and smoke, and without them, against golden
// pictures. Set HALVROST_UPDATE_GOLDEN=1 to write the pictures anew after a deliberate change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "golden_png.h"
#include "shade_scene.h"

namespace halvrost::testing {
namespace {

// Per channel, for rounding that differs between compilers and their floating-point choices.
constexpr int golden_tolerance = 3;

std::filesystem::path golden_folder() { return HALVROST_LIGHTING_GOLDEN; }

class GoldenSceneTest : public ShadeSceneTest {};

TEST_F(GoldenSceneTest, QualitiesWithAndWithoutShadowsAndSmoke) {
    build_scene();
    struct Case {
        std::string name;
        std::uint8_t quality;
        bool effects;  // shadows and volumetric smoke
    };
    const Case cases[] = {
        {"scene_q0", 0, true}, {"scene_q1", 1, true}, {"scene_q2", 2, true}, {"scene_q1_plain", 1, false}};
    const bool update = std::getenv("HALVROST_UPDATE_GOLDEN") != nullptr;
    std::vector<RgbPicture> seen;
    for (const Case& c : cases) {
        options.quality = c.quality;
        options.shadows = options.volumetric_smoke = c.effects ? 1 : 0;
        WorldLighting fresh(cache, 1);
        const RgbPicture picture = rgb_of(scene_width, scene_height, lit_scene(fresh));
        const std::filesystem::path path = golden_folder() / (c.name + ".png");
        if (update) write_golden_png(path, picture);
        const std::optional<RgbPicture> golden = read_golden_png(path);
        ASSERT_TRUE(golden.has_value()) << path;
        ASSERT_EQ(golden->width, picture.width) << c.name;
        ASSERT_EQ(golden->height, picture.height) << c.name;
        int worst = 0;
        for (std::size_t i = 0; i < picture.rgb.size(); ++i)
            worst = std::max(worst, std::abs(int{picture.rgb[i]} - int{golden->rgb[i]}));
        EXPECT_LE(worst, golden_tolerance) << c.name;
        for (const RgbPicture& other : seen) EXPECT_NE(other.rgb, picture.rgb) << c.name << " differs from the others";
        seen.push_back(picture);
    }
}

}  // namespace
}  // namespace halvrost::testing
