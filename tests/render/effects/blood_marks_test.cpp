// Blood from wounds: how many marks of which type and size each wound makes, the wall rays and
// the order of the random draws.
#include <gtest/gtest.h>

#include <cmath>

#include "render/effects/effect_random.h"
#include "render/effects/impact_marks.h"
#include "world/hit_records.h"
#include "marks_fixture.h"

namespace halvrost {
namespace {

using testing::count_type;
namespace shape = testing::mark_shape;

// Item id of the wounded figure; each wound below names it.
inline constexpr std::uint16_t victim = 5;
using testing::blast_shot, testing::energy_shot, testing::plain_shot;

// A victim of footprint (2, 2, 5) at (512, 512, 0), so its centre is (496, 496, 0) and its chest at
// z 25, standing on a floor that reaches 0..1024; a wall west of it, box 424..440 x 466..530 x 0..32.
class BloodTest : public testing::MarksTest {
protected:
    // Items go in before start_frame, and the victim stands on the laid floor.
    BloodTest() {
        lay_floor();
        put(victim, shape::npc, {512, 512, 0});
        start_frame();
    }

    // The position gives the wall's maximum x and y corner, 440 and 530. Its box 424..440 puts its
    // maximum-x face toward the victim.
    void add_wall() { put(400, shape::wall, {440, 530, 0}); }

    // A wound struck from (x, 496): from the east the blood flies west.
    static Wound wound(std::int32_t lost, bool fatal, std::int32_t kind = plain_shot, std::int32_t from_x = 600) {
        // from_y equals the victim's centre y, so from_x alone sets the direction. A from_x of 496
        // is a centred hit.
        return {.item = victim, .weapon = kind, .from_x = from_x, .from_y = 496, .lost = lost,
                .fatal = static_cast<std::uint8_t>(fatal), .bleeds = 1};
    }

    // Makes bullet holes (one draw each) until the next draw of the marks passes or fails the
    // 75 % test, as asked.
    void steer_next_draw(bool pass) {
        // Item 1000 serves only as a surface for the bullet holes, so any mark it gets is noise to
        // the checks that follow.
        const Item& tile = *world.find_item(1000);
        // Mixing a copy of the state peeks at the next draw without spending it. Each bullet hole
        // spends one draw, so the loop stops at the first state whose next draw gives the wanted
        // outcome.
        while ((mix(marks.random_state()) % 100 < 75) != pass)
            marks.add_mark(tile, {10, 10, 0}, mark_type::bullet_hole, 1, true, 0);
    }
};

// A fatal wound of 20 makes 4 + 20 / 10 = 6 drops, one pool and, with a wall in reach, one splash
// ray.
TEST_F(BloodTest, FatalPlainShotWithoutGore) {
    add_wall();
    marks.on_wound(world, wound(20, true), false);
    EXPECT_EQ(count_type(marks, mark_type::splash), 1u) << "one ray, into the wall's visible face";
    // The wall's splash is the first mark, so the splash is made before the drops.
    EXPECT_EQ(marks.marks().front().item, 400);
    EXPECT_EQ(count_type(marks, mark_type::drop), 6u) << "4 + 20 / 10";
    ASSERT_EQ(count_type(marks, mark_type::pool), 1u);
    // The pool comes last, and its size lies in 5..8.
    EXPECT_GE(marks.marks().back().size, 5);
    EXPECT_LE(marks.marks().back().size, 8);
}

TEST_F(BloodTest, NonFatalWithoutGoreDrawsForTheSplash) {
    add_wall();
    struct Case {
        bool pass;
        std::size_t splashes;
    };
    // The first case fails the 75 % draw and gets no splash; the second passes it and gets one.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.pass);
        steer_next_draw(c.pass);
        const std::size_t before = marks.marks().size();
        // A non-fatal wound of 35 makes 2 + 35 / 10 = 5 drops and no pool.
        marks.on_wound(world, wound(35, false), false);
        EXPECT_EQ(count_type(marks, mark_type::splash), c.splashes);
        EXPECT_EQ(count_type(marks, mark_type::drop), 5u) << "2 + 35 / 10, splash or not";
        EXPECT_EQ(count_type(marks, mark_type::pool), 0u);
        EXPECT_EQ(marks.marks().size() - before, c.splashes + 5);
        // Only the marks are cleared, so the next case steers from the state this case left.
        marks.clear();
    }
}

TEST_F(BloodTest, ACentredHitDrawsItsDirectionFirst) {
    // Without walls, the first drop's seed tells how many draws came before it: the direction (when
    // centred), the 75 % test and the drop's three.
    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred);
        ImpactMarks fresh;
        const std::uint32_t s0 = fresh.random_state();
        fresh.on_wound(world, wound(10, false, plain_shot, centred ? 496 : 600), false);
        ASSERT_FALSE(fresh.marks().empty());
        std::uint32_t expected = s0;
        // Uncentred, s0 is mixed five times; a centred hit adds one mix for the direction draw.
        for (int i = 0; i < (centred ? 6 : 5); ++i) expected = mix(expected);
        EXPECT_EQ(fresh.marks().front().seed, expected);
    }
}

