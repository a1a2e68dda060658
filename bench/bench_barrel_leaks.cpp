// The barrel leaks' tick and the rasterisation of a puddle's leak grid, in a room of floor tiles.
// BM_BarrelTick: 32 barrels with 8 holes each, 160 puddles of which 20 burn, 160 drops in flight;
// the time of one tick from the same state. BM_PuddleRasterise: a pool of radius 160 with 40 nodes,
// and with 400 (a barrel pushed and stopped again and again keeps adding nodes to its pool).
// BM_BarrelDrawFrame: a 1280 x 960 view of the room with 10 puddles (4 burning), 32 leaking
// barrels, drops in flight and splashes on walls; prepare_frame, the per-item hook over every
// entry, the loose flames, the drops and the reflections of one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/shape.h"
#include "gamedata/surface8.h"
#include "render/draw_item.h"
#include "render/effects/barrel_leaks.h"
#include "render/effects/leak_puddle.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/decoded_frame.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace halvrost::bench {
namespace {

// The tiled square runs from low + 64 to low + side in steps of 64 on both axes: 24 tiles a side,
// 576 in all.
constexpr std::int32_t low = 4096;
constexpr std::int32_t side = 1536;  // floor tiles cover low .. low + side
// This is the tick that BM_BarrelTick times and that the scenes are prepared up to; every setup
// step runs at a tick counted back from it.
constexpr std::uint32_t start = 1000;

std::unique_ptr<World> leak_world() {
    auto world = std::make_unique<World>(parse_typeflags(sample::typeflag_file(sample::sample_shape_records())));
    // Ids count up from 10240 with x in the outer loop, so the tile at column c, row r gets 10240
    // + 24c + r; DrawScene::item_at relies on this order.
    std::uint16_t id = 10240;
    for (std::int32_t x = low + 64; x <= low + side; x += 64)
        for (std::int32_t y = low + 64; y <= low + side; y += 64)
            world->insert_item(Item{.id = id++, .shape = sample::collision_shape::tile, .x = x, .y = y});
    return world;
}

// The barrels, 8 holes each, leaking into their pools; bursts for the drops; the rest of the 160
// puddles, 20 of them burning.
BarrelLeaks busy_leaks(World& world) {
    BarrelLeaks leaks;
    leaks.advance(world, start - 200);
    for (std::uint16_t i = 0; i < 32; ++i) {
        const std::uint16_t id = static_cast<std::uint16_t>(300 + i);
        // Eight barrels a row in four rows, so barrel 9 stands at (low + 320, low + 400).
        const std::int32_t x = low + 160 + 160 * (i % 8), y = low + 160 + 240 * (i / 8);
        world.insert_item(Item{.id = id, .shape = sample::leak_shape::upright, .x = x, .y = y});
        // The holes take eight of the nine points of a 3 x 3 grid spaced 20 around (x - 16, y -
        // 16), from (-20, -20) for h = 0 to (0, +20) for h = 7; the (+20, +20) point gets none.
        for (std::int32_t h = 0; h < 8; ++h)
            leaks.hit(world, id, x - 16 + (h % 3 - 1) * 20, y - 16 + (h / 3 - 1) * 20, 2 + h, 1, start - 200);
    }
    leaks.advance(world, start - 1);  // the holes flow and the pools fill
    // Each of these barrels is inserted only for note_barrel to see at start - 1, then destroyed
    // straight after.
    for (std::uint16_t i = 0; i < 8; ++i) {  // bursts for the drops
        const std::uint16_t id = static_cast<std::uint16_t>(400 + i);
        world.insert_item(
            Item{.id = id, .shape = sample::leak_shape::upright, .x = low + 200 + 150 * i, .y = low + 1300});
        leaks.note_barrel(world, id, start - 1);
        world.destroy_item(id);
    }
    // Puddles are added until there are BarrelLeaks::max_puddles, on a 15 x 15 grid spaced 90: i =
    // 16 sits at (low + 190, low + 190), and from i = 225 on the places repeat.
    for (std::uint32_t i = 0; leaks.puddles().size() < BarrelLeaks::max_puddles; ++i) {
        BarrelLeaks::Puddle& p = leaks.new_puddle(0);
        const double x = low + 100 + 90.0 * (i % 15), y = low + 100 + 90.0 * (i / 15 % 15);
        p.nodes.push_back({.x = x, .y = y, .radius = 30});
        leak::add_children(p, 0, 4, 0, 3.1, i);
        leak::place_children(p);
        leak::rasterise(world, p, start - 1);
    }
    // First the puddles already burning are counted, then unburnt non-empty ones are lit until
    // there are 20. The loop adds p.burning after ignite rather than 1, so a puddle that does not
    // catch is not counted.
    int burning = 0;
    for (const BarrelLeaks::Puddle& p : leaks.puddles()) burning += p.burning;
    for (BarrelLeaks::Puddle& p : leaks.puddles())
        if (!p.burning && burning < 20 && !p.nodes.empty()) {
            leaks.ignite(world, p, p.nodes[0].x, p.nodes[0].y, start - 1);
            burning += p.burning;
        }
    return leaks;
}

void BM_BarrelTick(benchmark::State& state) {
    const auto world = leak_world();
    const BarrelLeaks prepared = busy_leaks(*world);
    for (auto _ : state) {
        // Each iteration copies the prepared leaks with the timer paused, so every timed tick
        // starts from the same leak state at the same clock; the world itself is shared by all
        // iterations.
        state.PauseTiming();
        BarrelLeaks leaks = prepared;
        state.ResumeTiming();
        leaks.tick(*world, start);
        benchmark::DoNotOptimize(leaks.drops().size());
    }
    state.counters["barrels"] = static_cast<double>(prepared.barrels().size());
    state.counters["puddles"] = static_cast<double>(prepared.puddles().size());
    state.counters["drops"] = static_cast<double>(prepared.drops().size());
    double burning = 0;
    for (const BarrelLeaks::Puddle& p : prepared.puddles()) burning += p.burning;
    state.counters["burning"] = burning;
}
BENCHMARK(BM_BarrelTick)->Unit(benchmark::kMillisecond);

void BM_PuddleRasterise(benchmark::State& state) {
    const auto world = leak_world();
    BarrelLeaks leaks;
    // There is one root node of radius 160 near the middle of the tiles, and state.range(0) - 1 is
    // passed to add_children. So Arg(40) and Arg(400) are the pools of 40 and 400 nodes.
    BarrelLeaks::Puddle& pool = leaks.new_puddle(0);
    const double cx = low + 768, cy = low + 768;
    pool.nodes.push_back({.x = cx, .y = cy, .radius = 160});
    leak::add_children(pool, 0, static_cast<int>(state.range(0)) - 1, 0, 3.1, 77);
    leak::place_children(pool);
    for (auto _ : state) {
        leak::rasterise(*world, pool, start);
        benchmark::DoNotOptimize(pool.field.data());
    }
    state.counters["cells"] = static_cast<double>(pool.field.size());
}
BENCHMARK(BM_PuddleRasterise)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

// A floor tile's picture: a 128 x 64 diamond, transparent outside it.
sample::Picture diamond() {
    // Colour 50 fills the points with |x - 64| + 2|y - 32| <= 64. Row 32 is the widest, row 16
    // spans x 32 to 96, and row 0 holds only x = 64.
    sample::Picture pic(128, 64, 64, 63);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if (std::abs(x - 64) + 2 * std::abs(y - 32) <= 64) pic.at(x, y) = 50;
    return pic;
}

struct DrawScene {
    static constexpr std::int32_t width = 1280, height = 960;
    std::unique_ptr<World> world = leak_world();
    BarrelLeaks leaks;
    sample::DecodedFrame tile{diamond()};
    sample::DecodedFrame barrel{sample::Picture(32, 40, 16, 39, 70)};
    sample::DecodedFrame wall{sample::Picture(48, 80, 24, 79, 90)};
    // These entries hold pointers to world's items and to the frames above. The constructor fills
    // them last, after every insert and destroy.
    std::vector<DrawItem> entries;
    std::int32_t vx = 0, vy = 0;

