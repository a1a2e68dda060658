// The map view's world, picture and picking: the game's drawing of the open map, byte for byte.
#include <gtest/gtest.h>

#include "editor/editor_app.h"
#include "editor_language.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
using test::view_colour;
namespace vs = test::view_shape;

// The 8 x 20 block of a test shape whose hot spot (4, 19) lies on the item's screen point.
void expect_block(Surface8& picture, const EditorApp& app, std::int32_t x, std::int32_t y, std::int32_t z,
                  std::uint8_t colour) {
    // Projects world (x, y, z) to picture pixels the way the tests expect the view to: half of x
    // minus y across, a quarter of x plus y down, z straight up, minus the picture origin; for
    // (100, 0, 0) at origin (0, 0) that is (50, 25), so the block fills columns 46 to 53 and rows
    // 6 to 25.
    const std::int32_t sx = (x - y) / 2 - app.picture_x, sy = (x + y) / 4 - z - app.picture_y;
    picture.fill_rect(sx - 4, sy - 19, sx + 3, sy, colour);
}

// At zoom 2 a 250, 150 centre gives a 500 x 300 picture at origin (0, 0), and window coordinates
// divided by the zoom give picture pixels, so (100, 0, 0) lands at (50, 25).
TEST(ViewPicture, SizeOriginAndProjectionFollowTheZoom) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.zoom = 2;
    app.view_center_x = 250;
    app.view_center_y = 150;
    app.update_view_picture();
    EXPECT_EQ(std::tuple(app.picture_w, app.picture_h, app.picture_x, app.picture_y), std::tuple(500, 300, 0, 0));
    const auto [wx, wy] = app.world_to_window(100, 0, 0);
    EXPECT_EQ(std::pair(wx / app.zoom, wy / app.zoom), std::pair(50.0, 25.0));
    // A 500 x 300 picture needs only one tile.
    EXPECT_EQ(app.view_tiles.pieces(app.picture_w, app.picture_h).size(), 1u);

    // A view narrower than one screen unit still gets a picture.
    app.view_w = 1;
    // At zoom 2 a one-pixel view would be half a unit wide; the picture width is kept at 1 rather
    // than 0.
    app.update_view_picture();
    EXPECT_EQ(app.picture_w, 1);
}

// Fractional and whole zooms alike must map window points back to the exact world point once the
// height is known.
TEST(ViewPicture, WindowToWorldRoundTrips) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.view_x = 210;
    app.view_y = 30;
    for (const float zoom : {0.5f, 1.f, 2.f, 3.f, 4.f}) {
        app.zoom = zoom;
        // Changing the zoom alone does not rebuild the picture; the flag forces it.
        app.picture_outdated = true;
        app.update_view_picture();
        for (const auto& [x, y, z] : {std::tuple(100, 0, 0), std::tuple(1234, 777, 40), std::tuple(9, 4000, 255)}) {
            const auto [wx, wy] = app.world_to_window(x, y, z);
            // The window point loses one dimension, so z is passed back in to recover x and y.
            EXPECT_EQ(app.window_to_world(wx, wy, z), std::pair(x, y)) << zoom << " " << x;
        }
    }
}

