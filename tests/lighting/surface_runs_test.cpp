// The lit frame finds the surface of every pixel a run of pixels at a time; each must come out
// exactly as surface_s gives it for that pixel alone (the formula that the explosion lights and
// smoke use too), on box faces, billboards and mirrored items, with and without the bump.
#include <gtest/gtest.h>

#include <string>

#include "lighting/frame_mask.h"
#include "lighting/surface_point.h"
#include "shade_scene.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

class SurfaceRunsTest : public ShadeSceneTest {};

TEST_F(SurfaceRunsTest, EveryPixelOfTheLitFrameAsAlone) {
    build_scene();
    // A mirrored fence and pillar, so that runs also walk their frames from right to left.
    world.add_item({.shape = shape::fence, .x = 120, .y = 200, .flags = item_flag::flipped});
    world.add_item({.shape = shape::pillar, .x = 200, .y = 110, .flags = item_flag::flipped});
    for (const bool bump : {true, false}) {
        options.bump = bump ? 1 : 0;
        WorldLighting fresh(cache, 2);
        lit_scene(fresh);
        const CapturedView& view = fresh.captured();
        int checked = 0, flipped = 0, billboards = 0;
        for (std::int32_t y = 0; y < view.height; ++y)
            for (std::int32_t x = 0; x < view.width; ++x) {
                const auto pos = static_cast<std::size_t>(y * view.width + x);
                const std::int32_t i = view.pixel_item[pos];
                if (i < 0) continue;
                const DrawItem& e = view.draw_list[static_cast<std::size_t>(i)];
                const SurfaceQuery query{.sx = view.view_x + x + 0.5,
                                         .sy = view.view_y + y + 0.5,
                                         .billboard = view.billboard[static_cast<std::size_t>(i)] != 0,
                                         .lying = view.lying[static_cast<std::size_t>(i)] != 0,
                                         .column = e.flipped ? e.right - 1 - x : x - e.left,
                                         .row = y - e.top,
                                         .bump = bump};
                const SurfacePoint alone =
                    surface_s(e, fresh.frame_mask(*e.frame), fresh.palette_tables().luminance.data(), query);
                const std::string where = "pixel " + std::to_string(x) + ", " + std::to_string(y) +
                                          (bump ? " with bump" : " without bump");
                ASSERT_EQ(fresh.pixel_points()[pos], alone.point) << where;
                ASSERT_EQ(fresh.pixel_normals()[pos], alone.normal) << where;
                ++checked;
                flipped += e.flipped ? 1 : 0;
                billboards += query.billboard ? 1 : 0;
            }
        EXPECT_GT(checked, 1000);
        EXPECT_GT(flipped, 0) << "the scene shows mirrored items";
        EXPECT_GT(billboards, 0) << "the scene shows a billboard";
    }
}

}  // namespace
}  // namespace halvrost::testing
