// What a click in the view puts down with each placing tool.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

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

using sample::kit_shape::teleport_egg;

class PlaceTools : public ::testing::Test {
protected:
    // Setting the family needs type_flags to reach shape 404, hence the resize to teleport_egg +
    // 1.
    PlaceTools() {
        // Shape 404 is a teleport egg here, as in the game's data.
        app().type_flags.resize(teleport_egg + 1);
        app().type_flags[teleport_egg].family = 8;
        app().usecode_classes.reset();
        // Each placement takes its z from work_z; every case checks 24.
        app().work_z = 24;
    }
    EditorApp& app() { return fixture_.app(); }
    // The newest item, since each placement appends to items.
    const MapItem& last() { return app().items.back(); }

    ViewFixture fixture_;
    test::InLanguage english_{test::english};
};

TEST_F(PlaceTools, EachToolPlacesItsItemAndStaysActive) {
    struct Case {
        const char* name;
        std::int32_t tool;
        std::uint16_t value;
        std::int32_t x, y;
        std::uint16_t shape;
        std::uint8_t frame;
        std::uint16_t quality;
        std::uint8_t npc, map;
    };
    // The departure egg case records 6 as its target map.
    app().map_number = 6;
    app().brush_shape = vs::block;
    app().brush_frame = 2;
    // Tools 1 to 6 are shape brush, glob, trigger egg, arrival, departure and monster egg. Only
    // the trigger and departure cases expect npc 0x22.
    const Case cases[] = {
        {"shape brush", 1, 0, 100, 40, vs::block, 2, 0, 0, 0},
        {"glob brush at the cell's last unit", 2, 9, 1000, 40, 16, 0, 9, 0, 0},
        {"trigger egg", 3, 5, 100, 40, 17, 0, 5, 0x22, 0},
        {"arrival egg", 4, 7, 100, 40, teleport_egg, 1, 7, 0, 0},
        {"departure egg to the open map", 5, 7, 100, 40, teleport_egg, 0, 7, 0x22, 6},
        {"monster egg", 6, 3, 100, 40, monster_egg_shape, 0, 0, 0, 0},
    };
    // The tool stays on after each placement, so the cases run one after another on the same app
    // and their items pile up.
    for (const Case& c : cases) {
        app().tool = c.tool;
        app().tool_value = c.value;
        app().place_with_tool(c.x, c.y);
        const MapItem& item = last();
        EXPECT_EQ(item.shape, c.shape) << c.name;
        EXPECT_EQ(item.frame, c.frame) << c.name;
        EXPECT_EQ(item.quality, c.quality) << c.name;
        EXPECT_EQ(item.npc, c.npc) << c.name;
        EXPECT_EQ(item.map, c.map) << c.name;
        EXPECT_EQ(item.z, 24) << c.name;
        EXPECT_EQ(app().selection, std::set<std::int32_t>{item.id}) << c.name;
        EXPECT_EQ(app().tool, c.tool) << c.name;
    }
    // The glob, the second case, is moved from (1000, 40) to the cell's last unit, (1023, 511).
    EXPECT_EQ(app().items[1].x, 1023);
    EXPECT_EQ(app().items[1].y, 511);
    // Each placement leaves exactly one undo entry.
    EXPECT_EQ(app().undo_stack.size(), std::size(cases));
}

TEST_F(PlaceTools, MissionStartIsPlacedOnceThenMoved) {
    app().tool = 7;
    // Tool 7 places the mission start egg and then turns itself off.
    app().place_with_tool(64, 64);
    EXPECT_EQ(app().status, "Mission start placed: F5 and new games on this map start here.");
    EXPECT_EQ(app().tool, 0) << "the tool ends itself";
    app().tool = 7;
    // Placing again moves the one mission start instead of adding a second.
    app().place_with_tool(640, 96);
    EXPECT_EQ(app().status, "Mission start moved.");
    ASSERT_EQ(app().items.size(), 1u);
    EXPECT_EQ(app().items[0].quality, mission_start_egg);
    EXPECT_EQ(app().items[0].x, 640);
}

