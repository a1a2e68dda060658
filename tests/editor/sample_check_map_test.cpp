// The item model on the generator kit's files: the check map holds one case of each rule, and the
// LevelInfo is built from the kit's type flags, script classes, globs and maps.
#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/item_names.h"
#include "editor/level_check.h"
#include "editor_language.h"
#include "gamedata/data_files.h"
#include "gamedata/flex_archive.h"
#include "gen/flex_entries.h"
#include "gen/glob_items.h"
#include "gen/map_items.h"
#include "sample-data/editor_kit_data.h"
#include "sample-data/generator_kit_data.h"
#include "support/temp_dir.h"
#include "usecode/usecode_classes.h"

namespace halvrost::editor {
namespace {

namespace kit = sample::editor_kit;

// Reads the generator kit once for the whole suite into static pointers. All loading happens
// inside SetUpTestSuite, so tests use only the in-memory copies.
class SampleCheckMap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        halvrost::testing::TempDir dir;
        sample::write_generator_kit_files(dir.path());
        // Shape table indexed by shape number. family lookups past its end yield 0.
        shapes_ = new std::vector<ShapeInfo>(read_typeflags(dir / "STATIC/TYPEFLAG.DAT"));
        classes_ = new UsecodeClasses(open_flex_archive(dir / "USECODE/EUSECODE.FLX"));
        globs_ = new gen::FlexEntries(gen::read_flex_entries(dir / "STATIC/GLOB.FLX"));
        maps_ = new gen::FlexEntries(gen::read_flex_entries(dir / "STATIC/FIXED.DAT"));
    }
    static void TearDownTestSuite() {
        delete shapes_;
        delete classes_;
        delete globs_;
        delete maps_;
    }

    // Re-parses the stored FIXED.DAT entry on each call. The map number is an index into those
    // entries.
    static std::vector<MapItem> map_items(int map) { return gen::parse_map_items((*maps_)[map]); }

    // Builds a fresh LevelInfo from the loaded kit. Lookups past a table's end give 0. map_exists
    // rejects 0, negative numbers and empty entries.
    static LevelInfo info() {
        LevelInfo info;
        info.family = [](std::uint16_t shape) -> std::uint8_t {
            return shape < shapes_->size() ? (*shapes_)[shape].family : 0;
        };
        info.has_script = [](std::uint16_t cls) { return classes_->has_class(cls); };
        info.map = kit::check_map;
        info.glob_item_count = [](std::uint16_t glob) -> std::uint64_t {
            return glob < globs_->size() ? gen::parse_glob_items((*globs_)[glob]).size() : 0;
        };
        info.map_exists = [](std::int32_t map) {
            return map > 0 && static_cast<std::size_t>(map) < maps_->size() && !(*maps_)[map].empty();
        };
        // Copies the family lookup into the lambda. Other maps are parsed on demand and searched
        // with a LevelInfo that has only family set.
        info.arrivals = [family = info.family](std::int32_t map) {
            LevelInfo families;
            families.family = family;
            return arrival_eggs(map_items(map), families);
        };
        return info;
    }

    // The usecode class depends on the item's family. A class with no entry gives an empty name,
    // which the summaries show as "?".
    static std::string class_name(const MapItem& item) {
        const std::uint16_t cls = item.usecode_class(info().family(item.shape));
        return classes_->has_class(cls) ? classes_->class_name(cls) : "";
    }

    static inline std::vector<ShapeInfo>* shapes_ = nullptr;
    static inline UsecodeClasses* classes_ = nullptr;
    static inline gen::FlexEntries* globs_ = nullptr;
    static inline gen::FlexEntries* maps_ = nullptr;
};

