// Making a glob of selected scenery and exploding a glob egg back into items.
#include <gtest/gtest.h>

#include "editor/editor_app.h"
#include "editor_language.h"
#include "gen/map_items.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;

// make_glob puts its egg down with this shape, as the first test checks, so the fixture has to
// give this index an entry in the shape flags.
constexpr std::uint16_t made_egg_shape = 16;

// The fixture's shapes, with the egg shape that make_glob puts down counted as a glob egg.
class GlobMaking : public ::testing::Test {
protected:
    // type_flags grows to made_egg_shape + 1 entries, 17, so that index 16 exists before its
    // family is set; family 3 is the family that item_summary names as a glob.
    GlobMaking() : app_(fixture_.app()) {
        app_.type_flags.resize(made_egg_shape + 1u);
        app_.type_flags[made_egg_shape].family = 3;
    }

    EditorApp& app() { return app_; }
    MapItem with_z(MapItem item, std::int32_t z) {
        item.z = z;
        return item;
    }
    // Replaces the selection and the framed item together; the framed id need not be selected, and
    // the first test frames an unselected item.
    void select(std::set<std::int32_t> ids, std::int32_t framed) {
        app_.selection = std::move(ids);
        app_.framed_id = framed;
    }

private:
    // fixture_ is declared before app_, so it is built first and app_ binds to a live app;
    // swapping the two declarations would bind app_ to an unbuilt fixture.
    ViewFixture fixture_;
    EditorApp& app_;
    // Keeps English for the fixture's whole life, so every status string below is compared in
    // English.
    test::InLanguage english_{test::english};
};

// Items 1 and 2 lie in the cell that runs from 512 to 1023 in x and y. The egg goes to the cell's
// last unit, (1023, 1023), at their lowest z, 40. The expected pieces fit (position − cell start −
// 1) / 2, rounded down, with z counted in whole units from the lowest: item 1 gives x (1000 − 513)
// / 2 = 243, y (600 − 513) / 2 = 43 and z 64 − 40 = 24.
TEST_F(GlobMaking, PiecesCountHalfUnitsFromTheCellAndTheEggTakesTheirPlace) {
    app().items = {placed(1, vs::block, 1000, 600, 64), placed(2, vs::block, 1023, 513, 40),
                   placed(3, vs::flat, 700, 700), placed(4, vs::block, 2000, 2000)};
    select({1, 2}, 3);
    const std::size_t snapshots = app().undo_stack.size();
    // Learns the number the next glob will get; the egg's quality must equal it.
    const std::int32_t next = gen::ModData(app().mod_data).add_glob({});
    app().glob_cache[static_cast<std::uint16_t>(next)] = {};  // read while it was still empty
    app().make_glob();

    // Unselected items keep their map order, and the egg is appended after them.
    ASSERT_EQ(app().items.size(), 3u);
    EXPECT_EQ(app().items[0].id, 3);
    EXPECT_EQ(app().items[1].id, 4);
    const MapItem& egg = app().items[2];
    EXPECT_EQ(std::tuple(egg.shape, egg.x, egg.y, egg.z, egg.frame, egg.flags, egg.npc, egg.map),
              std::tuple(made_egg_shape, 1023, 1023, 40, 0, 0, 0, 0));
    EXPECT_EQ(app().mod_data.glob_items(egg.quality),
              (std::vector<GlobItem>{{.x = 243, .y = 43, .z = 24, .shape = vs::block, .frame = 0},
                                     {.x = 255, .y = 0, .z = 0, .shape = vs::block, .frame = 0}}));
    EXPECT_EQ(egg.quality, next);
    // The cache entry was filled with an empty list beforehand, so finding two pieces here shows
    // that make_glob refreshes that entry.
    EXPECT_EQ(app().glob_items(egg.quality).size(), 2u);
    EXPECT_EQ(app().selection, std::set{egg.id});
    EXPECT_EQ(app().framed_id, egg.id);
    // The whole change is one undo step.
    EXPECT_EQ(app().undo_stack.size(), snapshots + 1);
    EXPECT_TRUE(app().map_changed);
    EXPECT_TRUE(app().world_outdated);
    EXPECT_EQ(app().status, "New glob " + std::to_string(egg.quality));
}

