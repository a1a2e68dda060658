/*
 * Checks glob loading from a sample FLX archive. read_glob parses an entry's records, glob_keys
 * places them relative to an egg's cell, and World::expand_glob creates the items. Expansion is
 * exercised both directly and from fast-area updates, including damaged entries and hooks that
 * throw.
 */
#include <gtest/gtest.h>

#include "sample-data/flex_image.h"
#include "sample-data/glob_data.h"
#include "support/error_text.h"
#include "world/glob.h"
#include "world_fixture.h"

namespace halvrost::testing {
namespace {

// Each call builds a new archive image from the sample entries.
FlexArchive sample_globs() { return FlexArchive(sample::flex_image(sample::sample_glob_entries()), "GLOB.FLX"); }

namespace glob {
// Entry numbers in the sample archive. Entry 9 is not present in it.
constexpr std::uint16_t normal = 1, empty = 2, one_byte = 3, truncated = 4, absent = 9;
}

TEST(ReadGlob, ReadsRecordsAndTreatsShortEntriesAsEmpty) {
    const FlexArchive archive = sample_globs();
    const auto items = read_glob(archive, glob::normal);
    const auto want = sample::sample_glob_records();
    ASSERT_EQ(items.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(items[i].x, want[i].x);
        EXPECT_EQ(items[i].y, want[i].y);
        EXPECT_EQ(items[i].z, want[i].z);
        EXPECT_EQ(items[i].shape, want[i].shape);
        EXPECT_EQ(items[i].frame, want[i].frame);
    }
    for (std::uint16_t n : {std::uint16_t{0}, glob::empty, glob::one_byte, glob::absent})
        EXPECT_TRUE(read_glob(archive, n).empty()) << n;
    // A truncated entry throws instead.
    EXPECT_EQ(error_text([&] { read_glob(archive, glob::truncated); }), "read past end of data");
}

TEST(ReadGlob, KeysPlaceItemsInTheEggCellAndSkipDamagedEntries) {
    const FlexArchive archive = sample_globs();
    Item egg;
    egg.x = 512 + 300;
    egg.y = 1024 + 7;
    egg.z = 250;
    egg.quality = glob::normal;
    // Egg x 812 and y 1031 have cell corners 512 and 1024. Each expected key ORs that corner with
    // an in-cell offset and bit 0. The z comes from the egg's 250 plus the record's, kept to 8
    // bits.
    EXPECT_EQ(glob_keys(archive, egg), (std::vector<GlobPlacement>{{512 | 20 | 1, 1024 | 40 | 1, 250, 1, 3},
                                                                  {512 | 510 | 1, 1024 | 1, 254 & 0xFF, 2, 1}}));
    egg.quality = glob::truncated;
    // A truncated entry or a quality of 0 gives no keys at all.
    EXPECT_TRUE(glob_keys(archive, egg).empty());
    egg.quality = 0;
    EXPECT_TRUE(glob_keys(archive, egg).empty());
}

class ExpandGlobTest : public WorldTest {
protected:
    // The world keeps a pointer to this archive, so the archive lives as long as the fixture does.
    ExpandGlobTest() : archive(sample_globs()) { world.glob_archive = &archive; }

    std::uint16_t egg_at(std::int32_t cx, std::int32_t cy, std::uint16_t quality) {
        // Glob eggs sit at z 10. The quality picks the archive entry.
        const std::uint16_t egg = place_new(shape::glob_egg, cell_pos(cx), cell_pos(cy), 10);
        world.find_item(egg)->quality = quality;
        return egg;
    }