    DrawScene() {
        // Setup runs in clock order: puddles at start - 40, bursts beside the walls at start - 12,
        // the 32 leaking barrels at start - 1, then a last advance to start.
        leaks.advance(*world, start - 400);
        leaks.advance(*world, start - 40);
        for (std::uint32_t i = 0; i < 10; ++i) {
            BarrelLeaks::Puddle& p = leaks.new_puddle(0);
            const double x = low + 300 + 220.0 * (i % 5), y = low + 400 + 500.0 * (i / 5);
            p.nodes.push_back({.x = x, .y = y, .radius = 70});
            leak::add_children(p, 0, 5, 0, 3.1, i);
            leak::place_children(p);
            leak::rasterise(*world, p, start - 40);
            if (i < 4) BarrelLeaks::ignite(*world, p, x, y, start - 40);
        }
        // Walls along the room's near-x edge catch the drops of barrels bursting beside them.
        for (std::uint16_t i = 0; i < 24; ++i)
            world->insert_item(Item{.id = static_cast<std::uint16_t>(600 + i), .shape = sample::collision_shape::wall,
                                    .x = low + 80, .y = low + 64 * (i + 1)});
        leaks.advance(*world, start - 12);
        for (std::uint16_t i = 0; i < 8; ++i) {
            const std::uint16_t id = static_cast<std::uint16_t>(400 + i);
            world->insert_item(Item{.id = id, .shape = sample::leak_shape::upright, .x = low + 130, .y = low + 200 + 150 * i});
            leaks.note_barrel(*world, id, start - 12);
            world->destroy_item(id);
        }
        leaks.advance(*world, start - 1);
        for (std::uint16_t i = 0; i < 32; ++i) {
            const std::uint16_t id = static_cast<std::uint16_t>(300 + i);
            const std::int32_t x = low + 400 + 128 * (i % 8), y = low + 300 + 256 * (i / 8);
            world->insert_item(Item{.id = id, .shape = sample::leak_shape::upright, .x = x, .y = y});
            // Each barrel gets four holes 6 apart along x, from x - 28 to x - 10, at its own y.
            for (std::int32_t h = 0; h < 4; ++h) leaks.hit(*world, id, x - 16 + (h - 2) * 6, y, 3 + h, 1, start - 1);
        }
        leaks.advance(*world, start);
        // Only the ten puddles: the pools the last ticks started are not part of the scene.
        leaks.puddles().resize(10);
        const double mid = low + side / 2.0;
        // Under add_entry's projection (sx = (x - y) / 2, sy = (x + y) / 4 - z), the room's middle
        // point at mid = low + 768 = 4864 maps to (0, 2432). With vx = -640 and vy = 1952
        // subtracted, it lands at (640, 480), the view's centre.
        vx = static_cast<std::int32_t>(std::floor((mid - mid) / 2)) - width / 2;
        vy = static_cast<std::int32_t>(std::floor((mid + mid) / 4)) - height / 2;
        for (std::int32_t x = low + 64; x <= low + side; x += 64)
            for (std::int32_t y = low + 64; y <= low + side; y += 64)
                add_entry(*world->find_item(item_at(x, y)), tile.frame(), 64, 64, 0);
        for (std::uint16_t i = 0; i < 24; ++i) add_entry(*world->find_item(600 + i), wall.frame(), 16, 64, 32);
        for (const BarrelLeaks::Barrel& b : leaks.barrels()) add_entry(*world->find_item(b.id), barrel.frame(), 32, 32, 24);
    }

