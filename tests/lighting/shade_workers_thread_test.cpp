// The lit picture does not depend on how many workers share the frame.
#include <gtest/gtest.h>

#include "shade_scene.h"

namespace halvrost::testing {
namespace {

class ShadeWorkersTest : public ShadeSceneTest {};

TEST_F(ShadeWorkersTest, OneAndEightThreadsGiveTheSamePicture) {
    build_scene();
    for (const std::uint8_t quality : {0, 2}) {
        options.quality = quality;
        WorldLighting alone(cache, 0), shared(cache, 7);
        const std::vector<std::uint32_t> one = lit_scene(alone), eight = lit_scene(shared);
        EXPECT_EQ(one, eight) << "quality " << int{quality};
        EXPECT_GT(shared.stats().puff_count, 0u);
        EXPECT_GT(shared.stats().box_count, 0u);
    }
}

}  // namespace
}  // namespace halvrost::testing
