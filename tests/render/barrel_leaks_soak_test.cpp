// A long seeded run on the generated leak room: random plain, tracer and blast shots, barrels
// pushed about, exploded and replaced. Nothing may crash (the sanitizers watch), the caps hold and
// the puddles' nodes and grids stay bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/effects/barrel_leaks.h"
#include "render/effects/barrel_shapes.h"
#include "sample-data/leak_room_data.h"
#include "support/sample_map_view.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

namespace soak_room = sample::leak_room;
namespace leak_shape = sample::leak_shape;

// The run's length in ticks. expect_bounded runs every hundredth tick, so it checks 200 times.
constexpr std::uint32_t ticks = 20000;
// The soak's own bounds for a puddle's node count and for each side of its field and burn grids;
// they are separate from the BarrelLeaks caps.
constexpr std::size_t max_nodes = 1024;
constexpr std::int32_t max_grid_side = 512;

// Drives random events into the world and the leaks. It keeps the ids of the barrels still
// standing, a fixed-seed generator and the next id for inserted barrels.
class Soak {
public:
    // Starts with every barrel-shaped item in the room's 512-unit square.
    explicit Soak(World& world) : world_(world) {
        for (std::uint16_t id :
             world.items_in_area(soak_room::low, soak_room::low, soak_room::low + 512, soak_room::low + 512))
            if (leak::is_barrel(world.find_item(id)->shape)) barrels_.push_back(id);
    }

    // A linear congruential step that wraps mod 2^32 through unsigned overflow, seeded at 2024 so
    // every run repeats. It drops the low 8 bits before the modulo; n must be nonzero.
    std::uint32_t random(std::uint32_t n) {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 8) % n;
    }
    // Ranges from low + 16 to low + 495, inside the 512-unit room.
    std::int32_t spot() { return soak_room::low + 16 + static_cast<std::int32_t>(random(480)); }

    void step(BarrelLeaks& leaks, std::uint32_t t) {
        const std::uint32_t roll = random(100);
        // With barrels standing, rolls 0 to 7 shoot one, 8 to 15 nudge it, 19 explodes it, and 16
        // to 18 do nothing. With none standing, every roll under 23 falls to the random shot
        // below.
        if (!barrels_.empty() && roll < 20) {
            const std::uint16_t id = barrels_[random(static_cast<std::uint32_t>(barrels_.size()))];
            const Item& b = *world_.find_item(id);
            // Each draw has its own statement: the order of a call's arguments is unspecified.
            if (roll < 8) {
                // Aims up to 39 units short of the barrel's x and y and up to 39 above its base,
                // with shot kind 1.
                const std::int32_t x = b.x - static_cast<std::int32_t>(random(40));
                const std::int32_t y = b.y - static_cast<std::int32_t>(random(40));
                leaks.hit(world_, id, x, y, b.z + static_cast<std::int32_t>(random(40)), 1, t);
            } else if (roll < 16) {
                // Moves the barrel by -4 to 4 on each axis, clamped to low + 40 to low + 500 so it
                // stays inside the room.
                const std::int32_t x = std::clamp(b.x + static_cast<std::int32_t>(random(9)) - 4, soak_room::low + 40,
                                                  soak_room::low + 500);
                const std::int32_t y = std::clamp(b.y + static_cast<std::int32_t>(random(9)) - 4, soak_room::low + 40,
                                                  soak_room::low + 500);
                world_.move_item(id, x, y, b.z);
            } else if (roll == 19) {
                explode(leaks, id, t);
            }
        } else if (roll < 23) {
            const std::int32_t x = spot();
            const std::int32_t y = spot();
            // Item id 0 with a height of 0 to 23; roll 20 gives kind 3 and rolls 21 and 22 give
            // kind 5.
            leaks.hit(world_, 0, x, y, static_cast<std::int32_t>(random(24)), roll == 20 ? 3 : 5, t);
        } else if (roll == 23 && barrels_.size() < 12) {
            // random(2) picks between the upright shape and one of five consecutive shape numbers
            // from 337.
            const std::uint16_t shape = random(2) ? leak_shape::upright : static_cast<std::uint16_t>(337 + random(5));
            world_.insert_item(Item{.id = next_id_, .shape = shape, .x = spot(), .y = spot()});
            barrels_.push_back(next_id_++);
        }
        // A burst can report a barrel already destroyed this step, so only ids still in the world
        // explode.
        for (std::uint16_t id : leaks.take_burst_hits())
            if (world_.find_item(id)) explode(leaks, id, t);
        // Contact hits are drained each step and ignored.
        leaks.take_contact_hits();
    }

private:
    // Sets both exploding flags and notes the barrel while the item still exists, then destroys it
    // and drops its id from the list.
    void explode(BarrelLeaks& leaks, std::uint16_t id, std::uint32_t t) {
        world_.find_item(id)->flags |= item_flag::exploding_low | item_flag::exploding_high;
        leaks.note_barrel(world_, id, t);
        world_.destroy_item(id);
        std::erase(barrels_, id);
    }

    World& world_;
    std::vector<std::uint16_t> barrels_;
    std::uint32_t state_ = 2024;
    std::uint16_t next_id_ = 9000;
};

// A failed ASSERT returns from this helper only; the test's loop carries on.
void expect_bounded(const BarrelLeaks& leaks) {
    ASSERT_LE(leaks.barrels().size(), BarrelLeaks::max_barrels);
    ASSERT_LE(leaks.puddles().size(), BarrelLeaks::max_puddles);
    ASSERT_LE(leaks.drops().size(), BarrelLeaks::max_drops);
    ASSERT_LE(leaks.wall_splashes().size(), BarrelLeaks::max_wall_splashes);
    ASSERT_LE(leaks.heating_barrels().size(), BarrelLeaks::max_heating);
    for (const BarrelLeaks::Barrel& b : leaks.barrels()) ASSERT_LE(b.holes.size(), BarrelLeaks::max_holes);
    for (const BarrelLeaks::Puddle& p : leaks.puddles()) {
        ASSERT_LE(p.nodes.size(), max_nodes);
        ASSERT_LE(p.field_frame.width, max_grid_side);
        ASSERT_LE(p.field_frame.height, max_grid_side);
        ASSERT_LE(p.burn.frame.width, max_grid_side);
        ASSERT_LE(p.burn.frame.height, max_grid_side);
    }
}

TEST(BarrelLeaksSoak, RandomShotsMovesAndBurstsStayBounded) {
    SampleMapView room(sample::leak_room::number);
    BarrelLeaks leaks;
    Soak soak(room.world);
    // The first advance only notes tick 0. Each step then runs before the advance for its tick, so
    // its events land on tick t.
    leaks.advance(room.world, 0);
    for (std::uint32_t t = 1; t <= ticks; ++t) {
        soak.step(leaks, t);
        leaks.advance(room.world, t);
        if (t % 100 == 0) expect_bounded(leaks);
    }
}

}  // namespace
}  // namespace halvrost::testing
