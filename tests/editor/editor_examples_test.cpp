// Examples from the shipped maps: every use of a shape, most linked first, and a damaged shipped
// file reported in the status line.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "editor/editor_app.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "gamedata/file_io.h"

namespace halvrost::editor {
namespace {

namespace kit = sample::editor_kit;

TEST(EditorExamples, UsesOfAShapeMostLinkedFirst) {
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    app.find_examples(kit::calling_device);
    EXPECT_TRUE(app.examples_open);
    EXPECT_EQ(app.example_shape, kit::calling_device);
    // A set, so the test checks which four distinct positions appear, whatever their order or
    // repeats.
    std::set<std::pair<std::int32_t, std::int32_t>> places;
    for (const EditorApp::Example& e : app.examples) {
        EXPECT_EQ(e.map, kit::devices_map);
        EXPECT_FALSE(e.summary.empty());
        places.insert({e.x, e.y});
    }
    EXPECT_EQ(places, (std::set<std::pair<std::int32_t, std::int32_t>>{{1000, 1000}, {1000, 4000}, {4000, 1000},
                                                                      {4000, 4000}}));
    // With a greater-than comparison, is_sorted checks that links never rise along the list; equal
    // counts may sit side by side.
    EXPECT_TRUE(std::is_sorted(app.examples.begin(), app.examples.end(),
                               [](const auto& a, const auto& b) { return a.links > b.links; }));
    // The list is sorted descending, so a front above zero shows at least one use is linked.
    EXPECT_GT(app.examples.front().links, 0);

    // A shape no shipped map uses: an empty list, the window still open.
    app.examples_open = false;
    // examples_open was cleared first, so the check below shows that find_examples reopens the
    // window even when it finds nothing.
    app.find_examples(4000);
    EXPECT_TRUE(app.examples.empty());
    EXPECT_TRUE(app.examples_open);
}

TEST(EditorExamples, ATriggerEggIsNamedByTheClassOfItsTriggerType) {
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    // Only the leading word changes with the language; the class name, hex type and id stay the
    // same.
    for (const auto& [language, summary] : {std::pair(test::english, "egg MHATCHER 0x05 (id 1)"),
                                            std::pair(test::french, "œuf MHATCHER 0x05 (id 1)")}) {
        const test::InLanguage in(language);
        app.find_examples(sample::kit_shape::trigger_egg);
        std::set<std::string> summaries;
        // Gathered into a set so that membership is tested in any order and the whole set is
        // printed on failure.
        for (const EditorApp::Example& e : app.examples) summaries.insert(e.summary);
        EXPECT_TRUE(summaries.contains(summary)) << ::testing::PrintToString(summaries);
    }
}

TEST(EditorExamples, ADamagedShippedFileIsReported) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    const std::filesystem::path fixed = harness.data() / "STATIC" / "FIXED.DAT";
    Bytes bytes = read_whole_file(fixed);
    // Cut to 40 bytes, which the reader reports as too small for a Flex archive.
    bytes.resize(40);
    // The file is damaged after open, so find_examples meets it when it reads the shipped maps.
    write_file_replacing(fixed, bytes);
    app.find_examples(kit::calling_device);
    EXPECT_TRUE(app.examples.empty());
    EXPECT_TRUE(app.examples_open);
    // The status begins with the damaged file's full path.
    EXPECT_EQ(app.status, fixed.string() + ": too small for a Flex archive");
}

}  // namespace
}  // namespace halvrost::editor