// Of the five items only 1 and 3 should show: 2 is invisible, 4 sits above max_z, and 5 is a
// trigger hidden with the markers; 3 at exactly z 100 shows, so max_z is inclusive.
TEST(ViewPicture, DrawsTheOpenMapAsTheGameDoesAboveMaxZHidden) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.items = {placed(1, vs::block, 100, 0), placed(2, vs::flat, 600, 200), placed(3, vs::long_box, 400, 300, 100),
                 placed(4, vs::block, 700, 500, 104), placed(5, vs::trigger, 900, 300)};
    // items[1] is the item with id 2.
    app.items[1].flags = 0x10;  // invisible
    app.show_invisible = app.show_markers = false;
    app.max_z = 100;
    app.update_view_picture();
    // The expected picture starts all index 0, the background left where nothing is drawn.
    Surface8 expected(app.picture_w, app.picture_h, 0);
    expect_block(expected, app, 100, 0, 0, view_colour(vs::block));
    expect_block(expected, app, 400, 300, 100, view_colour(vs::long_box));
    EXPECT_EQ(app.view_picture.pixels, expected.pixels);

    // Shown invisibles and markers; everything up to z 255.
    app.show_invisible = app.show_markers = true;
    app.max_z = 255;
    // The show flags take effect only when the world is rebuilt, so it is marked outdated.
    app.world_outdated = true;
    app.update_view_picture();
    // The expected picture keeps the two blocks drawn earlier and adds the three now shown.
    expect_block(expected, app, 600, 200, 0, view_colour(vs::flat));
    expect_block(expected, app, 700, 500, 104, view_colour(vs::block));
    expect_block(expected, app, 900, 300, 0, view_colour(vs::trigger));
    EXPECT_EQ(app.view_picture.pixels, expected.pixels);
    // world_item_count counts every item put into the world, here all five.
    EXPECT_EQ(app.world_item_count, 5u);
}

// The view keeps the empty World it rebuilds from; new shape flags must still reach the view.
TEST(ViewPicture, RebuildFollowsChangedShapeFlags) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.items = {placed(1, vs::block, 100, 0)};
    app.show_markers = false;
    app.update_view_picture();
    ASSERT_EQ(app.draw_list.size(), 1u);
    app.type_flags.at(vs::block).flags |= 0x10000;  // an editor marker, not drawn while markers are hidden
    // Without this flag the earlier draw list would be kept and the changed flag would never be
    // seen.
    app.world_outdated = true;
    app.update_view_picture();
    EXPECT_TRUE(app.draw_list.empty());
}

TEST(ViewPicture, GlobPiecesDrawAndPickTheirEgg) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    // Glob 7 holds one piece, offset 10 in x from its egg.
    app.glob_cache[7] = {{.x = 10, .y = 0, .z = 0, .shape = vs::piece, .frame = 0}};
    app.items = {placed(1, vs::glob_egg, 512, 0, 0, 7), placed(2, vs::block, 1200, 600)};
    app.update_view_picture();
    const auto [px, py] = app.world_to_window(512 + 21, 1, 0);  // the piece's screen point
    // Picking a glob's piece returns the egg that placed it, id 1, never an id of its own.
    EXPECT_EQ(app.pick_items_at(px, py - 1), std::vector<std::int32_t>{1});
    // Two placed items plus the one glob piece.
    EXPECT_EQ(app.world_item_count, 3u);

    app.click_through_globs = true;
    // With clicking through globs the piece cannot be picked, and the egg itself is not under that
    // point.
    EXPECT_TRUE(app.pick_items_at(px, py - 1).empty());
    app.show_glob_contents = false;
    app.world_outdated = true;
    app.update_view_picture();
    // Hiding glob contents drops the piece from the world after a rebuild.
    EXPECT_EQ(app.world_item_count, 2u);
}

TEST(ViewPicture, PicksStackedItemsTopmostFirst) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.items = {placed(10, vs::block, 1000, 600, 0), placed(11, vs::block, 1000, 600, 16),
                 placed(12, vs::block, 1000, 600, 8)};
    app.update_view_picture();
    const auto [wx, wy] = app.world_to_window(1000, 600, 0);
    // The point lies inside all three blocks; they are listed from the highest z, 16, down to 0.
    EXPECT_EQ(app.pick_items_at(wx, wy - 17), (std::vector<std::int32_t>{11, 12, 10}));
    app.max_z = 8;
    app.picture_outdated = true;
    // picture_outdated alone is enough here for the lower max_z to hide item 11.
    app.update_view_picture();
    EXPECT_EQ(app.pick_items_at(wx, wy - 17), (std::vector<std::int32_t>{12, 10}));
}

