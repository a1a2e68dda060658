// What the oil leaves on items: wall splashes only on the entry that shows their point, barrel
// holes hidden while a box barrel is carried, and whole frames that repeat from the same state.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "leak_draw_fixture.h"

namespace halvrost::testing {
namespace {

// A full-view entry of `item` whose box is the point (x, y, z) widened by `reach`.
DrawItem box_around(DrawItem e, const Item* item, double x, double y, double z, std::int32_t reach) {
    // Box coordinates are stored doubled, so x 100.7 with reach 8 gives min_x2 184 and x2 216
    // after truncation toward zero.
    e.item = item;
    e.x2 = 2 * (static_cast<std::int32_t>(x) + reach), e.min_x2 = 2 * (static_cast<std::int32_t>(x) - reach);
    e.y2 = 2 * (static_cast<std::int32_t>(y) + reach), e.min_y2 = 2 * (static_cast<std::int32_t>(y) - reach);
    e.z = static_cast<std::int32_t>(z) - reach, e.top_z = static_cast<std::int32_t>(z) + reach;
    return e;
}

// The barrel is noted as exploding at tick 10 and removed, and ticks 11 to 30 throw oil onto the
// walls around it.
TEST_F(LeakDrawTest, WallSplashShowsOnlyOnTheItemThatShowsItsPoint) {
    constexpr std::uint16_t barrel_id = 300, first_wall = 510;
    put_barrel(barrel_id, 1216, 1216);
    put_walls_round(first_wall);  // round the barrel's centre
    leaks.note_barrel(world, barrel_id, 10);
    world.destroy_item(barrel_id);
    run(11, 30);
    ASSERT_FALSE(leaks.wall_splashes().empty());
    leaks.puddles().clear();  // only the splashes draw
    const BarrelLeaks::WallSplash& s = leaks.wall_splashes()[0];

    // The wall carries the splash's own id; the effect item differs from it only by its effect
    // field and id.
    const Item wall{.id = s.id, .shape = sample::collision_shape::wall};
    const Item npc{.id = 7, .shape = sample::collision_shape::actor};
    const Item effect{.id = 20000, .shape = sample::collision_shape::wall, .effect = 1};
    const DrawItem base = floor_entry(0, 0, 0, 0);
    const DrawItem on_wall = box_around(base, &wall, s.x, s.y, s.z, 8);
    struct Case {
        const char* name;
        std::vector<DrawItem> list;  // the splash would be drawn with entry 0
        bool drawn;
    };
    // The splash shows only through entry 0, only when that entry's box holds the splash point and
    // no NPC or effect box holds it as well. The last case moves the box 60 along x, past its
    // reach of 8.
    const Case cases[] = {
        {"on its wall", {on_wall}, true},
        {"covered by an NPC", {on_wall, box_around(base, &npc, s.x, s.y, s.z, 8)}, false},
        {"covered by an effect item", {on_wall, box_around(base, &effect, s.x, s.y, s.z, 8)}, false},
        {"on a box that does not hold it", {box_around(base, &wall, s.x + 60, s.y, s.z, 8)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wipe();
        prepare(c.list);
        leaks.draw_item(surface, c.list[0], 0);
        EXPECT_EQ(changed() > 0, c.drawn);
    }
}

// Case names tell the shapes apart: 339 is the box barrel and 170 the upright one.
TEST_F(LeakDrawTest, CarriedBoxBarrelShowsNoHoles) {
    constexpr std::uint16_t barrel_id = 300;
    struct Case {
        const char* name;
        std::uint16_t shape;
        bool carried;
        bool drawn;
    };
    for (const Case& c : {Case{"box, standing", 339, false, true}, Case{"box, carried", 339, true, false},
                          Case{"upright, carried", 170, true, true}}) {
        SCOPED_TRACE(c.name);
        BarrelLeaks fresh;
        put_barrel(barrel_id, 1200, 1200, 0, c.shape);
        // Opens a hole at tick 7; moving the barrel by (4, 4) before tick 8 is what marks it as
        // moving.
        fresh.hit(world, barrel_id, 1210, 1194, 5, leak_test::plain_shot, 7);
        ASSERT_EQ(fresh.barrels().size(), 1u);
        if (c.carried) put_barrel(barrel_id, 1204, 1204, 0, c.shape);
        fresh.tick(world, 8);
        ASSERT_EQ(fresh.barrels()[0].moving, c.carried);
        const Item& item = *world.find_item(barrel_id);
        // A zero-reach box at the item, after which x2, y2 and z are set from the item itself.
        DrawItem entry = box_around(floor_entry(0, 0, 0, 0), &item, item.x, item.y, 0, 0);
        entry.x2 = 2 * item.x, entry.y2 = 2 * item.y, entry.z = item.z;
        entry.screen_x = 160, entry.screen_y = 150;
        wipe();
        fresh.prepare_frame(world, sample::distinct_palette(), {entry}, leak_view::vx, leak_view::vy, leak_view::width,
                            leak_view::height);
        fresh.draw_item(surface, entry, 0);
        EXPECT_EQ(changed() > 0, c.drawn);
    }
}

// Lays out and draws one frame twice from the same state: loose flames, then each item in list
// order, then drops. Both pixels and glow count must match, so prepare must leave nothing behind
// from the previous frame.
TEST_F(LeakDrawTest, SameStateDrawsTheSameFrame) {
    leaks.advance(world, 100);
    BarrelLeaks::Puddle& p = puddle_at(0, leak_view::cx, leak_view::cy, 60);
    leaks.ignite(world, p, leak_view::cx, leak_view::cy, 100);
    leaks.advance(world, 120);
    DrawItem wall = floor_entry(1100, 1000, 1150, 1512, 60);  // stands behind the oil
    wall.z = 0;
    const std::vector<DrawItem> list = {floor_entry(1000, 1000, 1512, 1512), wall};
    const auto frame = [&] {
        wipe();
        prepare(list);
        leaks.draw_loose_flames(surface);
        for (std::size_t i = 0; i < list.size(); ++i) leaks.draw_item(surface, list[i], i);
        leaks.draw_drops(surface);
        return std::make_pair(surface.pixels, leaks.glow_pixels().size());
    };
    const auto first = frame();
    EXPECT_GT(changed(), 0u);
    EXPECT_GT(first.second, 0u);
    EXPECT_EQ(frame(), first);
}

}  // namespace
}  // namespace halvrost::testing
