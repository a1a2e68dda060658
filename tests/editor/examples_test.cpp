// Opening an example of a shipped map: the item and its linked partners become the selection.
#include <gtest/gtest.h>

#include "editor/editor_app.h"
#include "editor/item_shapes.h"
#include "editor_language.h"
#include "view_fixture.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;

TEST(ShowExample, SelectsTheLastItemAtThePlaceWithItsPartners) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    test::InLanguage english{test::english};
    app.usecode_classes.reset();
    // Items 1 and 2 share the example's place, item 3 stands 800 units off in x, and item 4 stands
    // 4900 off, too far to join the selection.
    app.items = {placed(1, marker_shape, 100, 200, 8, 4), placed(2, marker_shape, 100, 200, 8, 4),
                 placed(3, marker_shape, 900, 200, 0, 4), placed(4, marker_shape, 5000, 200, 0, 4)};
    app.example_shape = marker_shape;
    app.show_example({.map = app.map_number, .x = 100, .y = 200, .z = 8, .links = 1, .summary = ""});
    EXPECT_EQ(app.framed_id, 2) << "the later of two at the same place";
    EXPECT_EQ(app.selection, (std::set<std::int32_t>{1, 2, 3})) << "partners within 2048 units";
    // The expected centre works out from the place x 100, y 200 as (200 - 400) * 0.25 = -50.
    EXPECT_EQ(app.view_center_x, (2.0 * 100 - 2.0 * 200) * 0.25);

    // No item stands at x 101, so the example is reported as gone and the earlier framing stays.
    app.show_example({.map = app.map_number, .x = 101, .y = 200, .z = 8, .links = 0, .summary = ""});
    EXPECT_EQ(app.status, "That item is no longer in its place on the map (changed by the mod).");
    EXPECT_EQ(app.framed_id, 2);
    const std::int32_t open = app.map_number;
    // The place still holds items here, so only the map number can be what refuses the request.
    app.show_example({.map = 0, .x = 100, .y = 200, .z = 8, .links = 0, .summary = ""});
    EXPECT_EQ(app.map_number, open) << "map 0 is never opened";
}

}  // namespace
}  // namespace halvrost::editor
