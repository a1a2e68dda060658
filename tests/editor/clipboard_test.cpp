// Copy, cut, paste, duplicate and the common placing of item groups.
#include <gtest/gtest.h>

#include "editor/editor_app.h"
#include "editor/item_shapes.h"
#include "editor/place_items.h"
#include "editor_language.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;

// Three items: a block holding one flat item, and two markers that share quality 5, which the
// paste tests treat as a linked pair.
class Clipboard : public ::testing::Test {
protected:
    Clipboard() {
        app().usecode_classes.reset();
        app().items = {placed(1, vs::block, 1000, 600, 8), placed(2, marker_shape, 1100, 600, 8, 5),
                       placed(3, marker_shape, 1200, 600, 8, 5)};
        app().items[0].contents = {placed(4, vs::flat, 1, 0)};
    }
    EditorApp& app() { return fixture_.app(); }
    const MapItem& item(std::size_t i) { return app().items.at(i); }

    ViewFixture fixture_;
    test::InLanguage english_{test::english};
};

// Pasting while the mouse is outside the view moves the copy by max(grid step, 16) on x and y: 16
// for grid 8, then 64 for grid 64.
TEST_F(Clipboard, PasteWithTheMouseOutsideTheViewMovesByTheGridStep) {
    app().selection = {1, 2, 3};
    app().framed_id = 2;
    app().copy_selection(false);
    EXPECT_EQ(app().status, "3 item(s) copied.");
    // The clipboard anchor is the framed item's position, x 1100 for item 2.
    EXPECT_EQ(app().clipboard_anchor_x, 1100);
    app().mouse_in_view = false;
    for (std::int32_t grid : {8, 64}) {
        app().grid_step = grid;
        const std::size_t before = app().items.size();
        app().paste_at_mouse();
        // For grid 8 the first pasted block lands at 1016, 616; for grid 64 the second lands at
        // 1064, 664.
        const std::int32_t d = std::max(grid, 16);
        ASSERT_EQ(app().items.size(), before + 3);
        EXPECT_EQ(item(before).x, 1000 + d);
        EXPECT_EQ(item(before).y, 600 + d);
        EXPECT_EQ(item(before).z, 8);
        EXPECT_EQ(item(before).contents.at(0).x, 1) << "contents keep their fields";
        EXPECT_NE(item(before).contents.at(0).id, 4) << "and get fresh ids";
        EXPECT_EQ(app().selection.size(), 3u);
        // The last pasted item becomes the framed one.
        EXPECT_EQ(app().framed_id, app().items.back().id);
    }
    EXPECT_EQ(app().undo_stack.size(), 2u) << "one step per paste";
    // The first paste renumbered the linked pair (5 is used); the second too, past the first's number.
    EXPECT_EQ(item(4).quality, 1);
    EXPECT_EQ(item(7).quality, 2);
    EXPECT_EQ(app().status, "3 item(s) placed, links and ids renumbered: 1.");
}

// Cut removes the item; pasting with the mouse in the view puts the anchor on the snapped world
// point under the mouse.
TEST_F(Clipboard, PasteWithTheMouseInTheViewPutsTheAnchorOnTheSnappedPoint) {
    app().selection = {2};
    app().framed_id = 2;
    app().copy_selection(true);
    EXPECT_EQ(app().status, "1 item(s) cut.");
    EXPECT_EQ(app().items.size(), 2u);
    app().mouse_in_view = true;
    app().mouse_x = 500;
    app().mouse_y = 300;
    // The point under the mouse is worked out at height 8, the cut item's z.
    const auto [x, y] = app().window_to_world(500, 300, 8);
    app().paste_at_mouse();
    EXPECT_EQ(app().items.back().x, app().snap_to_grid(x));
    EXPECT_EQ(app().items.back().y, app().snap_to_grid(y));
    EXPECT_EQ(app().items.back().quality, 5) << "a single item pasted on its own map keeps its link";
    EXPECT_EQ(app().status, "1 item(s) placed.");
}

// Glob eggs move placements by whole 512 cells, rounding halves away from zero: 700 becomes 512,
// 768 becomes 1024, -256 becomes -512, 255 becomes 0.
TEST_F(Clipboard, GlobEggsMovePlacementsByWholeCells) {
    struct Case {
        std::int32_t offset, moved;
    };
    for (const Case& c : {Case{700, 512}, Case{768, 1024}, Case{-256, -512}, Case{255, 0}}) {
        app().items.clear();
        place_items(app(),
                    {.anchor_x = 2000,
                     .anchor_y = 2000,
                     .source_map = app().map_number + 1,
                     .items = {placed(0, vs::glob_egg, 2000, 2000), placed(0, vs::block, 2010, 2000)}},
                    {.point = std::array<std::int32_t, 2>{2000 + c.offset, 2000}});
        EXPECT_EQ(item(0).x, 2000 + c.moved) << c.offset;
        // The block next to the egg moves by the same whole-cell amount, keeping its 10 offset.
        EXPECT_EQ(item(1).x, 2010 + c.moved) << c.offset;
    }
}

// The anchor moves from 100 to 0 on x and from z 10 to 20; item 1 at x 50 would go to -50 and
// clamps to 0, y 65900 clamps to 65535, z 260 clamps to 255.
TEST_F(Clipboard, PlacingClampsAndOnlyPrefabsChangeZ) {
    app().items.clear();
    place_items(app(),
                {.anchor_x = 100,
                 .anchor_y = 100,
                 .anchor_z = 10,
                 .source_map = 0,
                 .items = {placed(0, vs::block, 100, 100, 10), placed(0, vs::block, 50, 65000, 250)}},
                {.point = std::array<std::int32_t, 2>{0, 1000}, .z = 20});
    EXPECT_EQ(item(0).x, 0);
    EXPECT_EQ(item(0).z, 20);
    EXPECT_EQ(item(1).x, 0);
    EXPECT_EQ(item(1).y, 65535);
    EXPECT_EQ(item(1).z, 255);
}

// Duplicating moves ordinary items by max(grid step, 16), here 16, and glob eggs one 512 cell east
// only.
TEST_F(Clipboard, DuplicateMovesGlobEggsOneCellEastAndOthersByTheGridStep) {
    app().items.push_back(placed(9, vs::glob_egg, 1535, 1535));
    app().items.push_back(placed(10, vs::block, 65530, 100));
    app().selection = {1, 9, 10};
    app().grid_step = 1;
    app().duplicate_selection();
    ASSERT_EQ(app().items.size(), 8u);
    EXPECT_EQ(item(5).x, 1000 + 16);
    EXPECT_EQ(item(5).y, 600 + 16);
    EXPECT_EQ(item(6).x, 1535 + 512);
    EXPECT_EQ(item(6).y, 1535);
    // 65530 + 16 clamps to 65535.
    EXPECT_EQ(item(7).x, 65535);
    // The copies become the selection, and the last copy is framed.
    EXPECT_EQ(app().selection, (std::set<std::int32_t>{item(5).id, item(6).id, item(7).id}));
    EXPECT_EQ(app().framed_id, item(7).id);
    EXPECT_EQ(app().undo_stack.size(), 1u);
    // An empty selection duplicates nothing and pushes no undo step.
    app().selection.clear();
    app().duplicate_selection();
    EXPECT_EQ(app().undo_stack.size(), 1u) << "nothing selected, nothing done";
}

}  // namespace
}  // namespace halvrost::editor
