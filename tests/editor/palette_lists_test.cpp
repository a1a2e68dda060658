// What the palettes list and what their choices set: the object list's filter and switch, the
// shapes, globs, trigger types, NPC types and classes, and the tools.
#include <gtest/gtest.h>

#include "editor/editor_app.h"
#include "editor_language.h"
#include "gamedata/flex_archive.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;
namespace kit = sample::editor_kit;

using sample::editor_kit::marker;

// A teleport egg with frame 1, placed 100 units apart per id, with the egg id in its quality. The
// placing tests expect frame 1 for an arrival and frame 0 for a departure.
MapItem arrival(std::int32_t id, std::uint8_t egg_id) {
    MapItem item = placed(id, vs::teleport, 100 * id, 100);
    item.frame = 1;
    item.quality = egg_id;
    return item;
}

// Ids in list order, so the expectations check order as well as membership.
std::vector<std::int32_t> ids_of(const std::vector<const MapItem*>& listed) {
    std::vector<std::int32_t> ids;
    for (const MapItem* item : listed) ids.push_back(item->id);
    return ids;
}

TEST(Palettes, ObjectListKeepsEggsAndScriptedItemsAndMatchesTheFilterWithoutCase) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    test::InLanguage english(test::english);
    app.usecode_classes.reset();  // no class has a body
    app.items = {arrival(1, 0x1E),
                 arrival(2, 0x05),
                 placed(3, vs::glob_egg, 1023, 1023, 0, 7),
                 placed(4, vs::block, 0, 0),
                 placed(5, vs::trigger, 0, 0, 0, 0x21),
                 placed(6, marker, 0, 0)};
    // With only eggs and scripted items kept, glob egg 3 and block 4 are left out. The arrivals,
    // the trigger and the marker stay.
    EXPECT_EQ(ids_of(app.listed_items()), (std::vector{1, 2, 5, 6}));
    // Matches arrival 1's egg id 0x1E even though the filter is in lower case.
    app.item_filter = "1e";
    EXPECT_EQ(ids_of(app.listed_items()), std::vector{1});
    app.item_filter = "0X001";  // the shape's number
    // With the switch off the block can be listed, and only its shape number matches 0X001.
    app.only_eggs_and_scripted = false;
    EXPECT_EQ(ids_of(app.listed_items()), std::vector{4});
    app.item_filter.clear();
    // An empty filter with the switch off lists every item.
    EXPECT_EQ(app.listed_items().size(), app.items.size());
}

TEST(Palettes, ShapesStopAtTheShorterTableAndSkipShapeZeroAndEmptyEntries) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    FlexWriter archive(12);  // three entries past the nine type-flag entries
    const Bytes picture{1, 2, 3};
    for (std::uint64_t n = 0; n < 12; ++n)
        if (n != vs::trigger) archive.set_entry(n, picture);
    app.shapes = std::make_unique<FlexArchive>(archive.image(), "SHAPES.FLX");
    struct Case {
        std::int32_t family;
        const char* filter;
        std::vector<std::uint16_t> listed;
    };
    // Family -1 lists shapes 1 to 8, minus the empty trigger entry and shape 0. It stops at the
    // nine type-flag entries even though the archive has twelve. A family number keeps only that
    // family's shapes, a leading space in " 7" still matches 7, and family 13 matches nothing.
    for (const Case& c : {Case{-1, "", {1, 2, 3, 4, 6, 7, 8}}, Case{8, "", {vs::teleport}}, Case{3, "", {vs::glob_egg}},
                          Case{-1, "0X003", {vs::long_box}}, Case{-1, " 7", {7}}, Case{13, "", {}}}) {
        app.shape_palette_family = c.family;
        app.shape_filter = c.filter;
        EXPECT_EQ(app.palette_shapes(), c.listed) << c.family << ' ' << c.filter;
    }
    // Without a shapes archive nothing is listed.
    app.shapes.reset();
    app.shape_filter.clear();
    EXPECT_TRUE(app.palette_shapes().empty());
}

TEST(Palettes, GlobsOfThisMapAreListedOnceOtherwiseEveryStoredGlob) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.items = {placed(1, vs::glob_egg, 1023, 1023, 0, 7), placed(2, vs::glob_egg, 2047, 1023, 0, 7),
                 placed(3, vs::glob_egg, 3071, 1023, 0, 3), placed(4, vs::glob_egg, 4095, 1023, 0, 0),
                 placed(5, vs::block, 0, 0, 0, 9)};
    // Glob 7 appears twice but is listed once, and 3 comes before 7. Glob 0 and the block's
    // quality 9 are not listed.
    EXPECT_EQ(app.palette_globs(), (std::vector<std::uint16_t>{3, 7}));
    app.palette_globs_of_map = false;
    const std::vector<std::uint16_t> stored = app.palette_globs();
    const std::vector<std::int32_t> numbers = app.mod_data.glob_numbers();
    // With the switch off the list is every glob number the mod data stores, in its order, empty
    // glob included.
    EXPECT_EQ(stored, std::vector<std::uint16_t>(numbers.begin(), numbers.end()));
    EXPECT_NE(std::find(stored.begin(), stored.end(), sample::editor_mod::empty_glob), stored.end());
}