TEST_F(PlaceTools, TeleporterPairTakesTwoClicksAndSkipsThirty) {
    // Arrival ids 1 to 29 are taken. Numbering skips 30, so the new pair gets 31 (0x1F).
    for (int id = 1; id < 30; ++id) {
        app().items.push_back(placed(id, teleport_egg, 0, 0, 0, static_cast<std::uint16_t>(id)));
        app().items.back().frame = 1;
    }
    app().map_number = 3;
    app().tool = teleporter_tool;
    // The first click places the departure (frame 0) bound for the open map 3, and keeps its id
    // for the second click.
    app().place_with_tool(100, 100);
    const MapItem departure = last();
    EXPECT_EQ(departure.frame, 0);
    EXPECT_EQ(departure.quality, 31);
    EXPECT_EQ(departure.map, 3);
    EXPECT_EQ(app().teleporter_first, departure.id);
    // The second click places the arrival with the same number, then ends the tool and forgets the
    // departure.
    app().place_with_tool(300, 100);
    EXPECT_EQ(last().frame, 1);
    EXPECT_EQ(last().quality, 31);
    EXPECT_EQ(app().tool, 0);
    EXPECT_EQ(app().teleporter_first, 0);
    EXPECT_EQ(app().status, "Teleporter linked: departure and arrival 0x1F.");
}

// Two teleporter pairs placed so that each arrival lies in the other pair's departure range: the
// level check warns about both departures, as the player would be sent back and forth for ever;
// with the second arrival out of the first departure's range it says nothing of them.
TEST_F(PlaceTools, TeleporterPairsIntoEachOthersRangeAreWarned) {
    struct Case {
        const char* name;
        std::int32_t second_arrival_x;
        bool warned;
    };
    for (const Case& c : {Case{"the second arrival in the first departure's range", 1020, true},
                          Case{"the second arrival beside it", 1100, false}}) {
        SCOPED_TRACE(c.name);
        app().items.clear();
        app().map_number = 3;
        // Pair one departs at (1000, 1000) and arrives at (3000, 3000). Pair two departs at (3000,
        // 3040), beside that arrival, and arrives at the case's x. The items land in order
        // departure, arrival, departure, arrival, so items[0] and items[2] are the departures.
        for (const auto& [departure, arrival] :
             {std::pair{std::array{1000, 1000}, std::array{3000, 3000}},
              std::pair{std::array{3000, 3040}, std::array{c.second_arrival_x, 1000}}}) {
            app().tool = teleporter_tool;
            app().place_with_tool(departure[0], departure[1]);
            app().place_with_tool(arrival[0], arrival[1]);
        }
        // The level check's problems are read only after the view world is rebuilt.
        app().rebuild_view_world();
        std::vector<std::int32_t> warned;
        for (const LevelProblem& problem : app().problems)
            if (problem.text.starts_with("Departure whose arrival lies in the range of the departure to egg "))
                warned.push_back(problem.item_id);
        EXPECT_EQ(warned, c.warned ? (std::vector<std::int32_t>{app().items[0].id, app().items[2].id})
                                   : std::vector<std::int32_t>{});
    }
}

TEST_F(PlaceTools, NoFreeNumberPlacesNothing) {
    // Every arrival id 1 to 255 and every marker quality 1 to 255 is taken.
    for (int n = 1; n <= 255; ++n) {
        app().items.push_back(placed(n, teleport_egg, 0, 0, 0, static_cast<std::uint16_t>(n)));
        app().items.back().frame = 1;
        app().items.push_back(placed(1000 + n, marker_shape, 0, 0, 0, static_cast<std::uint16_t>(n)));
    }
    const std::size_t count = app().items.size();
    app().tool = teleporter_tool;
    app().place_with_tool(100, 100);
    EXPECT_EQ(app().status, "No free arrival id left on this map.");
    // Tool 9 needs a free quality low byte to link its pair and gives up as well.
    app().tool = 9;
    app().place_with_tool(100, 100);
    EXPECT_EQ(app().status, "No free quality low left on this map.");
    // Neither failed placement adds an item or an undo entry.
    EXPECT_EQ(app().items.size(), count);
    EXPECT_TRUE(app().undo_stack.empty());
}

TEST_F(PlaceTools, NpcPairAddsPlaceThenKindWithAFreeLink) {
    // The marker already uses link 1, so the new pair gets 2.
    app().items.push_back(placed(1, marker_shape, 0, 0, 0, 1));
    app().tool = 9;
    app().tool_value = 12;
    app().place_with_tool(160, 96);
    // One click adds two items: the place with frame 0, then the kind with frame 1, which carries
    // NPC type 12 in npc.
    ASSERT_EQ(app().items.size(), 3u);
    EXPECT_EQ(app().items[1].frame, 0);
    EXPECT_EQ(app().items[2].frame, 1);
    EXPECT_EQ(app().items[2].npc, 12);
    EXPECT_EQ(item_link(app().items[1]), 2);
    EXPECT_EQ(item_link(app().items[2]), 2);
    // Only the place is selected, both items share one undo entry, and tool 9 stays on.
    EXPECT_EQ(app().selection, std::set<std::int32_t>{app().items[1].id});
    EXPECT_EQ(app().undo_stack.size(), 1u);
    EXPECT_EQ(app().tool, 9);
}

}  // namespace
}  // namespace halvrost::editor
