/*
 * Tests the checks that decide whether item boxes block light on its way to a surface point.
 * Segments are first tested against single ShadowBoxes, with the box's sprite mask optionally
 * cutting holes. Then come seen_share, the share of an area light's samples that reach a point,
 * and the four-lane seen_shares and occluded_lanes, each compared lane by lane with its
 * single-point form. Per-tile culling follows, and last the box list and per-light index lists
 * that LightingTest's shade builds from world items.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lighting/frame_mask.h"
#include "lighting/shadow_box.h"
#include "lighting_fixture.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

// Axis-aligned box from its min and max corners, tagged with the item number that the owner and
// own-item checks compare against.
ShadowBox cube(float x0, float y0, float z0, float x1, float y1, float z1, std::uint16_t item = 400) {
    return {.x_min = x0, .y_min = y0, .z_min = z0, .x_max = x1, .y_max = y1, .z_max = z1, .item = item};
}

// A mask of one colour everywhere, or with only the listed columns opaque.
FrameMask mask_of(std::int32_t width, std::int32_t height, std::vector<std::int32_t> opaque_columns = {},
                  bool all_opaque = false) {
    FrameMask m;
    m.width = width;
    m.height = height;
    // Index -1 marks a transparent pixel and 7 an opaque one. The buffer is row-major, so pixel
    // (x, y) sits at y * width + x, and each listed column is made opaque in every row.
    m.index.assign(static_cast<std::size_t>(width * height), all_opaque ? 7 : -1);
    for (std::int32_t y = 0; y < height; ++y)
        for (const std::int32_t x : opaque_columns) m.index[static_cast<std::size_t>(y * width + x)] = 7;
    return m;
}

// The segment runs from o to o + dir; box_hides takes the reciprocal of dir alongside dir itself.
bool hides(const ShadowBox& box, Vec3 o, Vec3 dir, bool sprite_cut = true) {
    return box_hides(box, o, dir, inverse_direction(dir), sprite_cut);
}

TEST(ShadowBoxTest, SegmentPartsAndSpriteCut) {
    const ShadowBox plain = cube(0, 0, 0, 32, 32, 32);
    const FrameMask clear = mask_of(400, 400), solid = mask_of(400, 400, {}, true);
    ShadowBox fence_clear = plain, fence_solid = plain;
    fence_clear.mask = &clear;
    fence_solid.mask = &solid;
    // Both masks are 400 x 400 and start at -200, so they reach from -200 to 199 on each axis; the
    // two fences differ only in the colour of their sprite.
    fence_clear.frame_left = fence_solid.frame_left = -200;
    fence_clear.frame_top = fence_solid.frame_top = -200;

    struct Case {
        std::string name;
        const ShadowBox* box;
        Vec3 o, dir;
        bool sprite_cut, hidden;
    };
    // In the 0.98 case the segment ends at x 1.5 and meets the box face x 0 at 100 / 101.5 = 0.985
    // of the way, so the hit is dropped. A start on the face x 32 is not shadowed by the box it
    // lies on. With sprite_cut false the mask is not read, so even the clear fence hides.
    const Case cases[] = {
        {"a box across the segment hides", &plain, {-100, 16, 16}, {200, 0, 0}, true, true},
        {"a box beyond the light does not", &plain, {-100, 16, 16}, {50, 0, 0}, true, false},
        {"past 0.98 of the way does not", &plain, {-100, 16, 16}, {101.5f, 0, 0}, true, false},
        {"a box the surface point touches does not", &plain, {32, 16, 16}, {100, 0, 0}, true, false},
        {"a segment beside the box passes", &plain, {-100, 40, 16}, {200, 0, 0}, true, false},
        {"a straight-down segment with a zero component", &plain, {16, 16, 100}, {0, 0, -200}, true, true},
        {"without a frame the box always hides", &plain, {-100, 16, 16}, {200, 0, 0}, true, true},
        {"a transparent sprite lets the light through", &fence_clear, {-100, 16, 16}, {200, 0, 0}, true, false},
        {"without the sprite cut the box hides", &fence_clear, {-100, 16, 16}, {200, 0, 0}, false, true},
        {"an opaque sprite hides", &fence_solid, {-100, 16, 16}, {200, 0, 0}, true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(hides(*c.box, c.o, c.dir, c.sprite_cut), c.hidden) << c.name;
}

TEST(ShadowBoxTest, CharacterHidesBySpriteFacingTheViewer) {
    // A thin figure: three opaque screen columns about the box's centre line (screen x 0).
    const FrameMask figure = mask_of(5, 200, {1, 2, 3});
    ShadowBox box = cube(0, 0, 0, 32, 32, 200);
    box.mask = &figure;
    // frame_left -2 puts mask columns 0 to 4 at screen x -2 to 2, so the opaque columns 1, 2 and 3
    // sit at -1, 0 and 1.
    box.frame_left = -2;
    box.frame_top = -100;
    // With character set, the rays from -x and from -y both cross the same thin figure. The ray at
    // y 2, 14 units off the centre line y 16, falls outside it even though it passes through the
    // box.
    box.character = 1;
    EXPECT_TRUE(hides(box, {-50, 16, 100}, {150, 0, 0})) << "light from -x through the centre";
    EXPECT_TRUE(hides(box, {16, -50, 100}, {0, 150, 0})) << "light from -y through the centre";
    EXPECT_FALSE(hides(box, {-50, 2, 100}, {150, 0, 0})) << "a ray near the box's edge misses the figure";
}

class SeenShareTest : public ::testing::Test {
protected:
    // Shades the point at the origin, normal +z, as part of item own; list holds indices into
    // boxes, and samples and first go straight into area_samples and area_first.
    float share(const LightSource& light, std::uint16_t own, const std::vector<std::uint32_t>& list, float jitter,
                std::int32_t samples = 4, std::int32_t first = 4) const {
        const ShadowCasters casters{.boxes = &boxes, .list = list, .sprite_cut = true, .area_samples = samples,
                                    .area_first = first};
        return seen_share({0, 0, 0}, {0, 0, 1}, own, light, casters, jitter);
    }
    // White light of radius 1000; half sets both half-extents of its rectangle, and 0 makes it a
    // point light.
    static LightSource light_at(float x, float y, float z, float half = 0, std::uint16_t owner = 0) {
        return {.x = x, .y = y, .z = z, .r = 1, .g = 1, .b = 1, .radius = 1000, .owner = owner,
                .area_half_x = half, .area_half_y = half};
    }
    std::vector<ShadowBox> boxes;
};

TEST_F(SeenShareTest, OwnAndOwnersBoxesNeverShadow) {
    boxes = {cube(90, -20, 0, 110, 20, 50, 401)};  // a wall between the point and the light
    const std::vector<std::uint32_t> list{0};
    // The point light at (200, 0, 3) has one ray, which the wall blocks, so the share is exactly
    // 0; the wall stops blocking once its item 401 owns the light or is the item the point shows.
    EXPECT_EQ(share(light_at(200, 0, 3), 0, list, 0.3f), 0.0f);
    EXPECT_EQ(share(light_at(200, 0, 3, 0, 401), 0, list, 0.3f), 1.0f) << "the light's owner";
    EXPECT_EQ(share(light_at(200, 0, 3), 401, list, 0.3f), 1.0f) << "the item the pixel shows";
    EXPECT_EQ(share(light_at(200, 0, 3, 20), 0, {}, 0.3f), 1.0f) << "no boxes";
}

TEST_F(SeenShareTest, PenumbraSharesAreMultiplesOfTheSampleCount) {
    // The light spans y -40 to 40 and the box covers only y 0 upward, so part of the rectangle is
    // hidden and part is not.
    boxes = {cube(90, 0, 0, 110, 400, 50)};  // covers half of the light's rectangle
    const std::vector<std::uint32_t> list{0};
    // Each sample counts fully or not at all, so share times sample count must be whole. Jitter 0
    // to 0.98 in steps of 0.02 must give at least one partial share for each count.
    for (const std::int32_t samples : {4, 12, 24}) {
        const std::int32_t first = samples == 24 ? 6 : 4;
        bool penumbra = false;
        for (int j = 0; j < 50; ++j) {
            const float s = share(light_at(200, 0, 3, 40), 0, list, static_cast<float>(j) / 50.0f, samples, first);
            const float steps = s * static_cast<float>(samples);
            EXPECT_NEAR(steps, std::round(steps), 1e-4) << samples << " samples, jitter " << j;
            penumbra = penumbra || (s > 0 && s < 1);
        }
        EXPECT_TRUE(penumbra) << samples;
    }
}

TEST_F(SeenShareTest, FourPointsAtOnceMatchEachAlone) {
    // A wall of item 401 half across the light's rectangle from some points, and a fence of item
    // 402 whose sprite is clear in places: points in umbra, penumbra, full light and on the wall.
    const FrameMask columns = mask_of(400, 400, {190, 200, 210});
    // Wall 401 covers x 90 to 110, y 0 to 400; fence 402 covers x 60 to 70, y -200 to -20, and its
    // mask is opaque only in columns 190, 200 and 210.
    boxes = {cube(90, 0, 0, 110, 400, 50, 401), cube(60, -200, 0, 70, -20, 50, 402)};
    boxes[1].mask = &columns;
    boxes[1].frame_left = boxes[1].frame_top = -200;
    const std::vector<std::uint32_t> list{0, 1};
    // Lane k holds a floor point at y 60, 0, -300 or -60, all facing +z.
    const Vec3Lanes points{{0, 0, 0, 0}, {60, 0, -300, -60}, {0, 0, 0, 0}};
    const Vec3Lanes normals{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    const Float4 jitter{0.1f, 0.35f, 0.6f, 0.85f};
    struct Case {
        std::string name;
        unsigned lanes;
        std::array<std::uint16_t, 4> own_items;
        float half;
        std::int32_t samples, first;
    };
    const Case cases[] = {
        {"an area light at medium quality", 0xF, {0, 0, 0, 0}, 40, 12, 4},
        {"at high quality", 0xF, {0, 0, 0, 0}, 40, 24, 6},
        {"points on the wall and the fence", 0xF, {401, 0, 402, 0}, 40, 12, 4},
        {"lanes not asked for come out whole", 0b0101, {0, 0, 0, 0}, 40, 12, 4},
        {"a point light", 0xF, {0, 0, 0, 0}, 0, 12, 4},
    };
    bool penumbra = false;
    for (const Case& c : cases) {
        const LightSource light = light_at(200, 0, 3, c.half);
        const ShadowCasters casters{.boxes = &boxes, .list = list, .sprite_cut = true, .area_samples = c.samples,
                                    .area_first = c.first};
        // Each lane must equal the single-point seen_share bit for bit, using that lane's jitter,
        // and a lane missing from c.lanes must come out as 1.
        const Float4 shares = seen_shares(points, normals, c.own_items, c.lanes, light, casters, jitter);
        for (std::size_t k = 0; k < 4; ++k) {
            const auto lane = static_cast<int>(k);
            const Vec3 p{points.x[lane], points.y[lane], points.z[lane]};
            const float alone = (c.lanes & (1u << k)) == 0
                                    ? 1.0f
                                    : seen_share(p, {0, 0, 1}, c.own_items[k], light, casters, jitter[lane]);
            EXPECT_EQ(shares[lane], alone) << c.name << ", lane " << k;
            penumbra = penumbra || (alone > 0 && alone < 1);
        }
    }
    EXPECT_TRUE(penumbra) << "some point sees part of the light";
}

TEST_F(SeenShareTest, ManyCandidatesStillFindTheHidingBox) {
    // Decoys inside the beam's bounds but off every sample ray, then one wall across all of them.
    for (int i = 0; i < 150; ++i) boxes.push_back(cube(100, 40, 0, 101, 41, 10, static_cast<std::uint16_t>(500 + i)));
    boxes.push_back(cube(150, -100, 0, 152, 100, 10, 401));
    std::vector<std::uint32_t> all(boxes.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint32_t>(i);
    const LightSource light = light_at(200, 0, 3, 50);
    // Leaving the wall off the list gives full light; with it listed after the 150 decoys, none.
    EXPECT_EQ(share(light, 0, std::vector<std::uint32_t>(all.begin(), all.end() - 1), 0.4f), 1.0f);
    EXPECT_EQ(share(light, 0, all, 0.4f), 0.0f);
    // The first decoy passes the beam test from the point to the light with half-extents 50, so
    // the decoys are not dropped at that stage.
    EXPECT_TRUE(beam_meets(boxes[0], {0, 0, 3}, {200, 0, 3}, 50, 50));
}

TEST(ShadowBoxTest, PointLightHiddenFromFourPointsAtOnce) {
    // Floor points at y -60, -20, 20 and 60 looking at a light at (200, 0, 3): halfway there the
    // rays pass y -30, -10, 10 and 30. A wall of item 401 crosses the first ray, one of item 402 the
    // last two, and a fence of item 403 with a clear sprite the second.
    const FrameMask clear = mask_of(400, 400);
    ShadowBox fence = cube(90, -15, 0, 110, -5, 50, 403);
    fence.mask = &clear;
    fence.frame_left = fence.frame_top = -200;
    const std::vector<ShadowBox> boxes{cube(90, -40, 0, 110, -20, 50, 401), cube(90, 0, 0, 110, 40, 50, 402), fence};
    const std::vector<std::uint32_t> list{0, 1, 2};
    const Vec3Lanes points{{0, 0, 0, 0}, {-60, -20, 20, 60}, {0, 0, 0, 0}};
    const Vec3Lanes normals{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    struct Case {
        std::string name;
        unsigned lanes;
        std::array<std::uint16_t, 4> own_items;
        std::uint16_t owner;
        bool sprite_cut;
        unsigned hidden;
    };
    // Bit k is lane k. With all lanes asked and the sprite cut on, lanes 0, 2 and 3 are hidden:
    // 0b1101. Owning 402 frees lane 3, giving 0b0101. A light owned by 401 frees lane 0, giving
    // 0b1100. Asking only lanes 0 and 1 gives 0b0001. Ignoring sprites lets the clear fence hide
    // lane 1 too, giving 0b1111.
    const Case cases[] = {
        {"each wall hides its own rays", 0xF, {0, 0, 0, 0}, 0, true, 0b1101},
        {"a point on a wall is not hidden by it", 0xF, {0, 0, 0, 402}, 0, true, 0b0101},
        {"the light's owner hides nothing", 0xF, {0, 0, 0, 0}, 401, true, 0b1100},
        {"lanes not asked for stay clear", 0b0011, {0, 0, 0, 0}, 0, true, 0b0001},
        {"without the sprite cut the fence hides", 0xF, {0, 0, 0, 0}, 0, false, 0b1111},
    };
    for (const Case& c : cases) {
        const LightSource light{.x = 200, .y = 0, .z = 3, .radius = 1000, .owner = c.owner};
        const ShadowCasters casters{.boxes = &boxes, .list = list, .sprite_cut = c.sprite_cut};
        EXPECT_EQ(occluded_lanes(points, normals, c.own_items, c.lanes, light, casters), c.hidden) << c.name;
        for (std::size_t k = 0; k < 4; ++k) {
            // The scalar occluded must agree with the mask on every lane that was asked for;
            // unasked lanes are skipped.
            if ((c.lanes & (1u << k)) == 0) continue;
            const Vec3 p{points.x[k], points.y[k], points.z[k]}, n{normals.x[k], normals.y[k], normals.z[k]};
            EXPECT_EQ(occluded(p, n, c.own_items[k], light, casters), (c.hidden & (1u << k)) != 0) << c.name << k;
        }
    }
}

TEST(TileCullingTest, KeepsOnlyBoxesBetweenLightAndTile) {
    // The light sits at z 100 above x 0, and the tile spans x 300 to 340, y -20 to 20, z 0 to 30.
    const LightSource light{.x = 0, .y = 0, .z = 100, .radius = 1000};
    const TileBounds tile{{300, -20, 0}, {340, 20, 30}};
    // The box at x 150 lies between them. The others are at x -300, at y 200 and up, or at z 300
    // and up, above both the light and the tile's top at 30.
    EXPECT_TRUE(box_may_shadow_tile(cube(150, -10, 0, 160, 10, 60), light, tile));
    EXPECT_FALSE(box_may_shadow_tile(cube(-300, -10, 0, -290, 10, 60), light, tile)) << "behind the light";
    EXPECT_FALSE(box_may_shadow_tile(cube(150, 200, 0, 160, 220, 60), light, tile)) << "off to the side";
    EXPECT_FALSE(box_may_shadow_tile(cube(150, -10, 300, 160, 10, 360), light, tile)) << "above both";
}

class BuildBoxesTest : public LightingTest {};

TEST_F(BuildBoxesTest, SolidItemsNearTheLightsWithTheirFrames) {
    const Shape& walls = add_shape(shape::wall, {solid_picture(20, 30, colour::middle)});
    const std::uint16_t wall = world.add_item({.shape = shape::wall, .x = 100, .y = 100, .z = 8}).id;
    world.add_item({.shape = shape::wall, .x = 120, .y = 100, .flags = item_flag::flipped});
    world.add_item({.shape = shape::crate, .x = 100, .y = 120});       // too low
    world.add_item({.shape = shape::wall, .x = 100, .y = 140, .effect = 1});
    world.add_item({.shape = shape::wall, .x = 100, .y = 160, .flags = item_flag::held});
    world.add_item({.shape = shape::wall, .x = 5000, .y = 5000});     // far from every light
    const std::uint16_t statue = world.add_item({.shape = shape::statue, .x = 90, .y = 90}).id;
    capture({}, Surface8(64, 64, 0));
    std::vector<LightSource> lights{{.x = 200, .y = 200, .z = 30, .radius = 300},
                                    {.x = 200, .y = -400, .z = 30, .radius = 300}};
    options.effect_lights = 0;  // the effect wall nearby would light up
    std::uint32_t out[64 * 64];
    ASSERT_TRUE(lighting.shade(world, Surface8(64, 64, 0), palette, options, lights, out));
    const std::vector<ShadowBox>& boxes = lighting.boxes();
    // Three items become boxes, in this order: the plain wall, the mirrored wall and the statue.
    // The crate, the effect wall, the held wall and the far wall give none.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].item, wall);
    // Item coordinates are doubled, so x 100 appears as 200. The wall's box ends there and reaches
    // back 32 along x and 128 along y. Base z 8 and top 48 are scaled by the fixture's k.
    EXPECT_FLOAT_EQ(boxes[0].x_min, 200 - 32);
    EXPECT_FLOAT_EQ(boxes[0].y_min, 200 - 128);
    EXPECT_FLOAT_EQ(boxes[0].z_min, 8 * k);
    EXPECT_FLOAT_EQ(boxes[0].z_max, 48 * k);
    EXPECT_EQ(boxes[0].mask->width, walls.frames[0].width);
    // The mask is the wall's first frame. frame_left is minus the frame's x_offset, and frame_top
    // is 50 - 8 - y_offset for this item at z 8.
    EXPECT_EQ(boxes[0].frame_left, 0 - walls.frames[0].x_offset);
    EXPECT_EQ(boxes[0].frame_top, 50 - 8 - walls.frames[0].y_offset);
    // The mirrored wall at x 120, doubled to 240, reaches back 128 along x instead of 32.
    EXPECT_FLOAT_EQ(boxes[1].x_min, 240 - 128) << "a mirrored item swaps its footprints";
    EXPECT_EQ(boxes[1].flipped, 1);
    EXPECT_EQ(boxes[2].item, statue);
    EXPECT_EQ(boxes[2].character, 1);
    EXPECT_EQ(boxes[2].mask, nullptr) << "its shape has no frames";
    ASSERT_EQ(lighting.light_boxes().size(), 2u);
    // There is one index list per light: the light at (200, 200) gets all three boxes, and the one
    // at (200, -400) gets none.
    EXPECT_EQ(lighting.light_boxes()[0], (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(lighting.light_boxes()[1].empty());
}

}  // namespace
}  // namespace halvrost::testing
