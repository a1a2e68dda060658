// The oil drawn into the view: the recolouring tables, which items a puddle shows on, and the
// table each pixel of oil takes by depth and fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "leak_draw_fixture.h"
#include "render/effects/leak_fire.h"
#include "render/effects/leak_puddle.h"

namespace halvrost::testing {
namespace {

using leak_view::cx;
using leak_view::cy;
namespace table = leak::table;

// The world point under a view pixel on the plane of height z.
std::pair<double, double> under(std::int32_t c, std::int32_t r, double z) {
    // Inverts the view's projection, in which a point's column is (x - y) / 2 and its row is (x +
    // y) / 4 - z, both less the view origin; the 0.5 takes the pixel's centre. Example: with f =
    // 10 and a row term of 5, g = 20 and the point is (20, 0), whose (x - y) / 2 is 10 and (x + y)
    // / 4 is 5.
    const double f = c + leak_view::vx + 0.5, g = 4 * (r + leak_view::vy + 0.5 + z);
    return {f + g / 2, g / 2 - f};
}

TEST_F(LeakDrawTest, TablesKeepCyclingColoursAndRebuildOnlyForOtherChanges) {
    Palette palette = sample::distinct_palette();
    prepare({}, palette);
    EXPECT_EQ(leaks.table_builds(), 1u);
    // Entries 1 to 14 are the cycling colours: every table maps each of them to itself, so they go
    // on cycling under the oil.
    for (std::size_t t = 0; t < leak::draw_table_count; ++t)
        for (std::uint32_t c = 1; c <= 14; ++c) ASSERT_EQ(leaks.draw_tables()[t][c], c) << "table " << t;
    EXPECT_NE(through(table::deep_oil), leak_view::ground);

    struct Case {
        const char* name;
        std::size_t entry;
        bool rebuilds;
    };
    for (const Case& c : {Case{"cycling colour", 7, false}, Case{"cycling edge", 14, false}, Case{"entry 0", 0, true},
                          Case{"entry 15", 15, true}, Case{"entry 255", 255, true}}) {
        SCOPED_TRACE(c.name);
        const std::uint32_t before = leaks.table_builds();
        // The palette is RGB triples, so this flips the green of one entry.
        palette[3 * c.entry + 1] ^= 0x55;
        prepare({}, palette);
        EXPECT_EQ(leaks.table_builds(), before + (c.rebuilds ? 1u : 0u));
    }
    // Entries 7 and 14 changed without a rebuild, yet the kept tables equal a fresh build from the
    // final palette, so here the tables do not depend on the cycling entries' colours.
    EXPECT_EQ(leaks.draw_tables(), leak::build_draw_tables(palette));
}

TEST_F(LeakDrawTest, PuddleShowsOnlyOnItemsAtItsLevelOverOpaquePixelsNearTheirFootprint) {
    puddle_at(0, cx, cy, 40);
    prepare();
    struct Case {
        const char* name;
        std::int32_t top_z;
        bool drawn;
    };
    for (const Case& c : {Case{"level", 0, true}, Case{"2 above", 2, true}, Case{"2 below", -2, true},
                          Case{"3 above", 3, false}, Case{"wall top", 40, false}}) {
        SCOPED_TRACE(c.name);
        wipe();
        // Only the item's top height varies: oil shows for tops from 2 below to 2 above the
        // puddle's level 0, and not from 3 above.
        leaks.draw_item(surface, floor_entry(1000, 1000, 1512, 1512, c.top_z), 0);
        EXPECT_EQ(changed() > 0, c.drawn);
    }

    // The hole of the frame under the oil stays as it was.
    wipe();
    leaks.draw_item(surface, floor_entry(1000, 1000, 1512, 1512), 0);
    // The frame's hole pixel stays ground while its neighbour takes oil.
    EXPECT_EQ(pixel(leak_view::hole_x, leak_view::hole_y), leak_view::ground);
    EXPECT_NE(pixel(leak_view::hole_x + 1, leak_view::hole_y), leak_view::ground);

    // An item covering the west quarter of the oil: nothing drawn beyond 2 units of its box.
    wipe();
    const std::int32_t x1 = static_cast<std::int32_t>(cx) - 10;
    leaks.draw_item(surface, floor_entry(1000, 1000, x1, 1512), 0);
    ASSERT_GT(changed(), 0u);
    for (std::int32_t r = 0; r < leak_view::height; ++r)
        for (std::int32_t c = 0; c < leak_view::width; ++c)
            if (pixel(c, r) != leak_view::ground) {
                // Each changed pixel, mapped back to the ground plane, must lie at most 2 units
                // past the item's x1 edge in x.
                ASSERT_LE(under(c, r, 0).first, x1 + 2) << c << "," << r;
            }
}

TEST_F(LeakDrawTest, EffectItemsTranslucentEntriesAndSurfacesOfAnotherSizeGetNoOil) {
    puddle_at(0, cx, cy, 40);
    const Item effect{.id = 20000, .shape = 1, .effect = 1};
    prepare();
    leaks.draw_item(surface, floor_entry(1000, 1000, 1512, 1512, 0, &effect), 0);
    DrawItem glassy = floor_entry(1000, 1000, 1512, 1512);
    glassy.shape_flags = 0x800;
    leaks.draw_item(surface, glassy, 0);
    EXPECT_EQ(changed(), 0u);
    Surface8 small(100, 100, leak_view::ground);
    // A surface whose size differs from the view's is left untouched as a whole.
    leaks.draw_item(small, floor_entry(1000, 1000, 1512, 1512), 0);
    EXPECT_TRUE(std::all_of(small.pixels.begin(), small.pixels.end(), [](auto v) { return v == leak_view::ground; }));
}

TEST_F(LeakDrawTest, DepthPicksTheOilTable) {
    const BarrelLeaks::Puddle& p = puddle_at(0, cx, cy, 60);
    prepare();
    leaks.draw_item(surface, floor_entry(1000, 1000, 1512, 1512), 0);
    std::set<std::size_t> seen;
    for (std::int32_t r = 0; r < leak_view::height; ++r)
        for (std::int32_t c = 0; c < leak_view::width; ++c) {
            if (c == leak_view::hole_x && r == leak_view::hole_y) continue;
            const auto [x, y] = under(c, r, 0);
            // j is the puddle's field at that point. Below 1 there is no oil; otherwise (j - 1) /
            // 2, clamped to [0, 1], is the depth. Example: j = 1.1 gives 0.05, shallow; j = 2
            // gives 0.5, plain oil; j = 2.5 gives 0.75, deep.
            const double j = leak::sample(p, x, y);
            if (j < 1) {
                ASSERT_EQ(pixel(c, r), leak_view::ground);
                continue;
            }
            const double depth = std::clamp((j - 1) / 2, 0.0, 1.0);
            const std::size_t want = depth < 0.08 ? table::shallow_oil : depth > 0.6 ? table::deep_oil : table::oil;
            // A glint may take the place of the depth table, but only where the depth is over 0.2.
            if (pixel(c, r) == through(table::glint) && depth > 0.2) continue;
            ASSERT_EQ(pixel(c, r), through(want)) << c << "," << r << " depth " << depth;
            seen.insert(want);
        }
    // The puddle must show all three depth bands.
    EXPECT_EQ(seen, (std::set<std::size_t>{table::shallow_oil, table::oil, table::deep_oil}));
}

TEST_F(LeakDrawTest, BurningOilGlowsAndBurntOilIsStained) {
    leaks.advance(world, 100);
    BarrelLeaks::Puddle& p = puddle_at(0, cx, cy, 60);
    // Lit at tick 100 and advanced 12 ticks, so part of it burns when drawn.
    leaks.ignite(world, p, cx, cy, 100);
    leaks.advance(world, 112);
    prepare();
    leaks.draw_item(surface, floor_entry(1000, 1000, 1512, 1512), 0);
    std::size_t burning = 0;
    for (std::uint8_t v : surface.pixels) burning += v == through(table::burning) ? 1 : 0;
    ASSERT_GT(burning, 0u);
    // There are as many glow pixels as burning pixels, each naming a surface index that holds the
    // burning colour.
    ASSERT_EQ(leaks.glow_pixels().size(), burning);
    for (const leak::GlowPixel& g : leaks.glow_pixels()) {
        EXPECT_EQ(g.colour, through(table::burning));
        EXPECT_EQ(surface.pixels[g.pixel], g.colour);
    }

    leaks.puddles()[0].burning = false;
    leaks.puddles()[0].burnt_out = true;
    // Once burnt out, the puddle gives no glow pixels and no puddle rects after prepare, yet it
    // still draws, only in the two burnt tables.
    prepare();
    EXPECT_TRUE(leaks.glow_pixels().empty());
    EXPECT_TRUE(leaks.puddle_rects().empty());
    wipe();
    leaks.draw_item(surface, floor_entry(1000, 1000, 1512, 1512), 0);
    ASSERT_GT(changed(), 0u);
    for (std::uint8_t v : surface.pixels)
        ASSERT_TRUE(v == leak_view::ground || v == through(table::burnt) || v == through(table::burnt_dark));
}

}  // namespace
}  // namespace halvrost::testing