TEST(ViewPicture, ThousandsOfItemsOnOneSpotAreDrawnByHeightWithTheStatus) {
    test::InLanguage in(test::english);
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    // Enough for more overlapping pairs than the paint order weighs one by one.
    const std::int32_t count = 2100;
    // Odd ids go to z 8 and even ids to z 0, so every pair overlaps on the same spot.
    for (std::int32_t n = 1; n <= count; ++n) app.items.push_back(placed(n, vs::block, 1000, 600, n % 2 ? 8 : 0));
    app.update_view_picture();
    EXPECT_EQ(app.status, "View too crowded: overlapping items drawn by height alone");
    ASSERT_EQ(app.draw_list.size(), static_cast<std::size_t>(count));
    // Falling back to height order puts all z 0 items first and all z 8 items last.
    EXPECT_EQ(app.draw_list.front().item->z, 0);
    EXPECT_EQ(app.draw_list.back().item->z, 8);
    const auto [wx, wy] = app.world_to_window(1000, 600, 8);
    // The topmost pick has an odd id, so it is one of the z 8 items drawn last.
    EXPECT_EQ(app.pick_items_at(wx, wy - 10).front() % 2, 1);
}

TEST(ViewPicture, AFullItemTableGivesAPartialViewAndTheStatus) {
    test::InLanguage in(test::english);
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    const std::int32_t count = 70000;
    app.items.reserve(count);
    // 900 columns 64 apart, one row per 900 items: n = 901 lands at (64, 64).
    for (std::int32_t n = 1; n <= count; ++n) app.items.push_back(placed(n, vs::block, 64 * (n % 900), 64 * (n / 900)));
    app.update_view_picture();
    // rfind at position 0 tests that the status begins with this text.
    EXPECT_EQ(app.status.rfind("Incomplete view: item table full", 0), 0u) << app.status;
    EXPECT_GT(app.world_item_count, 60000u);
    // The world holds most items but not all 70000.
    EXPECT_LT(app.world_item_count, static_cast<std::uint64_t>(count));
    app.select(5);
    app.delete_selection();
    // Deleting still works on the item list, even though the world could not hold every item.
    EXPECT_EQ(app.items.size(), static_cast<std::size_t>(count - 1));
}

TEST(ViewSelection, SnapToGridTakesTheCellsLastUnit) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    struct Case {
        std::int32_t step, in, out;
    };
    // Each value goes to the last unit of its cell: with step 32, 0 and 31 give 31, 32 gives 63,
    // -1 gives -1 and -33 gives -33; steps of 1 and 0 leave the value as it is.
    for (const Case c : {Case{32, 0, 31}, Case{32, 31, 31}, Case{32, 32, 63}, Case{32, -1, -1}, Case{32, -33, -33},
                         Case{1, 40, 40}, Case{0, -7, -7}}) {
        app.grid_step = c.step;
        EXPECT_EQ(app.snap_to_grid(c.in), c.out) << c.step << " " << c.in;
    }
}

TEST(ViewSelection, DeleteRemovesNestedAndTopLevelItemsInOneSnapshot) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    gen::MapItem box = placed(1, vs::block, 100, 100);
    box.contents = {placed(2, vs::flat, 1, 0), placed(3, vs::flat, 1, 0)};
    app.items = {box, placed(4, vs::block, 300, 300), placed(5, vs::block, 500, 500)};
    // With nothing selected, nothing is deleted and no undo snapshot is pushed.
    app.delete_selection();
    EXPECT_TRUE(app.undo_stack.empty());
    // Item 3 is nested in the box, 4 is top-level, and 99 matches no item.
    app.selection = {3, 4, 99};
    app.framed_id = 4;
    app.delete_selection();
    EXPECT_EQ(app.undo_stack.size(), 1u);
    ASSERT_EQ(app.items.size(), 2u);
    // Only item 2 is left inside the box.
    EXPECT_EQ(app.items[0].contents.size(), 1u);
    EXPECT_EQ(app.items[1].id, 5);
    EXPECT_TRUE(app.selection.empty());
    // The framed item was deleted, so the frame is cleared to 0.
    EXPECT_EQ(app.framed_id, 0);
    EXPECT_TRUE(app.world_outdated && app.map_changed);
}

}  // namespace
}  // namespace halvrost::editor
