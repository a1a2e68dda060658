// Link mode on the open map, and going to an arrival egg.
#include <gtest/gtest.h>

#include "editor/editor_app.h"
#include "editor/item_shapes.h"
#include "editor_language.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;

// Fixture map: a block (1) with quality 0, a marker (2) with quality 0x0300 whose low byte is
// free, a marker (3) holding link 1, a trigger egg (4) and a flat item (5); the english_ member
// makes the status texts compare in English.
class LinkMode : public ::testing::Test {
protected:
    LinkMode() {
        // Link 1 is taken by a marker; the switch has no link yet.
        app().items = {placed(1, vs::block, 100, 100), placed(2, marker_shape, 200, 100, 0, 0x0300),
                       placed(3, marker_shape, 300, 100, 0, 1), placed(4, vs::trigger, 400, 100),
                       placed(5, vs::flat, 500, 100)};
        // No script classes: only markers count as working, and no shape has a class name.
        app().usecode_classes.reset();
    }
    EditorApp& app() { return fixture_.app(); }
    // Dereferences find_item's result unchecked, so the id must be on the map.
    std::uint16_t quality(std::int32_t id) { return find_item(app().items, id)->quality; }

    ViewFixture fixture_;
    test::InLanguage english_{test::english};
};

// Link 1 is held by item 3, so the first free low byte is 2: the target gets quality 2 and item 2
// becomes 0x0300 | 0x02 = 0x0302. Clicking item 2 again clears only its low byte, and clicking the
// target adds no undo entry.
TEST_F(LinkMode, FirstLinkGivesBothTheFreeNumberAndASecondClickUnlinks) {
    app().start_link_mode(1);
    ASSERT_EQ(app().link_target, 1);
    EXPECT_EQ(app().status, "Link mode: click the items to link, Esc when done.");
    app().link_click(2);
    EXPECT_EQ(quality(1), 2);
    EXPECT_EQ(quality(2), 0x0302) << "the high byte stays";
    EXPECT_EQ(app().status, "Linked by quality low 0x02.");
    EXPECT_EQ(app().undo_stack.size(), 1u);
    app().link_click(2);
    EXPECT_EQ(quality(2), 0x0300);
    EXPECT_EQ(quality(1), 2) << "the switch keeps its number";
    EXPECT_EQ(app().status, "Unlinked.");
    EXPECT_EQ(app().link_target, 1) << "link mode stays on";
    app().link_click(1);
    EXPECT_EQ(app().undo_stack.size(), 2u) << "clicking the target itself does nothing";
}

// The trigger egg refuses link mode and leaves link_target at 0. The markers added next hold low
// bytes 2 to 255, and item 3 holds 1, so no number is free: the click changes nothing and records
// no undo.
TEST_F(LinkMode, EggsDoNotStartLinkModeAndAFullMapLinksNothing) {
    app().start_link_mode(4);
    EXPECT_EQ(app().link_target, 0);
    EXPECT_EQ(app().status, "This egg uses its quality for something else: it does not link.");
    for (int n = 2; n <= 255; ++n)
        app().items.push_back(placed(100 + n, marker_shape, 0, 0, 0, static_cast<std::uint16_t>(n)));
    app().start_link_mode(1);
    app().link_click(2);
    EXPECT_EQ(app().status, "No free quality low left on this map.");
    EXPECT_EQ(quality(1), 0);
    EXPECT_EQ(quality(2), 0x0300);
    EXPECT_TRUE(app().undo_stack.empty());
}

// link_settings is keyed by (target shape << 16) | clicked shape. Here argument 7 becomes the
// target's high quality byte, giving 0x0702 with link 2, and map_bits 3 goes into the low five
// bits of map.
TEST_F(LinkMode, AnAimingTargetTakesTheClickedShapeUnlessAPartnerHasIt) {
    app().aiming_shapes.assign(vs::count, false);
    app().aiming_shapes[vs::block] = true;
    app().link_settings[(std::uint32_t{vs::block} << 16) | marker_shape] = {.argument = 7, .map_bits = 3, .count = 3};
    app().start_link_mode(1);
    app().link_click(2);
    const MapItem& target = *find_item(app().items, 1);
    EXPECT_EQ(target.packed_shape(), marker_shape);
    EXPECT_EQ(target.quality, 0x0702);
    EXPECT_EQ(target.map & 0x1F, 3);
    EXPECT_EQ(app().status, "Linked by quality low 0x02. It now acts on 0x476 , set as in the original maps.");
    // With usecode_classes reset, the flat item has no script, and partner item 2 already has the
    // aimed marker shape, so the target keeps that shape.
    app().link_click(5);  // another shape, while a partner of link 2 has the aimed one
    EXPECT_EQ(find_item(app().items, 1)->packed_shape(), marker_shape);
    EXPECT_EQ(app().status,
              "Linked by quality low 0x02 (this item has no script: the link does nothing). Note: it "
              "only acts on 0x476 , not on this item.");
}

// Item 20 is a teleport egg with frame 1 and quality 0x1E, at x 64, y 32 and height 8.
TEST_F(LinkMode, MissionStartAndGoingToAnArrival) {
    app().items.push_back(placed(20, vs::teleport, 64, 32, 8, 0x1E));
    app().items.back().frame = 1;
    ASSERT_NE(app().find_mission_start(), nullptr);
    EXPECT_EQ(app().find_mission_start()->id, 20);
    app().view_center_x = 0;
    app().go_to_arrival(0, 0x1E);
    EXPECT_EQ(app().view_center_x, 0) << "map 0 does nothing";
    // Asking for 0x11E still finds the egg of quality 0x1E. The view centre is x = (128 − 64) ×
    // 0.25 = 16 and y = (128 + 64) × 0.125 − 8 = 16.
    app().go_to_arrival(app().map_number, 0x11E);
    EXPECT_EQ(app().selection, std::set<std::int32_t>{20});
    EXPECT_EQ(app().framed_id, 20);
    EXPECT_EQ(app().view_center_x, (2.0 * 64 - 2.0 * 32) * 0.25);
    EXPECT_EQ(app().view_center_y, (2.0 * 64 + 2.0 * 32) * 0.125 - 8);
    app().go_to_arrival(app().map_number, 5);
    EXPECT_EQ(app().status, "No arrival of this id on this map.");
}

}  // namespace
}  // namespace halvrost::editor