// Item 1 sits at the cell start, 512 and 1024, which rounds to piece 0. Exploding places a piece
// at cell start + 1 + 2 × piece, so item 1 comes back at 513, 1025. Item 2 keeps x 777 = 513 + 2 ×
// 132, but y 1500 becomes 1025 + 2 × 237 = 1499.
TEST_F(GlobMaking, MakingThenExplodingMovesAnItemAtTheCellsStartByOneUnit) {
    app().items = {placed(1, vs::block, 512, 1024, 8), placed(2, vs::long_box, 777, 1500, 20)};
    app().items[1].frame = 2;
    select({1, 2}, 1);
    app().make_glob();
    ASSERT_EQ(app().items.size(), 1u);
    const std::int32_t egg = app().items[0].id;

    app().explode_glob(egg);
    ASSERT_EQ(app().items.size(), 2u);
    const MapItem& moved = app().items[0];
    const MapItem& kept = app().items[1];
    EXPECT_EQ(std::tuple(moved.shape, moved.x, moved.y, moved.z), std::tuple(vs::block, 513, 1025, 8));
    EXPECT_EQ(std::tuple(kept.shape, kept.frame, kept.x, kept.y, kept.z), std::tuple(vs::long_box, 2, 777, 1499, 20));
    EXPECT_EQ(app().selection, (std::set{moved.id, kept.id}));
    // The framed item becomes the smaller of the two new ids.
    EXPECT_EQ(app().framed_id, std::min(moved.id, kept.id));
    EXPECT_EQ(find_item(app().items, egg), nullptr);
    // One undo brings back the egg with its old id in place of the exploded pieces.
    app().undo();
    ASSERT_EQ(app().items.size(), 1u);
    EXPECT_EQ(app().items[0].id, egg);
}

// Each odd item sits between two good ones in the cell from 512 to 1023. A refusal only sets the
// status and leaves items, globs, undo stack and selection as they were.
TEST_F(GlobMaking, TheFirstItemThatBreaksARuleStopsEverything) {
    MapItem door = placed(3, vs::block, 600, 600);
    door.quality = 0x0102;
    MapItem crate = placed(4, vs::block, 610, 600);
    crate.contents.push_back(placed(5, vs::flat, 0, 0));
    MapItem flagged = placed(6, vs::block, 620, 600);
    flagged.flags = 0x20;
    struct Case {
        const char* name;
        MapItem odd;
        const char* status;
    };
    const std::string scenery = "A glob holds plain scenery only (no quality, flags, contents or egg).";
    const std::string cell = "A glob's items must fit in one 512 x 512 cell.";
    // Item 8 at x 1030 lies in the next cell, 1024 to 1535; each other odd item breaks the
    // plain-scenery rule in its own way.
    for (const Case& c :
         {Case{"door", door, scenery.c_str()}, Case{"contents", crate, scenery.c_str()},
          Case{"flags", flagged, scenery.c_str()}, Case{"egg", placed(7, vs::trigger, 630, 600), scenery.c_str()},
          Case{"other cell", placed(8, vs::block, 1030, 600), cell.c_str()}}) {
        app().items = {placed(1, vs::block, 520, 520), c.odd, placed(2, vs::block, 540, 540)};
        const std::vector<MapItem> before = app().items;
        const auto globs = app().mod_data.glob_numbers();
        select({1, 2, c.odd.id}, 1);
        app().make_glob();
        EXPECT_EQ(app().status, c.status) << c.name;
        EXPECT_EQ(app().items.size(), before.size()) << c.name;
        EXPECT_EQ(app().mod_data.glob_numbers(), globs) << c.name;
        EXPECT_TRUE(app().undo_stack.empty()) << c.name;
        EXPECT_EQ(app().selection.size(), 3u) << c.name;
    }
    // Map order decides which rule speaks.
    app().items = {placed(8, vs::block, 1030, 600), door};
    // On its own the door would bring the scenery message, but item 8 comes first in map order, so
    // the cell message is shown.
    select({3, 8}, 3);
    app().make_glob();
    EXPECT_EQ(app().status, cell);
}