// A fatal blast with gore leaves a larger pool, 15..20, as its first mark, and 32..44 splashes and
// drops around it.
TEST_F(BloodTest, FatalBlastWithGoreSpreadsBloodAllAround) {
    marks.on_wound(world, wound(60, true, blast_shot), true);
    ASSERT_EQ(count_type(marks, mark_type::pool), 1u);
    EXPECT_GE(marks.marks().front().size, 15);
    EXPECT_LE(marks.marks().front().size, 20);
    const std::size_t scattered = count_type(marks, mark_type::splash) + count_type(marks, mark_type::drop);
    EXPECT_GE(scattered, 32u);
    EXPECT_LE(scattered, 44u);
}

// Each case stops before any draw. No mark is made, and the random state must stay where it was.
TEST_F(BloodTest, WoundsThatMakeNothing) {
    struct Case {
        const char* name;
        Wound w;
    };
    Wound no_bleed = wound(20, true);
    no_bleed.bleeds = 0;
    Wound missing = wound(20, true);
    missing.item = 77;
    const Case cases[] = {{"no bleeding", no_bleed},
                          {"no hit points lost", wound(0, true)},
                          {"impact class 1", wound(20, true, energy_shot)},
                          {"no victim", missing}};
    // The same ImpactMarks runs every case, so a stray draw in an earlier case would also shift
    // the state checked in later ones.
    for (const Case& c : cases) {
        const std::uint32_t before = marks.random_state();
        marks.on_wound(world, c.w, true);
        EXPECT_TRUE(marks.marks().empty()) << c.name;
        EXPECT_EQ(marks.random_state(), before) << c.name;
    }
}

// mark_wall casts one ray from start along (dx, dy) and marks the wall only where the face it
// meets is turned to the viewer. It returns whether it made a mark.
TEST_F(BloodTest, SplashRaysMarkOnlyFacesTurnedToTheViewer) {
    add_wall();
    struct Case {
        const char* name;
        WorldPosition start;
        double dx, dy;
        bool marked;
    };
    // The wall's maximum-x face is at 440 and its top at z 32. The first two rays travel -x and
    // meet that face. The third enters through the minimum-x face at 424, which is turned away. At
    // z 29 it is within 4 of the top and is marked.
    const Case cases[] = {
        {"first step inside, start at the maximum-x face", {442, 496, 10}, -1, 0, true},
        {"first step inside, start 4 units out", {446, 496, 10}, -1, 0, true},
        {"entering through the turned-away minimum-x face", {418, 496, 10}, 1, 0, false},
        {"the same, but within 4 of the top", {418, 496, 29}, 1, 0, true},
        {"over the wall's top", {500, 496, 33}, -1, 0, false},
        {"out of reach", {500, 496, 10}, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marks.clear();
        // Only the out-of-reach case gets 50, less than the 60 units from 500 to the face at 440;
        // all the others get 100.
        const std::int32_t reach = c.start.x == 500 && c.start.z == 10 ? 50 : 100;
        EXPECT_EQ(marks.mark_wall(world, c.start, c.dx, c.dy, reach, 5), c.marked);
        EXPECT_EQ(marks.marks().size(), c.marked ? 1u : 0u);
    }
}

// Two fresh ImpactMarks take the same wounds in the same order, once without gore and once with
// it. They must end with identical marks and the same random state.
TEST_F(BloodTest, TheSameWoundsFromTheSameStateGiveTheSameMarks) {
    add_wall();
    const Wound wounds[] = {wound(12, false), wound(40, true), wound(25, true, blast_shot, 496), wound(8, false, blast_shot)};
    ImpactMarks a, b;
    for (ImpactMarks* m : {&a, &b})
        for (const bool gore : {false, true})
            for (const Wound& w : wounds) m->on_wound(world, w, gore);
    ASSERT_EQ(a.marks().size(), b.marks().size());
    // More than 50 marks make sure many draws were compared.
    ASSERT_GT(a.marks().size(), 50u);
    for (std::size_t i = 0; i < a.marks().size(); ++i) {
        const Mark &x = a.marks()[i], &y = b.marks()[i];
        EXPECT_EQ(std::tie(x.item, x.type, x.size, x.flat, x.seed, x.offset_x, x.offset_y),
                  std::tie(y.item, y.type, y.size, y.flat, y.seed, y.offset_x, y.offset_y));
        // pattern is a pointer; the patterns are compared by what they point to, since each
        // ImpactMarks holds its own.
        EXPECT_EQ(*x.pattern, *y.pattern);
    }
    EXPECT_EQ(a.random_state(), b.random_state());
}

}  // namespace
}  // namespace halvrost