TEST(Palettes, EachChoiceSetsItsToolAndValueAndClearsTheBrush) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    // Tools 2 to 9 each take the value and clear the brush shape and frame. Only tool 8 also
    // resets teleporter_first.
    for (std::int32_t tool = 2; tool <= 9; ++tool) {
        app.brush_shape = 12;
        app.brush_frame = 3;
        app.teleporter_first = 44;
        app.choose_tool(tool, static_cast<std::uint16_t>(tool * 10));
        EXPECT_EQ(std::tuple(app.tool, app.tool_value, app.brush_shape, app.brush_frame),
                  std::tuple(tool, tool * 10, 0, 0));
        EXPECT_EQ(app.teleporter_first, tool == 8 ? 0 : 44) << tool;
    }
    // choose_brush switches to tool 1 with no value.
    app.choose_brush(vs::block);
    EXPECT_EQ(std::tuple(app.tool, app.tool_value, app.brush_shape, app.brush_frame), std::tuple(1, 0, vs::block, 0));

    app.palette_monster_egg = true;
    // With the monster egg switch on, the NPC type list drives tool 6. With it off the list drives
    // tool 9, while the tool already chosen stays.
    app.choose_tool(app.npc_type_tool(), 12);
    EXPECT_EQ(std::tuple(app.tool, app.tool_value), std::tuple(6, 12));
    app.palette_monster_egg = false;  // the tool stays; the list now looks for NPC pairs
    EXPECT_EQ(app.tool, 6);
    EXPECT_EQ(app.npc_type_tool(), 9);
}

TEST(Palettes, FreeIdWithEveryIdTakenLeavesTheField) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.items.clear();
    // 0x1E (30) is left out, but numbering skips 30 as the teleporter pair test shows, so no id is
    // free and the field keeps 0x42.
    for (std::int32_t id = 1; id <= 255; ++id)
        if (id != 0x1E) app.items.push_back(arrival(id, static_cast<std::uint8_t>(id)));
    app.palette_arrival_id = 0x42;
    app.take_free_arrival_id();
    EXPECT_EQ(app.palette_arrival_id, 0x42);
}

TEST(Palettes, TriggerTypesNpcTypesAndClassesWithTheirEvents) {
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    const std::vector<std::uint8_t> triggers = app.trigger_types();
    const auto has = [](const auto& list, auto value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    EXPECT_TRUE(has(triggers, kit::hatcher_type));
    EXPECT_TRUE(has(triggers, kit::short_type));
    EXPECT_FALSE(has(triggers, kit::empty_type));

    const std::vector<std::uint8_t> npcs = app.listed_npc_types();
    // The shapeless sample type is left out of the 63 listed types.
    EXPECT_EQ(npcs.size(), 63u);
    EXPECT_FALSE(has(npcs, sample::shapeless_npc_type));

    // Class numbers are 0x900 plus the trigger type. The console class handles events 0x01 and
    // 0x0A.
    EXPECT_EQ(app.handled_events(kit::console), (std::vector<std::uint8_t>{0x01, 0x0A}));
    EXPECT_TRUE(app.handled_events(0x900 + kit::short_type).empty());  // too short for its table
    EXPECT_TRUE(app.handled_events(0x900 + kit::empty_type).empty());

    // The class filter matches the class's name; 0x906 has no body and is never listed.
    app.class_filter = "mhatch";
    EXPECT_EQ(app.listed_classes(), std::vector<std::uint16_t>{0x900 + kit::hatcher_type});
    app.class_filter = "0x906";  // no body: not a class to browse
    EXPECT_TRUE(app.listed_classes().empty());
}

TEST(Palettes, SelectThemSelectsTheClassesItemsOfTheOpenMap) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.items = {placed(1, vs::block, 0, 0), placed(2, vs::trigger, 0, 0, 0, 0x05), placed(3, vs::block, 9, 9),
                 placed(4, vs::trigger, 0, 0, 0, 0x0105)};
    app.palette_class = 0x905;
    // Qualities 0x05 and 0x0105 both belong to class 0x905, so the class is taken from the low
    // byte of the trigger's quality.
    EXPECT_EQ(app.items_of_class(0x905), (std::vector{2, 4}));
    app.selection = {1};
    // Selecting replaces the earlier selection and frames the last matching item, id 4.
    app.select_class_items();
    EXPECT_EQ(app.selection, (std::set{2, 4}));
    EXPECT_EQ(app.framed_id, 4);
    // A class number that is a shape, here the block's, selects the items of that shape.
    app.palette_class = vs::block;
    app.select_class_items();
    EXPECT_EQ(app.selection, (std::set{1, 3}));
    EXPECT_EQ(app.framed_id, 3);
}

}  // namespace
}  // namespace halvrost::editor
