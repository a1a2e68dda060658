// The sample data's maps without a free number and its prefabs folder, read by the editor.
#include <gtest/gtest.h>

#include "editor/editor_app.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "sample-data/editor_links_data.h"

namespace halvrost::editor {
namespace {

namespace links = sample::editor_links;

// Opens the sample's "view" mod with its prefabs folder, starting on the map a test names.
class SampleLinks : public ::testing::Test {
protected:
    EditorApp& open_view_mod(std::int32_t map) {
        EditorOptions options = harness_.options();
        options.mod_folder = harness_.data() / "mods" / "view";
        options.prefabs_folder = harness_.data() / "prefabs";
        options.start_map = map;
        return harness_.open(std::move(options));
    }

    test::EditorHarness harness_;
    test::InLanguage english_{test::english};
};

// On both full maps placing is refused: the status names what ran out and no item is added.
TEST_F(SampleLinks, FullMapsGiveNoFreeNumber) {
    struct Case {
        std::int32_t map, tool;
        const char* status;
    };
    for (const Case& c : {Case{links::all_links_map, 9, "No free quality low left on this map."},
                          Case{links::all_arrivals_map, teleporter_tool, "No free arrival id left on this map."}}) {
        EditorApp& app = open_view_mod(c.map);
        ASSERT_EQ(app.map_number, c.map);
        const std::size_t count = app.items.size();
        app.tool = c.tool;
        app.place_with_tool(500, 500);
        EXPECT_EQ(app.status, c.status);
        // An unchanged count shows the refused placement left no partial item behind.
        EXPECT_EQ(app.items.size(), count);
    }
}

TEST_F(SampleLinks, ThePrefabsFolderListsOnlyRealPrefabs) {
    EditorApp& app = open_view_mod(links::all_links_map);
    std::vector<std::string> names;
    for (const NamedPrefab& entry : app.prefabs) names.push_back(entry.name);
    // Only these three names are listed, and the index checks below rely on this order.
    EXPECT_EQ(names, (std::vector<std::string>{"big", "door-pair", "stray"}));
    EXPECT_EQ(app.prefabs[0].prefab.items.size(), links::big_prefab_items);
    EXPECT_EQ(app.prefabs[2].prefab.items.size(), 2u);
    EXPECT_EQ(app.prefabs[1].prefab.anchor_z, links::prefab_anchor_z);
    // Placed from another map on a map where every link is taken, the pair keeps its 0x12.
    app.tool = 10;
    app.tool_value = 1;
    // The placed pair comes from another map, yet it keeps its link because no other number is
    // free.
    app.place_with_tool(3000, 3000);
    EXPECT_EQ(app.items.back().quality, 0x12);
    // The last item lands 100 units to the right of the clicked x.
    EXPECT_EQ(app.items.back().x, 3100);
}

}  // namespace
}  // namespace halvrost::editor
