// A seeded soak over a room: thousands of random hits, blasts, wounds and casings with frames
// drawn in between must never break the caps (and, under the sanitizers, never touch bad memory).
#include <gtest/gtest.h>

#include <random>

#include "gamedata/surface8.h"
#include "render/effects/casings.h"
#include "render/effects/impact_marks.h"
#include "world/hit_records.h"
#include "marks_fixture.h"

namespace halvrost {
namespace {

using testing::count_type;
namespace shape = testing::mark_shape;

// The room: the fixture's floor, 20 walls with ids 400 to 419 in a row at y = 1000, 30 crates with
// ids 500 to 529 spread over seven rows, and 8 NPCs with ids 10 to 17 at y = 600.
class MarksSoak : public testing::MarksTest {
protected:
    MarksSoak() {
        lay_floor();
        for (std::uint16_t i = 0; i < 20; ++i) put(400 + i, shape::wall, {100 + 48 * i, 1000, 0});
        for (std::uint16_t i = 0; i < 30; ++i) put(500 + i, shape::crate, {150 + 30 * i, 300 + 20 * (i % 7), 0});
        for (std::uint16_t i = 0; i < 8; ++i) put(10 + i, shape::npc, {200 + 90 * i, 600, 0});
    }

    // One frame's refresh, drawn into a picture when asked.
    void frame(std::uint32_t tick, MarkSettings settings, bool drawn) {
        // Each frame steps the casings first, then refreshes the marks with that frame's settings;
        // frames that are not drawn still run both.
        casings.step(world, tick, marks);
        marks.prepare_frame(world, testing::distinct_palette(), settings);
        if (!drawn) return;
        Surface8 surface(640, 480, 0);
        for (const std::uint16_t id : world.items_in_area(0, 0, 1100, 1100)) {
            const Item& item = *world.find_item(id);
            if (item.shape != shape::floor && item.shape != shape::crate) continue;
            // Only floor tiles and crates are drawn, at screen x = (x - y) / 2 + 320 and y = (x +
            // y) / 4 - z - 100.
            const DrawItem entry = entry_of(item, ((item.x - item.y) >> 1) + 320, ((item.x + item.y) >> 2) - item.z - 100);
            marks.draw_item(surface, entry);
            casings.draw_item(surface, entry, marks);
        }
    }

    Casings casings;
};

TEST_F(MarksSoak, RandomEventsKeepTheCaps) {
    // The fixed seed 47 replays the same events on every run.
    std::mt19937 random(47);
    const auto pick = [&](std::int32_t lo, std::int32_t hi) { return std::uniform_int_distribution<std::int32_t>(lo, hi)(random); };
    std::uint32_t tick = 0;
    for (int event = 0; event < 8000; ++event) {
        // Points reach past the room on every side (-50 to 1100, z from -10 to 60), so many hits
        // fall off any item.
        const WorldPosition point{pick(-50, 1100), pick(-50, 1100), pick(-10, 60)};
        // Of the six values, 0 and 1 are hits, 2 a wound, 3 and 4 casings, and 5 a frame.
        switch (pick(0, 5)) {
        case 0:
        case 1: {
            // Draws outside braces get statements of their own: a call's arguments have no order.
            const std::uint16_t ids[] = {0, 400, 505, 1010, 12, 9999};
            const std::uint16_t hit = ids[pick(0, 5)];
            // Shot kinds from -1 to 16 include ones past the known kinds.
            marks.on_hit(world, hit, point, pick(-1, 16));
            break;
        }
        case 2: {
            // Item 18 is not one of the NPCs, and a loss can be negative.
            const Wound wound{.item = static_cast<std::uint16_t>(pick(10, 18)), .weapon = pick(0, 15), .from_x = point.x,
                              .from_y = point.y, .lost = pick(-5, 200), .fatal = static_cast<std::uint8_t>(pick(0, 1)),
                              .bleeds = static_cast<std::uint8_t>(pick(0, 3) != 0)};
            marks.on_wound(world, wound, pick(0, 1) == 1);
            break;
        }
        case 3:
        case 4: {
            const auto gun = static_cast<std::uint16_t>(pick(10, 17));
            casings.eject(world, gun,
                          {.muzzle = {pick(-40, 40), pick(-40, 40), pick(-10, 60)},
                           .direction = static_cast<std::uint8_t>(pick(0, 255)), .kind = static_cast<std::uint8_t>(pick(0, 2)),
                           .tick = tick});
            break;
        }
        default: {
            tick += static_cast<std::uint32_t>(pick(0, 30));
            // Each effect is switched off on about one frame in a thousand.
            const MarkSettings effects{.impact = pick(0, 999) != 0, .blood = pick(0, 999) != 0, .casings = pick(0, 999) != 0};
            frame(tick, effects, pick(0, 9) == 0);
            // About once in 201 frames a crate moves, so marks on it must follow it or be dropped.
            if (pick(0, 200) == 0) {
                const auto id = static_cast<std::uint16_t>(pick(500, 529));
                const std::int32_t x = pick(100, 900);
                world.move_item(id, x, pick(100, 900), 0);
            }
            // Halving the tick now and then sends time backwards.
            if (pick(0, 500) == 0) tick /= 2;
            break;
        }
        }
        // The caps are checked after every event, not only at the end.
        ASSERT_LE(marks.marks().size(), max_marks);
        ASSERT_LE(count_type(marks, mark_type::brass) + count_type(marks, mark_type::shell), max_casing_marks);
        ASSERT_LE(casings.in_flight().size(), max_casings_in_flight);
    }
    // Eight thousand events must fill the marks exactly to their cap.
    EXPECT_EQ(marks.marks().size(), max_marks) << "the soak fills the marks";
}

}  // namespace
}  // namespace halvrost
