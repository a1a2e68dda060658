// The sample editor mod's view map, opened and shown as the editor shows it.
#include <gtest/gtest.h>

#include "editor/editor_app.h"
#include "editor_harness.h"

namespace halvrost::editor {
namespace {

namespace mod = sample::editor_mod;

TEST(SampleViewMap, StackInvisiblesGlobPiecesAndHeights) {
    test::EditorHarness harness;
    EditorOptions options = harness.options();
    options.mod_folder = harness.data() / "mods" / "view";
    options.start_map = mod::view_map;
    EditorApp& app = harness.open(options);
    ASSERT_EQ(app.map_number, mod::view_map);
    app.view_w = 800;
    app.view_h = 600;
    // Invisible items and markers hidden first, then shown.
    app.show_invisible = app.show_markers = false;
    app.centre_on(2200, 2200, 0);
    app.update_view_picture();
    EXPECT_EQ(app.world_item_count, 8u + 4u);  // the records and the bright floor's pieces
    const auto pick = [&](std::int32_t x, std::int32_t y, std::int32_t z, float up) {
        const OverlayPoint at = app.projected(x, y, z);
        return app.pick_items_at(at.x, at.y - up);
    };
    EXPECT_EQ(pick(2000, 2000, 0, 4).size(), 3u);
    EXPECT_TRUE(pick(2200, 2000, 0, 2).empty());
    // The crate at z 104 stands on screen in front of the desk, which is picked after it.
    const std::vector<std::int32_t> high_crate = pick(2500, 2400, 104, 2);
    EXPECT_EQ(high_crate.size(), 2u);
    EXPECT_EQ(pick(2400, 2400, 100, 2).size(), 1u);

    app.show_invisible = true;
    app.max_z = 100;
    app.world_outdated = true;
    app.update_view_picture();
    EXPECT_EQ(pick(2200, 2000, 0, 2).size(), 1u);
    const std::vector<std::int32_t> behind = pick(2500, 2400, 104, 2);
    ASSERT_EQ(behind.size(), 1u) << "the crate above z 100 is hidden";
    EXPECT_EQ(behind[0], high_crate.back());
    EXPECT_EQ(pick(2400, 2400, 100, 2).size(), 1u);
    EXPECT_EQ(app.items[4].flags, 0x20);
}

}  // namespace
}  // namespace halvrost::editor