    FlexArchive archive;
};

TEST_F(ExpandGlobTest, EggEnteringTheFastAreaExpandsWithEnterViewOnlyNearTheScreen) {
    struct Case {
        const char* name;
        std::int32_t cx, cy;
        bool in_view;
    };
    for (const Case c : {Case{"near", 1, 1, true}, Case{"far", 40, 1, false}}) {
        World fresh(sample_shape_table());
        // Swapping in a new World discards the previous case's items. The archive pointer has to
        // be set again afterwards.
        std::swap(world, fresh);
        world.glob_archive = &archive;
        const std::uint16_t egg = egg_at(c.cx, c.cy, glob::normal);
        world.update_fast_area(cell_pos(c.cx), cell_pos(c.cy));
        // The bounds of cell (cx, cy), which is 512 units on a side.
        const auto made = world.items_in_area(c.cx * 512, c.cy * 512, c.cx * 512 + 511, c.cy * 512 + 511);
        ASSERT_EQ(made.size(), 3u) << c.name;  // the egg and its two items
        for (std::uint16_t id : made) {
            if (id == egg) continue;
            const Item& item = *world.find_item(id);
            EXPECT_TRUE(item.has(item_flag::from_glob) && item.has(item_flag::transient)) << c.name;
            EXPECT_EQ(item.has(item_flag::in_view), c.in_view) << c.name;
            // Relative to the egg's z of 10, the two items land at 10 and 14, the same rise of 4
            // as 250 to 254 in glob_keys.
            EXPECT_EQ(item.z, item.shape == 1 ? 10 : 14) << c.name;
        }
        EXPECT_EQ(world.in_expansion, 0) << c.name;
    }
}

TEST_F(ExpandGlobTest, GlobItemsComeIntoViewBeforeTheOtherEnteringItems) {
    log_hooks();
    FlexWriter writer(2);
    writer.set_entry(1, sample::glob_entry({{.x = 1, .y = 1, .z = 0, .shape = shape::actor, .frame = 0}}));
    const FlexArchive actors(writer.image(), "GLOB.FLX");
    world.glob_archive = &actors;
    const std::uint16_t actor = place_new(shape::actor, cell_pos(1), cell_pos(2));
    egg_at(1, 1, 1);
    // The next free id is read before the update, as the id the single glob item will get.
    const std::uint16_t made = world.ids().free_item_ids().front();
    world.update_fast_area(cell_pos(1), cell_pos(1));
    // The glob item gets event 15 before the actor, even though the actor was placed earlier.
    EXPECT_EQ(log, (std::vector<std::string>{"event 15 " + std::to_string(made), "event 15 " + std::to_string(actor)}));
}

TEST_F(ExpandGlobTest, NothingToExpand) {
    const std::uint16_t no_glob = egg_at(1, 1, 0);
    const std::uint16_t not_egg = place_new(shape::scenery, cell_pos(1), cell_pos(1));
    world.find_item(not_egg)->quality = glob::normal;
    EXPECT_EQ(world.expand_glob(archive, no_glob), 0u);
    EXPECT_EQ(world.expand_glob(archive, not_egg), 0u);
    // 4321 is an id with no item behind it.
    EXPECT_EQ(world.expand_glob(archive, 4321), 0u);
    for (std::uint16_t quality : {glob::empty, glob::one_byte, glob::truncated, glob::absent})
        EXPECT_EQ(world.expand_glob(archive, egg_at(1, 1, quality)), 0u) << quality;
    // Nothing was made: the six items are the quality-0 egg, the scenery, and the four eggs from
    // the loop.
    EXPECT_EQ(world.items.size(), 6u);
}

TEST_F(ExpandGlobTest, ScriptErrorsFromHooksReachTheCallerAndLeaveNoHeldItem) {
    // Event 12 is raised while the new item is still held, event 15 while it is being placed.
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::uint16_t event;
    };
    for (const Case c : {Case{"quality set", shape::inventory, 12}, Case{"entered view", shape::actor, 15}}) {
        World fresh(sample_shape_table());
        std::swap(world, fresh);
        FlexWriter writer(2);
        writer.set_entry(1, sample::glob_entry({{.x = 1, .y = 1, .z = 0, .shape = c.shape, .frame = 0}}));
        // This archive is passed straight to expand_glob, and world.glob_archive stays unset.
        const FlexArchive glob(writer.image(), "GLOB.FLX");
        // The fast area is set before the egg is placed, so placing it does not trigger an
        // expansion.
        world.update_fast_area(cell_pos(1), cell_pos(1));
        const std::uint16_t egg = egg_at(1, 1, 1);
        world.install_hooks([&](WorldHooks& hooks) {
            hooks.script_event = [&](std::uint16_t, std::uint16_t event) -> std::uint16_t {
                if (event == c.event) throw std::runtime_error("usecode scripts nested too deeply");
                return 0;
            };
        });
        EXPECT_EQ(error_text([&] { world.expand_glob(glob, egg); }), "usecode scripts nested too deeply") << c.name;
        EXPECT_TRUE(world.held.empty()) << c.name;
        // The item that was being made is gone, and only the egg remains.
        EXPECT_EQ(world.items.size(), 1u) << c.name;  // the egg alone
        EXPECT_EQ(world.in_expansion, 0) << c.name;
    }
}

TEST_F(ExpandGlobTest, DamagedGlobDoesNotStopTheFastAreaUpdate) {
    log_hooks();
    egg_at(5, 5, glob::truncated);
    const std::uint16_t later = place_new(shape::actor, cell_pos(6), cell_pos(6));
    // The truncated entry in cell 5 does not stop the update: the actor in cell 6 still enters
    // view, and only the egg and the actor exist.
    world.update_fast_area(cell_pos(5), cell_pos(5));
    EXPECT_EQ(log, (std::vector<std::string>{"event 15 " + std::to_string(later)}));
    EXPECT_EQ(world.items.size(), 2u);
}

}  // namespace
}  // namespace halvrost::testing