TEST_F(GlobMaking, AGlobPastItsCountIsRefusedAndNothingChanges) {
    // One item more than a glob's 16-bit count numbers, all plain scenery of one cell.
    constexpr std::int32_t too_many = 65536;
    std::vector<MapItem> map;
    // n % 512 and n / 512 keep all 65536 items within x 512 to 1023 and y 512 to 639, one cell, so
    // only their count can refuse them.
    for (std::int32_t n = 0; n < too_many; ++n) map.push_back(placed(n + 1, vs::block, 512 + n % 512, 512 + n / 512));
    app().items = map;
    select(ids_of(map), 1);
    const auto globs = app().mod_data.glob_numbers();
    app().make_glob();
    EXPECT_EQ(app().status, "A glob holds at most 65535 pieces: select fewer items.");
    // Comparing the encoded maps checks every field of every item, not just the item count.
    EXPECT_EQ(gen::encode_map_items(app().items), gen::encode_map_items(map));
    EXPECT_EQ(ids_of(app().items), ids_of(map));
    EXPECT_EQ(app().selection.size(), map.size());
    EXPECT_EQ(app().mod_data.glob_numbers(), globs);
    EXPECT_TRUE(app().undo_stack.empty());
    {
        const test::InLanguage french(test::french);
        // Refused again in French, so the status follows the language in force at the call.
        app().make_glob();
        EXPECT_EQ(app().status, "Un glob contient au plus 65535 pièces : sélectionnez moins d'objets.");
    }
    // One fewer makes a glob of them all.
    app().selection.erase(too_many);
    app().make_glob();
    ASSERT_EQ(app().items.size(), 2u);
    EXPECT_EQ(app().mod_data.glob_items(app().items[1].quality).size(), 65535u);
}

// A selection with no framed item, or one whose only item lies inside a container, makes no glob
// and sets no status at all.
TEST_F(GlobMaking, NothingHappensWithoutAFramedItemOrASelectedTopLevelItem) {
    MapItem crate = placed(1, vs::block, 520, 520);
    crate.contents.push_back(placed(2, vs::flat, 0, 0));
    app().items = {crate};
    for (const auto& [selected, framed] : {std::pair(std::set<std::int32_t>{1}, 0), std::pair(std::set{2}, 2)}) {
        select(selected, framed);
        app().make_glob();
        EXPECT_EQ(app().items.size(), 1u);
        EXPECT_TRUE(app().status.empty());
        EXPECT_TRUE(app().undo_stack.empty());
    }
}

TEST_F(GlobMaking, ExplodingAnEmptyGlobLeavesNothingSelected) {
    app().glob_cache[0] = {{.x = 1, .y = 1, .z = 0, .shape = vs::block, .frame = 0}};  // what entry 0 might hold
    // Both the empty glob and glob 0 explode to nothing; the piece put in cache entry 0 is not
    // placed, so glob 0 counts as empty whatever its cache holds.
    for (const std::uint16_t glob : {sample::editor_mod::empty_glob, std::uint16_t{0}}) {
        app().items = {placed(1, vs::glob_egg, 1023, 1023, 0, glob), placed(2, vs::block, 100, 100)};
        select({1, 2}, 1);
        app().explode_glob(2);  // not a glob egg
        EXPECT_EQ(app().items.size(), 2u);
        app().explode_glob(1);
        ASSERT_EQ(app().items.size(), 1u) << glob;
        EXPECT_EQ(app().items[0].id, 2);
        // Item 2 was selected as well, yet the selection ends up empty, because after exploding it
        // holds only the new pieces.
        EXPECT_TRUE(app().selection.empty());
        EXPECT_EQ(app().framed_id, 0);
        EXPECT_TRUE(app().map_changed);
    }
}

// The first piece alone sets the picture size. overfull then adds 0xFFFD undrawn pieces and, last,
// a block at (200, 10); since the picture keeps the same size, the block that would have widened
// it was left out.
TEST(GlobPreview, PiecesPastTheItemTableAreLeftOut) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    constexpr std::uint16_t undrawn = 999;  // no frames: takes an id and draws nothing
    const GlobItem drawn{.x = 100, .y = 100, .z = 0, .shape = vs::piece, .frame = 0};
    app.glob_cache[1] = {drawn};
    const std::optional<Surface8> alone = app.glob_preview_picture(1);
    ASSERT_TRUE(alone);
    std::vector<GlobItem> overfull{drawn};
    for (std::uint32_t n = 1; n < 0xFFFE; ++n)
        overfull.push_back(
            {.x = static_cast<std::uint8_t>(n), .y = static_cast<std::uint8_t>(n >> 8), .z = 0, .shape = undrawn});
    overfull.push_back({.x = 200, .y = 10, .z = 0, .shape = vs::block, .frame = 0});  // past the table
    app.glob_cache[2] = overfull;
    const std::optional<Surface8> incomplete = app.glob_preview_picture(2);
    ASSERT_TRUE(incomplete);
    EXPECT_EQ(std::pair(incomplete->width, incomplete->height), std::pair(alone->width, alone->height));
}

}  // namespace
}  // namespace halvrost::editor
