// Fire in the view: burning tiles slotted into the painter's order, the flame buffer that keeps
// the stronger flame, columns too weak to draw, and NPCs that burn without flames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "leak_draw_fixture.h"

namespace halvrost::testing {
namespace {

using leak_view::cx;
using leak_view::cy;
namespace table = leak::table;

class LeakFlameTest : public LeakDrawTest {
protected:
    // A puddle of radius 60 round the view's centre, set alight at tick 100 and burning at 130.
    BarrelLeaks::Puddle& burning_puddle(BarrelLeaks& into) {
        into.advance(world, 100);
        BarrelLeaks::Puddle& p = into.new_puddle(0);
        p.nodes.push_back({.x = cx, .y = cy, .radius = 60});
        BarrelLeaks::ignite(world, p, cx, cy, 100);
        into.advance(world, 130);
        return p;
    }

    // A wall 60 high drawn over the whole view, its box right against the burning tiles at higher x.
    DrawItem wall_in_front(const BarrelLeaks::Puddle& p) {
        double x_max = -1e9;
        for (const leak::BurnGrid::Rect& r : p.burn.rects) x_max = std::max(x_max, r.x_max);
        const std::int32_t x0 = static_cast<std::int32_t>(x_max) + 1;
        DrawItem wall = floor_entry(x0, 1000, x0 + 39, 1512, 60);
        wall.z = 0;
        return wall;
    }
};

TEST_F(LeakFlameTest, TileWithNothingBehindItIsDrawnBeforeAllItems) {
    const BarrelLeaks::Puddle& p = burning_puddle(leaks);
    ASSERT_FALSE(p.burn.rects.empty());
    DrawItem behind = floor_entry(1000, 1000, 1512, 1512, -8);  // a floor below the oil's level
    const DrawItem front = wall_in_front(p);

    prepare({front});
    leaks.draw_loose_flames(surface);
    EXPECT_GT(changed(), 0u);

    wipe();
    prepare({behind, front});
    leaks.draw_loose_flames(surface);
    EXPECT_EQ(changed(), 0u);
    leaks.draw_item(surface, front, 1);
    EXPECT_EQ(changed(), 0u);
    leaks.draw_item(surface, behind, 0);
    EXPECT_GT(changed(), 0u);
    EXPECT_FALSE(leaks.glow_pixels().empty());
}

TEST_F(LeakFlameTest, ClearForgetsWhatTheLastFrameLaidOut) {
    const BarrelLeaks::Puddle& p = burning_puddle(leaks);
    prepare({wall_in_front(p)});
    leaks.draw_loose_flames(surface);
    ASSERT_GT(changed(), 0u);
    ASSERT_FALSE(leaks.glow_pixels().empty());
    ASSERT_FALSE(leaks.puddle_rects().empty());

    leaks.clear();
    EXPECT_TRUE(leaks.glow_pixels().empty());
    EXPECT_TRUE(leaks.puddle_rects().empty());
    // The same fire lit anew: none of the cleared frame's flames is drawn before a frame is laid out.
    burning_puddle(leaks);
    wipe();
    leaks.draw_loose_flames(surface);
    EXPECT_EQ(changed(), 0u);
}

TEST_F(LeakFlameTest, NothingDrawnWhenTooWeakOrOut) {
    struct Case {
        const char* name;
        void (*spoil)(BarrelLeaks::Puddle&);
    };
    const Case cases[] = {
        {"decay below 2", [](BarrelLeaks::Puddle& p) { p.fuel_factor = 0.01f; }},
        {"stopped burning", [](BarrelLeaks::Puddle& p) { p.burning = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarrelLeaks fresh;
        c.spoil(burning_puddle(fresh));
        wipe();
        fresh.prepare_frame(world, sample::distinct_palette(), {}, leak_view::vx, leak_view::vy, leak_view::width,
                            leak_view::height);
        fresh.draw_loose_flames(surface);
        EXPECT_EQ(changed(), 0u);
    }
}

TEST_F(LeakFlameTest, StrongerFlameWinsInEitherOrder) {
    // Two copies of one fire, one with twice the fuel: its flames rise higher, and are stronger
    // wherever the two differ.
    const auto draw = [&](std::vector<float> fuels) {
        BarrelLeaks fresh;
        BarrelLeaks::Puddle first = burning_puddle(fresh);
        fresh.puddles().clear();
        for (float fuel : fuels) {
            BarrelLeaks::Puddle& p = fresh.new_puddle(0);
            const std::uint32_t id = p.id;
            p = first;
            p.id = id;
            p.fuel_factor = fuel;
        }
        wipe();
        fresh.prepare_frame(world, sample::distinct_palette(), {}, leak_view::vx, leak_view::vy, leak_view::width,
                            leak_view::height);
        fresh.draw_loose_flames(surface);
        return surface.pixels;
    };
    const std::vector<std::uint8_t> strong = draw({2.0f}), weak = draw({1.0f});
    ASSERT_NE(strong, weak);
    EXPECT_EQ(draw({2.0f, 1.0f}), strong);
    // Drawn second, the stronger flame recolours the weaker one's pixels; through the flame tables
    // that ignore what lies below, that is exactly its own colour.
    const std::vector<std::uint8_t> weak_first = draw({1.0f, 2.0f});
    BarrelLeaks tables_of;
    tables_of.prepare_frame(world, sample::distinct_palette(), {}, 0, 0, 1, 1);
    const leak::DrawTables& t = tables_of.draw_tables();
    std::size_t compared = 0;
    for (std::size_t i = 0; i < strong.size(); ++i) {
        const std::uint8_t v = strong[i];
        if (v != t[14][leak_view::ground] && v != t[15][leak_view::ground] && v != t[16][leak_view::ground]) continue;
        ASSERT_EQ(weak_first[i], v) << "pixel " << i;
        ++compared;
    }
    EXPECT_GT(compared, 0u);
}

TEST_F(LeakFlameTest, BurningNpcShowsFlamesUnlessOfAFireproofShape) {
    constexpr std::uint16_t npc = 5;
    put({.id = npc, .shape = sample::collision_shape::actor, .x = 1256, .y = 1256});
    burning_puddle(leaks);
    ASSERT_FALSE(leaks.contacts().empty());
    struct Case {
        std::uint16_t shape;
        bool flames;
    };
    for (const Case& c : {Case{sample::collision_shape::actor, true}, Case{sample::leak_shape::fireproof_npc, false},
                          Case{sample::leak_shape::fireproof_robot, false}}) {
        SCOPED_TRACE(c.shape);
        const Item body{.id = npc, .shape = c.shape};
        DrawItem entry = floor_entry(1230, 1230, 1256, 1256, 40, &body);
        entry.left = 140, entry.top = 40, entry.right = 180, entry.bottom = 120;
        wipe();
        prepare({entry});
        leaks.draw_item(surface, entry, 0);
        EXPECT_EQ(changed() > 0, c.flames);
    }
}

}  // namespace
}  // namespace halvrost::testing
