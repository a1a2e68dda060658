/*
 * Tests for drawing a list of entries into an 8-bit surface and for picking the entries whose
 * opaque pixels cover a point. Lists come either from build_draw_list over the fixture's world,
 * with extra sprites, or from placed, which projects one frame directly. Drawing takes optional
 * blend data for translucent colours and an optional hook that runs after each entry. Picking
 * returns list indexes in list order. It must agree with drawing pixel for pixel, for plain and
 * mirrored frames alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gamedata/surface8.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "render/projection.h"
#include "sample-data/shapes_data.h"
#include "view_fixture.h"

namespace halvrost::testing {
namespace {

using view_shape::bare, view_shape::block, view_shape::glass;

// Pixels are stored row by row, width bytes per row.
std::uint8_t pixel(const Surface8& s, std::int32_t x, std::int32_t y) {
    return s.pixels[static_cast<std::size_t>(y * s.width + x)];
}

// Blend data whose glass colour stands for table 2, which maps a colour d to d + 100.
BlendData glass_blend() {
    // All 256 colours start opaque. Only glass_colour points at a table, so every other colour
    // draws plain.
    BlendData blend;
    blend.fill(blend_opaque);
    blend[glass_colour] = 2;
    // Table 2 fills offsets 512..767. For example, destination colour 7 reads offset 519, which
    // holds 107.
    for (int d = 0; d < 256; ++d) blend[static_cast<std::size_t>(512 + d)] = static_cast<std::uint8_t>(d + 100);
    return blend;
}

// One entry drawn from frame with its hot spot at (x, y), projected as collection does.
DrawItem placed(const Item& owner, const ShapeFrame& frame, bool flipped, std::int32_t x, std::int32_t y) {
    // The doubled coordinates are chosen so that, with origin {0, 0}, the hot spot lands on screen
    // (x, y). For (50, 50), x2 is 300 and y2 is 100, and (300 - 100) / 4 and (300 + 100) / 8 both
    // give 50.
    return project_sprite({.owner = &owner, .frame = &frame, .flipped = flipped, .x2 = 2 * x + 4 * y, .y2 = 4 * y - 2 * x},
                          {0, 0});
}

class DrawItemsTest : public ViewTest {
protected:
    // Entries and extra sprites point at owner, so the pool must outlive every list built in a
    // test.
    ItemPool pool;
    const Item& owner = pool.make(0);
};

TEST_F(DrawItemsTest, TranslucentItemsBlendAndExtraSpritesNever) {
    put({.id = 300, .shape = glass, .x = 200, .y = 200});  // hot spot at (0, 100)
    const ExtraSprite sprite{.owner = &owner, .frame = &frame_of(glass), .x2 = 400, .y2 = 0};  // hot spot at (100, 50)
    ViewExtras extras{.sprites = {sprite}};
    // Origin {-100, 0} moves the hot spots to the screen points noted above: the item at (0, 100)
    // lands at (100, 99), and the sprite lands at (200, 49).
    const auto list = build_draw_list(world, cache, {-100, 0}, 320, 200, nullptr, &extras);
    ASSERT_EQ(list.size(), 2u);
    Surface8 surface(320, 200, 7);
    const BlendData blend = glass_blend();
    // With the blend data, the item's glass pixels go through table 2 over the background, while
    // the extra sprite's pixels are copied.
    draw_items(surface, list, &blend, {});
    EXPECT_EQ(pixel(surface, 100, 99), 107);           // the item, through table 2 over colour 7
    EXPECT_EQ(pixel(surface, 200, 49), glass_colour);  // the sprite, plain
    Surface8 plain(320, 200, 7);
    // The same list drawn without blend data gives glass_colour on the item as well.
    draw_items(plain, list, nullptr, {});
    EXPECT_EQ(pixel(plain, 100, 99), glass_colour);    // no blend data given: drawn plain
}

TEST_F(DrawItemsTest, HookRunsOnceAfterEachEntryIncludingExtraSprites) {
    put({.id = 300, .shape = block, .frame = 1, .x = 100, .y = 100});  // colour 40, hot spot at (0, 50)
    // The sprite shares the block's hot spot and screen pixel, so the pixel read in the hook shows
    // whichever entry was drawn last.
    const ExtraSprite sprite{.owner = &owner, .frame = &frame_of(bare), .x2 = 200, .y2 = 200, .z = 0,
                             .min_x2 = 200, .min_y2 = 200, .top_z = 40};  // colour 60 on the same hot spot
    ViewExtras extras{.sprites = {sprite}};
    const auto list = build_draw_list(world, cache, {-10, 0}, 64, 64, nullptr, &extras);
    ASSERT_EQ(list.size(), 2u);
    std::vector<const DrawItem*> seen;
    std::vector<int> colour_seen;
    Surface8 surface(64, 64, 0);
    // The hook gets the surface and the entry just drawn. Reading pixel (10, 49) there shows that
    // the entry is already on the surface and the next one is not yet.
    draw_items(surface, list, nullptr, [&](Surface8& s, const DrawItem& e) {
        seen.push_back(&e);
        colour_seen.push_back(pixel(s, 10, 49));
    });
    ASSERT_EQ(seen.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(seen[i], &list[i]);
        // The expected colour is the entry's own frame pixel, found by moving the screen point
        // into the entry's box.
        EXPECT_EQ(colour_seen[i], list[i].frame->pixel_at(10 - list[i].left, 49 - list[i].top)) << i;
    }
    // The two readings must differ, or the check above could not tell the entries apart.
    EXPECT_NE(colour_seen[0], colour_seen[1]);
}

TEST_F(DrawItemsTest, EmptyListDrawsAndPicksNothing) {
    Surface8 surface(8, 8, 3);
    int calls = 0;
    draw_items(surface, {}, nullptr, [&](Surface8&, const DrawItem&) { ++calls; });
    EXPECT_EQ(calls, 0);
    // An empty list must leave every pixel as filled.
    EXPECT_EQ(surface.pixels, Surface8(8, 8, 3).pixels);
    EXPECT_TRUE(pick_draw_items({}, 4, 4).empty());
}

TEST_F(DrawItemsTest, PickingFindsOpaquePixelsFrontLast) {
    const DrawItem back = placed(owner, frame_of(block), false, 50, 50);  // box 45..64 by 41..50
    const DrawItem front = placed(owner, frame_of(bare), false, 50, 50);  // box 47..52 by 47..50
    const std::vector<DrawItem> list{back, front};
    // Both boxes hold (48, 48), so both indexes come back, the back entry first and the front
    // entry last.
    EXPECT_EQ(pick_draw_items(list, 48, 48), (std::vector<std::uint64_t>{0, 1}));
    EXPECT_TRUE(pick_draw_items(list, 55, 46).empty());  // the block's transparent pixel (10, 5)
    // One column to the left of the transparent pixel the block is opaque, and bare's box stops
    // before x 54, so only index 0 is found.
    EXPECT_EQ(pick_draw_items(list, 54, 46), (std::vector<std::uint64_t>{0}));
    EXPECT_TRUE(pick_draw_items(list, 65, 45).empty());  // right edge is exclusive
}

TEST_F(DrawItemsTest, FlippedEntriesPickMirroredColumns) {
    const DrawItem plain = placed(owner, frame_of(block), false, 50, 50);
    const DrawItem flipped = placed(owner, frame_of(block), true, 50, 50);
    // Mirroring reflects the box about the hot spot plus half a pixel. The plain box 45..65
    // becomes 101 - 65 = 36 up to 101 - 45 = 56.
    ASSERT_EQ(flipped.left, 36);
    const std::vector<DrawItem> one_plain{plain}, one_flipped{flipped};
    // The frame's rightmost column is transparent at its top row only.
    EXPECT_TRUE(pick_draw_items(one_flipped, flipped.left, flipped.top).empty());
    EXPECT_EQ(pick_draw_items(one_flipped, flipped.left, flipped.top + 1).size(), 1u);
    EXPECT_EQ(pick_draw_items(one_flipped, flipped.right - 1, flipped.top).size(), 1u);
    // Unmirrored, the same corner sits at the right column of the box.
    EXPECT_TRUE(pick_draw_items(one_plain, plain.right - 1, plain.top).empty());
    EXPECT_EQ(pick_draw_items(one_plain, plain.left, plain.top).size(), 1u);
}

// For every frame, plain and mirrored, picking finds an entry exactly where drawing set a pixel.
TEST_F(DrawItemsTest, PickingMatchesDrawingPixelForPixel) {
    // Sample shapes join the fixture's shapes so that many frame sizes and run patterns are
    // covered.
    const FlexArchive sample_shapes(sample::shapes_file(), "SHAPES.FLX");
    ShapeCache sample_cache(sample_shapes, shape_header_form::world);
    std::vector<const ShapeFrame*> frames;
    for (std::uint16_t n = 0; n <= bare; ++n)
        if (const Shape* shape = cache.get(n))
            for (const ShapeFrame& f : shape->frames) frames.push_back(&f);
    for (std::uint16_t n = 1; n < 48; ++n)
        if (const Shape* shape = sample_cache.get(n))
            for (const ShapeFrame& f : shape->frames) frames.push_back(&f);
    // At least 91 frames must have been collected, so the loop can't pass on nearly no data.
    ASSERT_GT(frames.size(), 90u);
    for (const ShapeFrame* f : frames)
        for (bool mirrored : {false, true}) {
            const std::vector<DrawItem> list{placed(owner, *f, mirrored, 37, 41)};
            // The surfaces differ only in background, 0 and 1. A pixel that ends equal on both was
            // written by the frame, and a pixel that differs kept its background.
            Surface8 a(96, 96, 0), b(96, 96, 1);
            draw_items(a, list, nullptr, {});
            draw_items(b, list, nullptr, {});
            // The frame's box and a border of 2 around it.
            for (std::int32_t y = std::max(0, list[0].top - 2); y < std::min(a.height, list[0].bottom + 2); ++y)
                for (std::int32_t x = std::max(0, list[0].left - 2); x < std::min(a.width, list[0].right + 2); ++x) {
                    const bool drawn = pixel(a, x, y) == pixel(b, x, y);
                    // A drawn pixel must pick exactly the one entry, and a pixel left as
                    // background must pick none, on the border too.
                    ASSERT_EQ(pick_draw_items(list, x, y).size(), drawn ? 1u : 0u)
                        << f->width << " x " << f->height << (mirrored ? " mirrored" : "") << " at " << x << ", " << y;
                }
        }
}

}  // namespace
}  // namespace halvrost::testing
