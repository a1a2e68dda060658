/*
 * Tests the smoke system from its noise up to its blending. Noise values sit on an integer lattice
 * whose corners are hashed and scaled to 0..1, mixed across cells and summed over octaves. The
 * four-lane forms must match the single-point ones exactly. A table maps shape and frame to a
 * smoke row. Through LightingTest, capture feeds drawn items in at a game tick and adds particles
 * to a pool capped at 160, shade turns them into depth-sorted puffs, and smoke_over marches puffs
 * along a view ray.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lighting/smoke_noise.h"
#include "lighting/smoke_table.h"
#include "lighting_fixture.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

using sample::Picture;


TEST(SmokeNoiseTest, OctavesRangesAndNegativeLattice) {
    float low2 = 1, high2 = 0, low3 = 1, high3 = 0;
    // Walks 20000 points on a 97-column grid that reaches below zero on x and y, with the other
    // smoke_noise arguments fixed, comparing two octaves against three.
    for (int i = 0; i < 20000; ++i) {
        const Vec3 p{static_cast<float>(i % 97) * 7.3f - 300, static_cast<float>(i / 97) * 5.1f - 500,
                     static_cast<float>(i % 13) * 11.0f};
        const float two = smoke_noise(p, 3.0f, 1.5f, 20.0f, 2), three = smoke_noise(p, 3.0f, 1.5f, 20.0f, 3);
        low2 = std::min(low2, two);
        high2 = std::max(high2, two);
        low3 = std::min(low3, three);
        high3 = std::max(high3, three);
    }
    // Two octaves stay within 0.1 to 0.9, while a third reaches lower yet stays inside 0 to 1.
    EXPECT_GE(low2, 0.1f);
    EXPECT_LE(high2, 0.9f);
    EXPECT_LT(low3, low2) << "the third octave reaches further than the constant 0.5";
    EXPECT_GE(low3, 0.0f);
    EXPECT_LE(high3, 1.0f);
    // The lattice wraps its hash on negative corners and stays continuous across zero.
    EXPECT_NEAR(noise({-1e-4f, 3.2f, -7.5f}), noise({0.0f, 3.2f, -7.5f}), 1e-3);
    // The same far negative point must give the same value twice, with no tolerance.
    EXPECT_NEAR(noise({-1e9f, -1e9f, 5.0f}), noise({-1e9f, -1e9f, 5.0f}), 0.0f);
    // At an integer corner the noise is that corner's lattice value. Each coordinate is cast to
    // uint32, so -3 wraps, and multiplied by its own constant. The three products are XORed and
    // hashed, and the low 24 bits are divided by 16777215 to land in 0..1.
    const float corner = noise({-3.0f, -2.0f, -1.0f});
    EXPECT_EQ(corner, static_cast<float>(smoke_hash((static_cast<std::uint32_t>(-3) * 73856093u) ^
                                                    (static_cast<std::uint32_t>(-2) * 19349663u) ^
                                                    (static_cast<std::uint32_t>(-1) * 83492791u)) &
                                         0xFFFFFFu) / 16777215.0f);
}

TEST(SmokeNoiseTest, HalfwayAlongEachAxisMixesTheTwoCorners) {
    const auto lattice = [](std::int32_t x, std::int32_t y, std::int32_t z) {
        const std::uint32_t h = smoke_hash((static_cast<std::uint32_t>(x) * 73856093u) ^
                                           (static_cast<std::uint32_t>(y) * 19349663u) ^
                                           (static_cast<std::uint32_t>(z) * 83492791u));
        return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f;
    };
    struct Case {
        std::string name;
        std::int32_t x, y, z;  // the lattice corner
        std::int32_t dx, dy, dz;  // the axis walked half a cell along
    };
    const Case cases[] = {
        {"along x", 4, -7, 2, 1, 0, 0},   {"along y", -3, 5, 9, 0, 1, 0},   {"along z", 11, 2, -6, 0, 0, 1},
        {"along x, far out", 70000, 3, 1, 1, 0, 0}, {"along z, below zero", -1, -1, -1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const float a = lattice(c.x, c.y, c.z), b = lattice(c.x + c.dx, c.y + c.dy, c.z + c.dz);
        const Vec3 halfway{static_cast<float>(c.x) + 0.5f * static_cast<float>(c.dx),
                           static_cast<float>(c.y) + 0.5f * static_cast<float>(c.dy),
                           static_cast<float>(c.z) + 0.5f * static_cast<float>(c.dz)};
        // Only the walked axis is off the lattice, so just two corners count. At the midpoint the
        // result must be their exact average, which means a fraction of 0.5 must get weight 0.5.
        EXPECT_EQ(noise(halfway), a + (b - a) * 0.5f) << c.name;
    }
}

TEST(SmokeNoiseTest, FourPointsAtOnceAsEachAlone) {
    // Points in different lattice cells, below zero, on a cell's corner and far out.
    const Vec3 points[] = {{0.25f, 7.5f, -3.75f}, {-12.5f, 0.0f, 4.0f}, {3.0f, -2.0f, -1.0f}, {70000.5f, 1.5f, -9e8f}};
    // Transposes the points into per-axis lanes, with lane k holding points[k].
    const Vec3Lanes lanes{{points[0][0], points[1][0], points[2][0], points[3][0]},
                          {points[0][1], points[1][1], points[2][1], points[3][1]},
                          {points[0][2], points[1][2], points[2][2], points[3][2]}};
    // Both four-lane forms must match the scalar forms bit for bit, including on a cell corner and
    // at -9e8.
    const Float4 plain = noise4(lanes), smoke = smoke_noise4(lanes, 7.0f, 2.5f, 12.0f, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(plain[k], noise(points[k])) << k;
        EXPECT_EQ(smoke[k], smoke_noise(points[k], 7.0f, 2.5f, 12.0f, 4)) << k;
    }
}

TEST(SmokeTableTest, RowsAndTheirFrames) {
    // The table has 110 rows. Kind -1 means find_smoke_row must return null, so shape 46 has no
    // row at frame 0 but does at frame 1.
    EXPECT_EQ(smoke_row_count(), 110u);
    struct Case {
        std::uint16_t shape;
        std::uint32_t frame;
        int kind;  // -1: no row
        int offset;
    };
    const Case cases[] = {{46, 1, 4, 1}, {46, 0, -1, 0}, {87, 7, 4, 4}, {1083, 27, 2, 0}, {1083, 28, -1, 0},
                          {440, 9, 0, 0}, {812, 1, 1, 0}, {258, 2, 0, 0}, {258, 40, -1, 0}, {1, 0, -1, 0}};
    for (const Case& c : cases) {
        const SmokeRow* row = find_smoke_row(c.shape, c.frame);
        if (c.kind < 0) {
            EXPECT_EQ(row, nullptr) << c.shape << " frame " << c.frame;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.shape << " frame " << c.frame;
        EXPECT_EQ(row->kind, c.kind) << c.shape;
        EXPECT_EQ(row->muzzle_offset, c.offset) << c.shape;
    }
}

class SmokeTest : public LightingTest {
protected:
    // Every test here starts with volumetric smoke on.
    SmokeTest() { options.volumetric_smoke = 1; }

    // Resizes out to one word per pixel, zeroes it and shades with no lights. A failed assertion
    // returns from this helper only, so the calling test keeps running.
    void shade_frame(std::int32_t width = 96, std::int32_t height = 64) {
        out.assign(static_cast<std::size_t>(width * height), 0);
        ASSERT_TRUE(lighting.shade(world, Surface8(width, height, 0), palette, options, {}, out.data()));
    }
    std::vector<std::uint32_t> out;
};

TEST_F(SmokeTest, TheOldestParticleMakesRoom) {
    capture({}, Surface8(16, 16, 0));
    // Each fire call adds one particle, at x 0 to 159, filling the pool.
    for (int i = 0; i < 160; ++i) lighting.add_puffs({float(i), 0, 0}, smoke_kind::fire, 1.0f, {});
    ASSERT_EQ(lighting.smoke_particles().size(), 160u);
    EXPECT_EQ(lighting.smoke_particles().front().position[0], 0.0f);
    // The 161st drops the oldest, at x 0, so x 1 is now in front and the newest goes to the back.
    lighting.add_puffs({500, 0, 0}, smoke_kind::fire, 1.0f, {});
    ASSERT_EQ(lighting.smoke_particles().size(), 160u);
    EXPECT_EQ(lighting.smoke_particles().front().position[0], 1.0f);
    EXPECT_EQ(lighting.smoke_particles().back().position[0], 500.0f);
    // The explosion's six particles drop x 1 to 6, leaving x 7 in front.
    lighting.add_puffs({0, 0, 0}, smoke_kind::explosion, 1.0f, {});
    EXPECT_EQ(lighting.smoke_particles().size(), 160u);
    EXPECT_EQ(lighting.smoke_particles().front().position[0], 7.0f) << "six explosion particles push out six";
}

TEST_F(SmokeTest, BurstKinds) {
    capture({}, Surface8(16, 16, 0), 120);
    // Direction (3, 4, 0) becomes (0.6, 0.8, 0), so the second trail particle starts at x 103.6.
    // The trail adds two particles and the steam one, three in all, each born at the capture tick
    // 120.
    lighting.add_puffs({100, 100, 10}, smoke_kind::trail, 1.0f, {3, 4, 0});
    lighting.add_puffs({100, 100, 10}, smoke_kind::steam, 0.8f, {});
    const std::vector<SmokeParticle>& p = lighting.smoke_particles();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FLOAT_EQ(p[1].position[0], 100 + 6 * 0.6f) << "the second trail particle starts 6 along the unit direction";
    EXPECT_FLOAT_EQ(p[1].end_radius, 36.0f);
    EXPECT_FLOAT_EQ(p[1].drag, 5.0f);
    EXPECT_EQ(p[1].birth_tick, 120u);
    // Steam's start radius scales with the 0.8 passed to add_puffs.
    EXPECT_FLOAT_EQ(p[2].start_radius, 14 * 0.8f);
    EXPECT_GE(p[2].rise, 70.0f);
    EXPECT_LE(p[2].rise, 100.0f);
    EXPECT_NE(p[0].seed, p[1].seed);
}

TEST_F(SmokeTest, FireTrailsOnlyWhenItMovesMoreThanAUnit) {
    const Shape& fire = add_shape(shape::fire, std::vector<Picture>(2, solid_picture(4, 4, colour::dark)));
    Item flame{.id = 300, .shape = shape::fire, .frame = 1, .x = 100, .y = 100, .effect = 1};
    // Redraws the same fire with a new x2 and tick, so only its position and the time change
    // between captures.
    const auto frame_at = [&](std::int32_t x2, std::uint32_t tick) {
        DrawItem e = entry(flame, fire.frames[1], 10, 10);
        e.x2 = x2;
        capture({e}, Surface8(32, 32, 0), tick);
    };
    frame_at(200, 1);  // first seen: remembered only
    frame_at(201, 2);  // moved by exactly 1
    EXPECT_TRUE(lighting.smoke_particles().empty());
    // A move of 4, from 201 to 205, is more than a unit and gives the trail.
    frame_at(205, 5);
    EXPECT_EQ(lighting.smoke_particles().size(), 2u) << "one trail of two particles";
    // A later jump of 55 adds nothing.
    frame_at(260, 7);
    EXPECT_EQ(lighting.smoke_particles().size(), 2u) << "a fire trails once, after it first moves";
}

TEST_F(SmokeTest, AnExplosionBurstsOnceAndItsParticlesExpire) {
    const Shape& blast = add_shape(shape::blast, {solid_picture(20, 20, colour::white)});
    const Item& boom = item({.id = 300, .shape = shape::blast, .x = 100, .y = 100, .effect = 1});
    const std::vector<DrawItem> list{entry(boom, blast.frames[0], 10, 10)};
    capture(list, Surface8(64, 64, 0), 1);
    ASSERT_EQ(lighting.smoke_particles().size(), 1u) << "a small explosion gives one dust particle";
    EXPECT_EQ(lighting.smoke_particles()[0].kind, smoke_kind::dust);
    EXPECT_FLOAT_EQ(lighting.smoke_particles()[0].position[2], 32.66f);
    // The same explosion captured again adds no particle.
    capture(list, Surface8(64, 64, 0), 2);
    EXPECT_EQ(lighting.smoke_particles().size(), 1u);
    capture(list, Surface8(64, 64, 0), 1 + 100);  // 1.65 s lives past the dust's 1.1 x 1.5 s
    EXPECT_TRUE(lighting.smoke_particles().empty());
    // With smoke off, the next capture empties the pool, including the fire particle just added.
    options.volumetric_smoke = 0;
    lighting.add_puffs({0, 0, 0}, smoke_kind::fire, 1.0f, {});
    capture(list, Surface8(64, 64, 0), 103);
    EXPECT_TRUE(lighting.smoke_particles().empty()) << "smoke off empties the particles";
}

TEST_F(SmokeTest, GunSmokeStaysAwayFromSmokeFreeBoxes) {
    // Frame 1 is frame 0 with a muzzle flash of 2 x 2 pixels at its right edge.
    Picture body = solid_picture(8, 6, colour::middle);
    Picture firing = body;
    for (int y = 0; y < 2; ++y)
        for (int x = 6; x < 8; ++x) body.at(x, y) = sample::transparent;
    const Shape& gun = add_shape(shape::gun, {body, firing});
    // Comparing frame 1 with frame 0 gives (6.5, 0.5), the middle of columns 6 to 7 and rows 0 to
    // 1, where the two frames differ.
    const auto m = lighting.muzzle_point(shape::gun, 1, 0);
    ASSERT_TRUE(m.has_value());
    EXPECT_FLOAT_EQ((*m)[0], 6.5f);
    EXPECT_FLOAT_EQ((*m)[1], 0.5f);
    EXPECT_FALSE(lighting.muzzle_point(shape::gun, 0, 0).has_value()) << "a frame against itself";
    EXPECT_FALSE(lighting.muzzle_point(shape::gun, 5, 0).has_value()) << "a missing frame";

    const Item& gunner = item({.id = 300, .shape = shape::gun, .frame = 1, .x = 400, .y = 400, .z = 8});
    const std::vector<DrawItem> list{entry(gunner, gun.frames[1], 40, 30)};
    // Captures the gunner on its firing frame at the tick, shades, and returns how many puffs
    // shade made.
    const auto puff_count = [&](std::uint32_t tick) {
        capture(list, Surface8(96, 64, 0), tick);
        shade_frame();
        return lighting.puffs().size();
    };
    std::size_t before = 0;
    for (std::uint32_t tick = 0; tick < 30; tick += 10) before += puff_count(tick);
    EXPECT_GT(before, 0u);
    // A smoke-free item 60 units from the gunner at x 400 stops every puff, and shade records its
    // box.
    const std::uint16_t wall = world.add_item({.shape = shape::smoke_free, .x = 460, .y = 400}).id;
    for (std::uint32_t tick = 0; tick < 30; tick += 10) EXPECT_EQ(puff_count(tick), 0u) << tick;
    ASSERT_EQ(lighting.smoke_free_boxes().size(), 1u);
    world.move_item(wall, 560, 400, 0);  // 130 doubled units beyond the muzzle's reach
    std::size_t after = 0;
    for (std::uint32_t tick = 0; tick < 30; tick += 10) after += puff_count(tick);
    // Once it is moved away, the counts return to those from before it was added.
    EXPECT_EQ(after, before);
}

TEST_F(SmokeTest, PuffsAreCappedAndSortedFarToNear) {
    const Shape& gun = add_shape(shape::gun, {solid_picture(8, 6, colour::middle), solid_picture(8, 6, colour::white)});
    std::vector<DrawItem> list;
    // Thirty gunners on firing frames, each 13 further along x and 7 lower on y than the last.
    for (int i = 0; i < 30; ++i)
        list.push_back(entry(item({.id = static_cast<std::uint16_t>(300 + i), .shape = shape::gun, .frame = 1,
                                   .x = 300 + 13 * i, .y = 500 - 7 * i}),
                             gun.frames[1], 3 * i, 20));
    world.add_item({.shape = shape::acid, .x = 100, .y = 80});  // steams
    capture(list, Surface8(96, 64, 0), 40);
    shade_frame();
    const std::vector<SmokePuff>& puffs = lighting.puffs();
    const auto steam = std::count_if(puffs.begin(), puffs.end(), [](const SmokePuff& p) { return p.steam > 0; });
    EXPECT_GT(steam, 0);
    // Puffs with steam 0 are the weapon puffs: there must be at most max_weapon_puffs of them but
    // more than 60. The acid's steam puffs are left out of that count.
    EXPECT_LE(puffs.size() - static_cast<std::size_t>(steam), max_weapon_puffs);
    EXPECT_GT(puffs.size() - static_cast<std::size_t>(steam), 60u);
    for (std::size_t i = 1; i < puffs.size(); ++i) {
        // Depth weighs x and y by 0.6124 and z by 0.5, and it must not fall along the list.
        const auto depth = [](const SmokePuff& p) { return 0.6124f * p.x + 0.6124f * p.y + 0.5f * p.z; };
        EXPECT_LE(depth(puffs[i - 1]), depth(puffs[i])) << i;
    }
    // With smoke off, shade leaves no puffs.
    options.volumetric_smoke = 0;
    shade_frame();
    EXPECT_TRUE(lighting.puffs().empty());
}

TEST(SmokeMarchTest, PuffsInFrontOfTheSurfaceOnly) {
    const std::vector<LightSource> lights;
    // One puff of radius 60 at the origin, with no lights and ambient 1.
    const std::vector<SmokePuff> puffs{{.x = 0, .y = 0, .z = 0, .radius = 60, .density = 0.5f, .heat = 0,
                                        .albedo = 0.75f, .seed = 1, .age = 0, .feature = 10, .steam = 0}};
    const std::vector<std::vector<std::uint32_t>> puff_lights{{}};
    const SmokeMarch march{.puffs = &puffs, .puff_lights = &puff_lights, .lights = &lights, .ambient = 1.0f};
    // over lists, by index, the puffs smoke_over marches for this pixel.
    const std::vector<std::uint32_t> over{0};
    const Vec3 ray = view_ray_origin(0.5, 0.5);  // through the puff's centre
    const Rgb black{0, 0, 0};
    // The third and fourth arguments say whether a surface lies on the ray and at what depth; with
    // none, the whole puff is marched.
    const Rgb open = smoke_over(black, ray, false, 0, march, over);
    EXPECT_GT(open[0], 0.05f) << "lit smoke over a black pixel";
    EXPECT_EQ(smoke_over(black, ray, true, 1000.0f, march, over), black) << "the puff lies behind the surface";
    // With the surface at depth 0, part of the puff is cut off, so the pixel gets some smoke but
    // less than the open ray.
    const Rgb half = smoke_over(black, ray, true, 0.0f, march, over);
    EXPECT_GT(half[0], 0.0f);
    EXPECT_LT(half[0], open[0]) << "only the near half is in front";
    // The ray through x 200.5 misses the puff and leaves the colour black.
    EXPECT_EQ(smoke_over(black, view_ray_origin(200.5, 0.5), false, 0, march, over), black) << "a ray beside it";
}

}  // namespace
}  // namespace halvrost::testing
