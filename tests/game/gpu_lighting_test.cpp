// The graphics-processor lighting is tried at most once per run, and only once lighting is on and
// not kept to the processor; when the OpenGL back end cannot start, the lighting stays on the
// processor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "game/gpu_lighting.h"
#include "game_fixture.h"

namespace halvrost::testing {
namespace {

TEST(GpuLighting, TriedOnceWhenLightingIsFirstWanted) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // no OpenGL there: the attempt fails
    const GameFolder folder;
    const auto game = folder.make_game();
    std::ostringstream err;
    GpuLighting gpu;
    game->settings().lighting = false;
    ensure_gpu_lighting(gpu, *game, err);
    EXPECT_FALSE(gpu.tried) << "lighting off";

    GpuLighting processor_only;
    processor_only.processor_only = true;
    game->settings().lighting = true;
    ensure_gpu_lighting(processor_only, *game, err);
    EXPECT_FALSE(processor_only.tried) << "--cpu-lighting";
    EXPECT_EQ(err.str(), "");

    ensure_gpu_lighting(gpu, *game, err);  // lighting switched on later in the run
    EXPECT_TRUE(gpu.tried);
    EXPECT_EQ(gpu.object, nullptr);
    const std::string first = err.str();
    EXPECT_EQ(first.rfind("3D lighting on the processor: ", 0), 0u);
    EXPECT_EQ(first.back(), '\n');
    ensure_gpu_lighting(gpu, *game, err);
    EXPECT_EQ(err.str(), first) << "never tried again";
}

}  // namespace
}  // namespace halvrost::testing