TEST_F(SampleCheckMap, EachRuleFindsItsCase) {
    const std::vector<MapItem> items = map_items(kit::check_map);
    // The item indices in expected only hold for exactly 24 top-level items.
    ASSERT_EQ(items.size(), 24u);
    // Fixes the language so the problem and summary texts compare word for word.
    test::InLanguage english(test::english);
    struct Expected {
        std::int32_t level;
        int item;  // index among the top-level items, -1 for the whole map
        std::string text;
    };
    // The order is checked too: errors, then warnings, then notes, each by item index, with the
    // whole-map note ahead of item 9's. Item 4 draws both an error and a warning.
    const Expected expected[] = {
        {problem_level::error, 3, "Departure to a missing arrival (map 6, egg 0x22): the teleport does nothing."},
        {problem_level::error, 4, "Departure to a map that does not exist (map 9, egg 0x10): the teleport does nothing."},
        {problem_level::error, 6, "Trigger egg of type 0x06: no usecode class handles it."},
        {problem_level::error, 7, "Trigger egg of type 0x09: no usecode class handles it."},
        {problem_level::error, 14, "Monster egg without its NPC template (shape 0x002 inside): its NPC gets no type."},
        {problem_level::warning, 0, "Several arrival eggs have id 0x05: the game takes whichever its search finds first."},
        {problem_level::warning, 4, "Departure without a trigger area: the player must stand exactly on the egg."},
        {problem_level::warning, 12,
         "NPC kind (MONSTER frame 1) without a place (MONSTER frame 0) of the same link within 64 units: it is of no "
         "use."},
        {problem_level::warning, 23,
         "Arrival egg past the edge of the game's world (x 40000, y 1000; 32767 at most): no teleport finds it."},
        {problem_level::note, -1,
         "No mission start (arrival egg 0x1E): a new game or F5 cannot start on this map; a teleport can still lead "
         "here."},
        {problem_level::note, 9, "Empty glob egg (glob 48): it places nothing."},
    };
    const std::vector<LevelProblem> problems = level_check_rules(items, info());
    ASSERT_EQ(problems.size(), std::size(expected));
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].level, expected[i].level) << i;
        // A whole-map problem carries item id 0. Otherwise the id is taken from the item at that
        // index.
        EXPECT_EQ(problems[i].item_id, expected[i].item < 0 ? 0 : items[expected[i].item].id) << i;
        EXPECT_EQ(problems[i].text, expected[i].text);
    }
}

TEST_F(SampleCheckMap, SummariesLinksAndEvents) {
    const std::vector<MapItem> items = map_items(kit::check_map);
    test::InLanguage english(test::english);
    const auto summary = [&](int index) {
        const MapItem& item = items[index];
        // Item 7's summary shows "?" because its type 0x09 has no class, the same case the check
        // reports as an error.
        return item_summary(item, info().family(item.shape), class_name(item));
    };
    EXPECT_EQ(summary(5), "egg MHATCHER 0x05 (id 1)");
    EXPECT_EQ(summary(7), "egg ? 0x09 (id 3)");
    EXPECT_EQ(summary(10), "NPC place (MONSTER, link 0x07)");
    EXPECT_EQ(summary(11), "NPC type 4 (MONSTER, link 0x07)");
    EXPECT_EQ(summary(13), "monster type 12");
    EXPECT_EQ(summary(16), "CONSOLE (q 0x0312)");
    EXPECT_EQ(summary(17), "marker 0x476:3 (q 0x12)");
    EXPECT_EQ(family_name(info().family(kit::unnamed_family)), "unknown family");

    // The console (q 0x0312) and the marker (q 0x12) share link 0x12 in the low byte, so each is
    // listed with the other.
    EXPECT_EQ(linked_items(items, items[16], info(), 2048), (std::vector<std::int32_t>{items[16].id, items[17].id}));
    // The partner comes back as a pointer into items, here the NPC type of the same link 0x07.
    EXPECT_EQ(npc_pair_partner(items, items[10], info()), &items[11]);

    // The console's class handles use and equip only; a trigger class of 11 bytes cannot be read.
    std::vector<std::uint32_t> handled;
    // Scans at most the first 32 events. An event counts as handled when its function offset is
    // nonzero.
    for (std::uint32_t event = 0; event < std::min<std::uint32_t>(classes_->event_count(kit::console), 32); ++event)
        if (classes_->function_offset(kit::console, event) != 0) handled.push_back(event);
    EXPECT_EQ(handled, (std::vector<std::uint32_t>{1, 0x0A}));
    EXPECT_THROW((void)classes_->event_count(0x900 + kit::short_type), std::out_of_range);
}

}  // namespace
}  // namespace halvrost::editor