    // This inverts leak_world's id order: (low + 128, low + 64) is column 1, row 0, so its id is
    // 10240 + 24 = 10264.
    std::uint16_t item_at(std::int32_t x, std::int32_t y) const {
        return static_cast<std::uint16_t>(10240 + ((x - low - 64) / 64) * (side / 64) + (y - low - 64) / 64);
    }

    // The item is projected less the view offset, and doubled world coordinates are kept. sx_ and
    // sy_ are the footprint, so min_x2 and min_y2 are twice its far corner, and sz is the height
    // added for top_z. The tile at (4160, 4160) gets screen (640, 128), x2 = 8320 and min_x2 =
    // 8192.
    void add_entry(const Item& item, const ShapeFrame& f, std::int32_t sx_, std::int32_t sy_, std::int32_t sz) {
        const std::int32_t sx = static_cast<std::int32_t>(std::floor((item.x - item.y) / 2.0)) - vx;
        const std::int32_t sy = static_cast<std::int32_t>(std::floor((item.x + item.y) / 4.0 - item.z)) - vy;
        entries.push_back({.item = &item, .frame = &f, .screen_x = sx, .screen_y = sy, .x2 = 2 * item.x,
                           .y2 = 2 * item.y, .z = item.z, .min_x2 = 2 * (item.x - sx_), .min_y2 = 2 * (item.y - sy_),
                           .top_z = item.z + sz, .left = sx - f.x_offset, .top = sy - f.y_offset,
                           .right = sx - f.x_offset + f.width, .bottom = sy - f.y_offset + f.height});
    }
};

void BM_BarrelDrawFrame(benchmark::State& state) {
    DrawScene scene;
    const Palette palette = sample::distinct_palette();
    const Surface8 clean(DrawScene::width, DrawScene::height, 50);
    Surface8 surface = clean;
    for (auto _ : state) {
        // The surface is reset to clean's pixels with the timer paused, so every frame draws on
        // the same start. The calls then run in the frame's order: prepare_frame, loose flames,
        // each entry with its index, then the drops.
        state.PauseTiming();
        surface.pixels = clean.pixels;
        state.ResumeTiming();
        scene.leaks.prepare_frame(*scene.world, palette, scene.entries, scene.vx, scene.vy, DrawScene::width,
                                  DrawScene::height);
        scene.leaks.draw_loose_flames(surface);
        for (std::size_t i = 0; i < scene.entries.size(); ++i) scene.leaks.draw_item(surface, scene.entries[i], i);
        scene.leaks.draw_drops(surface);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    double burning = 0;
    for (const BarrelLeaks::Puddle& p : scene.leaks.puddles()) burning += p.burning;
    state.counters["puddles"] = static_cast<double>(scene.leaks.puddles().size());
    state.counters["burning"] = burning;
    state.counters["barrels"] = static_cast<double>(scene.leaks.barrels().size());
    state.counters["drops"] = static_cast<double>(scene.leaks.drops().size());
    state.counters["splashes"] = static_cast<double>(scene.leaks.wall_splashes().size());
    state.counters["glow"] = static_cast<double>(scene.leaks.glow_pixels().size());
    const double computed = static_cast<double>(scene.leaks.flame_noise_computed());
    const double reused = static_cast<double>(scene.leaks.flame_noise_reused());
    // The counters read the leaks after the last frame. The noise hit rate is reused / (computed +
    // reused), so 300 reused and 100 computed give 0.75, and it is 0 when neither count moved.
    state.counters["noise_hit_rate"] = computed + reused > 0 ? reused / (computed + reused) : 0;
}
BENCHMARK(BM_BarrelDrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvrost::bench
