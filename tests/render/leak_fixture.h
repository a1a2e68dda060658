#pragma once
// A World over the sample shapes for the barrel-leak tests: a floor of 64 x 64 tiles at height 0
// under x and y 1000 to 1512, items put in by hand, and helpers that run the effect tick by tick.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "render/effects/barrel_leaks.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace halvrost::testing {

namespace leak_test {
inline constexpr std::int32_t low = 1000;  // the floor covers low .. low + 512
inline constexpr std::uint16_t first_tile_id = 400;
inline constexpr std::int32_t plain_shot = 1;    // class 0: opens holes
inline constexpr std::int32_t tracer_shot = 5;   // class 1: sets oil alight where it strikes
inline constexpr std::int32_t blast_shot = 3;    // class 2: blast size 10
inline constexpr std::uint16_t barrel_id = 300;  // the barrel the tests place
}  // namespace leak_test

class LeakTest : public ::testing::Test {
protected:
    LeakTest() : world(parse_typeflags(sample::typeflag_file(sample::sample_shape_records()))) {
        std::uint16_t id = leak_test::first_tile_id;
        for (std::int32_t x = leak_test::low + 64; x <= leak_test::low + 512; x += 64)
            for (std::int32_t y = leak_test::low + 64; y <= leak_test::low + 512; y += 64)
                put({.id = id++, .shape = sample::collision_shape::tile, .x = x, .y = y});
    }

    void remove_floor() {
        for (std::uint16_t id = leak_test::first_tile_id; id < leak_test::first_tile_id + 64; ++id)
            world.destroy_item(id);
    }

    const Item& put(Item item) { return world.insert_item(std::move(item)); }

    // An upright barrel (32 x 32 x 24) whose box ends at (x, y); its centre is (x - 16, y - 16).
    const Item& put_barrel(std::uint16_t id, std::int32_t x, std::int32_t y, std::int32_t z = 0,
                           std::uint16_t shape = sample::leak_shape::upright) {
        return put({.id = id, .shape = shape, .x = x, .y = y, .z = z});
    }

    // Four walls of the wall shape (16 x 64 x 32) round (1200, 1200), 40 away, ids from `first_id`.
    void put_walls_round(std::uint16_t first_id) {
        const struct {
            std::int32_t x, y;
            bool flipped;
        } walls[] = {{1256, 1232, false}, {1160, 1232, false}, {1232, 1256, true}, {1232, 1160, true}};
        for (std::uint16_t i = 0; i < 4; ++i)
            put({.id = static_cast<std::uint16_t>(first_id + i), .shape = sample::collision_shape::wall,
                 .x = walls[i].x, .y = walls[i].y, .flags = walls[i].flipped ? item_flag::flipped : std::uint16_t{0}});
    }

    // Runs the ticks first .. last; `each` (optional) is called after each.
    void run(std::uint32_t first, std::uint32_t last, const std::function<void(std::uint32_t)>& each = {}) {
        for (std::uint32_t t = first; t <= last; ++t) {
            leaks.tick(world, t);
            if (each) each(t);
        }
    }

    // A puddle at `level` with one free node.
    BarrelLeaks::Puddle& puddle_at(std::int32_t level, double x, double y, double radius) {
        BarrelLeaks::Puddle& p = leaks.new_puddle(level);
        p.nodes.push_back({.x = x, .y = y, .radius = radius});
        return p;
    }

    World world;
    BarrelLeaks leaks;
};

}  // namespace halvrost::testing
