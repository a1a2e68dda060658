/*
 * Exercises the capture step of the lighting. Each test registers shapes through the LightingTest
 * fixture, builds draw entries that point at those frames, and calls capture with the entry list
 * and a view surface. It then reads the per-pixel and per-entry arrays of lighting.captured(), the
 * liquid patches or the off-view list. Shapes must be added before entries take references to
 * their frames, and capture must run before anything captured is read. The last test calls
 * build_frame_mask on a decoded frame directly, with no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gamedata/shape.h"
#include "lighting/frame_mask.h"
#include "lighting_fixture.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

using sample::Picture;

// Adds nothing to the fixture; the tests use LightingTest's helpers and its lighting object.
class CaptureTest : public LightingTest {};

TEST_F(CaptureTest, PaintersOrderEffectsTranslucencyAndMirroring) {
    Picture beacon_frame = solid_picture(2, 1, colour::white);
    // This dark column makes pixel (3, 0) a table-lit pixel that is not self-lit, while the white
    // column 2 stays self-lit.
    beacon_frame.at(1, 0) = colour::dark;
    // Three pixels wide with a transparent first column; the two later entries draw it mirrored
    // and cut at the right edge.
    Picture edged(3, 1, 0, 0, colour::middle);
    edged.at(0, 0) = sample::transparent;
    const ShapeFrame& wall = add_shape(shape::wall, {solid_picture(8, 4, colour::middle)}).frames[0];
    const ShapeFrame& spark = add_shape(shape::spark, {solid_picture(4, 2, colour::white)}).frames[0];
    const Shape& crates = add_shape(shape::crate, {solid_picture(1, 1, colour::white), edged});
    const ShapeFrame& beacon = add_shape(shape::beacon, {beacon_frame}).frames[0];

    // Covers the whole 8 x 4 view like the wall, but is flagged translucent, so (4, 1) must still
    // report entry 0.
    DrawItem glass = entry(item({.id = 305, .shape = shape::wall}), wall, 0, 0);
    glass.shape_flags = shape_flag::translucent;
    // The value pixel_item reports is the index of the entry in this list, drawn in this order;
    // entry 5 spans columns 5 to 7 mirrored, and entry 6 spans 6 to 8, one column past the 8-wide
    // view.
    const std::vector<DrawItem> list{
        entry(item({.id = 300, .shape = shape::wall}), wall, 0, 0),
        entry(item({.id = 301, .shape = shape::spark, .effect = 1}), spark, 0, 0),
        entry(item({.id = 302, .shape = shape::crate}), crates.frames[0], 1, 0),
        entry(item({.id = 303, .shape = shape::beacon}), beacon, 2, 0),
        glass,
        entry(item({.id = 304, .shape = shape::crate, .frame = 1}), crates.frames[1], 5, 3, true),
        entry(item({.id = 306, .shape = shape::crate, .frame = 1}), crates.frames[1], 6, 2),  // runs off the right
    };
    // The screen is all colour 0; the cases depend only on which entry draws last over each pixel.
    capture(list, Surface8(8, 4, 0));

    // One expectation per pixel: the list index expected at (x, y) and its self-lit flag.
    struct Case {
        std::string name;
        std::int32_t x, y, item;
        int self_lit;
    };
    const Case cases[] = {
        {"effect over the wall keeps the wall and is self-lit", 0, 1, 0, 1},
        {"an opaque item over the effect clears self-lit", 1, 0, 2, 0},
        {"a table-lit bright pixel stays self-lit", 2, 0, 3, 1},
        {"a table-lit dark pixel is not self-lit", 3, 0, 3, 0},
        {"the translucent item changes nothing", 4, 1, 0, 0},
        {"mirrored: the frame's last column lands first", 5, 3, 5, 0},
        {"mirrored: the frame's transparent first column lands last", 7, 3, 0, 0},
        {"the item cut at the edge still draws inside", 7, 2, 6, 0},
    };
    // The case name is streamed into each failure so it says which rule broke.
    for (const Case& c : cases) {
        EXPECT_EQ(pixel_item(c.x, c.y), c.item) << c.name;
        EXPECT_EQ(self_lit(c.x, c.y), c.self_lit) << c.name;
    }
    // Capturing copies the screen as given: the view's bytes come back unchanged.
    EXPECT_EQ(lighting.captured().screen, Surface8(8, 4, 0).pixels);
}

// Each capture with pixels bumps the pool generation once; a view of height 0 yields no band, so
// the generation stays and pixel_item is empty.
TEST_F(CaptureTest, OneRowIsOneBandAndNothingVisibleIsNoBand) {
    const ShapeFrame& wall = add_shape(shape::wall, {solid_picture(3, 1, colour::middle)}).frames[0];
    const std::vector<DrawItem> list{entry(item({.id = 300, .shape = shape::wall}), wall, 1, 0)};
    const std::uint64_t before = lighting.pool().generation();
    capture(list, Surface8(5, 1, 0));
    EXPECT_EQ(lighting.pool().generation(), before + 1);
    // The 3-pixel wall placed at column 1 fills columns 1 to 3, so columns 0 and 4 show no entry
    // (-1).
    EXPECT_EQ(lighting.captured().pixel_item, (std::vector<std::int32_t>{-1, 0, 0, 0, -1}));
    capture(list, Surface8(5, 0, 0));
    EXPECT_EQ(lighting.pool().generation(), before + 1);
    EXPECT_TRUE(lighting.captured().pixel_item.empty());
}

// View colours {0, 5, 5, 5} with no entries drawn; the drops read as (pixel, colour) pairs, as the
// expected result shows.
TEST_F(CaptureTest, MarkLiquidsOnlyWhereTheDropIsStillSeen) {
    Surface8 view(4, 1, 0);
    view.pixels = {0, 5, 5, 5};
    capture({}, view);
    const LiquidPixel drops[] = {{1, 5}, {2, 9}, {99, 5}};
    // Only {1, 5} marks a pixel: pixel 2 shows colour 5, not 9, and pixel 99 lies outside the
    // four-pixel view.
    lighting.mark_liquids(drops);
    EXPECT_EQ(lighting.captured().self_lit, (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

// After reset_captured_size the captured width and height are both 0, although a 4 x 3 view was
// captured.
TEST_F(CaptureTest, ResetCapturedSizeForgetsTheView) {
    capture({}, Surface8(4, 3, 0));
    lighting.reset_captured_size();
    EXPECT_EQ(lighting.captured().width, 0);
    EXPECT_EQ(lighting.captured().height, 0);
}

TEST_F(CaptureTest, ItemFlags) {
    const ShapeFrame& flat = add_shape(shape::crate, {solid_picture(16, 4, colour::middle),
                                                      solid_picture(7, 4, colour::middle)}).frames[0];
    const ShapeFrame& narrow = cache.get(shape::crate)->frames[1];
    const ShapeFrame& tall = add_shape(shape::wall, {solid_picture(4, 8, colour::middle)}).frames[0];
    const ShapeFrame& beacon = add_shape(shape::beacon, {solid_picture(2, 2, colour::white)}).frames[0];
    const ShapeFrame& pool = add_shape(shape::acid, {solid_picture(8, 4, colour::glow)}).frames[0];
    const ShapeFrame& statue = add_shape(shape::statue, {solid_picture(4, 8, colour::dark)}).frames[0];

    // A flat frame wider than its box (box sum 16: 16 / 4 + 8 = 12) lies on the floor.
    DrawItem lying = entry(item({.id = 400, .shape = shape::crate, .x = 20, .y = 20}), flat, 0, 0);
    // Both box extents 8 below the top corner: a sum of 16, so the limit is 16 / 4 + 8 = 12 and
    // the 16-wide frame counts as lying.
    lying.min_x2 = lying.x2 - 8;
    lying.min_y2 = lying.y2 - 8;
    // A box sum of -6 gives -6 / 4 = -1 when truncated: 7 is not wider than 7.
    DrawItem negative = entry(item({.id = 401, .shape = shape::crate, .x = 20, .y = 20}), narrow, 0, 0);
    // Box extents of +3 each give a sum of -6, which the integer division takes to -1, a limit of
    // 7.
    negative.min_x2 = negative.x2 + 3;
    negative.min_y2 = negative.y2 + 3;
    // Same frame and box as the lying entry, but its item id is 7; it is expected as a billboard
    // and not lying.
    DrawItem npc_lying = lying;
    npc_lying.item = &item({.id = 7, .shape = shape::crate});
    const std::vector<DrawItem> list{
        lying,
        negative,
        npc_lying,
        entry(item({.id = 402, .shape = shape::wall}), tall, 0, 0),
        entry(item({.id = 403, .shape = shape::statue}), statue, 0, 0),
        entry(item({.id = 404, .shape = shape::beacon}), beacon, 0, 0),
        entry(item({.id = 405, .shape = shape::acid}), pool, 0, 0),
        entry(item({.id = 406, .shape = shape::acid, .effect = 1}), pool, 0, 0),
        entry(item({.id = 407, .shape = shape::beacon, .effect = 1}), beacon, 0, 0),
    };
    // Defaulted equality lets EXPECT_EQ compare all four flags at once.
    struct Flags {
        int billboard, lying, liquid, table_lit;
        bool operator==(const Flags&) const = default;
    };
    // The flag arrays are indexed by list entry, not by pixel.
    const auto flags_of = [&](std::size_t i) {
        const CapturedView& v = lighting.captured();
        return Flags{v.billboard[i], v.lying[i], v.liquid[i], v.table_lit[i]};
    };
    capture(list, Surface8(32, 16, 0));
    const Flags expected[] = {
        {0, 1, 0, 0},  // flat frame over a small box
        {0, 0, 0, 0},  // truncation toward zero
        {1, 0, 0, 0},  // an NPC is a billboard, never lying
        {0, 0, 0, 0},  // tall wall
        {1, 0, 0, 0},  // billboard shape flag
        {0, 0, 0, 1},  // self-lit light-shape row
        {0, 0, 1, 0},  // liquid
        {0, 0, 0, 0},  // an effect is no liquid
        {0, 0, 0, 0},  // an effect is not table-lit
    };
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(flags_of(i), expected[i]) << "entry " << i;

    // With liquids and light shapes off, the liquid entry (6) and the self-lit light-shape entry
    // (5) lose their flags.
    options.liquids = 0;
    options.light_shapes = 0;
    capture(list, Surface8(32, 16, 0));
    EXPECT_EQ(flags_of(5), (Flags{0, 0, 0, 0}));
    EXPECT_EQ(flags_of(6), (Flags{0, 0, 0, 0}));
}

// Of the seven records three become patches, in insertion order: 500, the flipped 501 and 504; 502
// is invisible, 503 lies too far right, 505 is an effect and 506 is no liquid.
TEST_F(CaptureTest, LiquidPatchesOfTheWorld) {
    const auto put = [&](Item record) { world.insert_item(std::move(record)); };
    put({.id = 500, .shape = shape::acid, .x = 100, .y = 200});
    put({.id = 501, .shape = shape::acid, .x = 100, .y = 200, .z = 2, .flags = item_flag::flipped});
    put({.id = 502, .shape = shape::acid, .x = 100, .y = 200, .flags = item_flag::invisible});
    put({.id = 503, .shape = shape::acid, .x = 5000, .y = 0});             // far right of the view
    put({.id = 504, .shape = shape::acid, .x = 1723, .y = 1723});          // in the extra 256 rows below
    put({.id = 505, .shape = shape::acid, .x = 100, .y = 200, .effect = 1});
    put({.id = 506, .shape = shape::crate, .x = 100, .y = 200});
    capture({}, Surface8(640, 480, 0));
    const std::vector<LiquidPatch>& patches = lighting.liquid_patches();
    ASSERT_EQ(patches.size(), 3u);
    const auto k = static_cast<float>(lighting_k);
    // Patch 0 spans x 72 to 200 and y 336 to 400: its maxima are twice the item's 100 and 200, the
    // minima 128 and 64 less.
    EXPECT_FLOAT_EQ(patches[0].x_min, 72);
    EXPECT_FLOAT_EQ(patches[0].x_max, 200);
    EXPECT_FLOAT_EQ(patches[0].y_min, 336);
    EXPECT_FLOAT_EQ(patches[0].y_max, 400);
    EXPECT_FLOAT_EQ(patches[0].top_z, 0);
    EXPECT_EQ(patches[0].steams, 1);
    // The flipped record swaps the footprint: x_min 136 and y_min 272 are 64 and 128 less than the
    // same maxima.
    EXPECT_FLOAT_EQ(patches[1].x_min, 136);  // footprints swapped
    EXPECT_FLOAT_EQ(patches[1].y_min, 272);
    EXPECT_FLOAT_EQ(patches[1].top_z, 2 * k);
    EXPECT_FLOAT_EQ(patches[1].top_z_again, 2 * k);
    // Record 504 at x 1723 gives x_max 3446, twice x, below the view but within the extra rows.
    EXPECT_FLOAT_EQ(patches[2].x_max, 3446);

    // With the liquids switch off no patch is built at all.
    options.liquids = 0;
    capture({}, Surface8(640, 480, 0));
    EXPECT_TRUE(lighting.liquid_patches().empty());
}

TEST_F(CaptureTest, OffViewItemsAreTheNearOnesOutsideTheView) {
    add_shape(shape::wall, {solid_picture(8, 8, colour::middle)});
    // Screen x of an item is (x - y) / 2 with frames whose hot spot is the bottom-left corner.
    world.insert_item({.id = 600, .shape = shape::wall, .x = 200, .y = 200});   // in the view
    // Screen x (1000 - 200) / 2 = 400 in a 320-wide view: outside, yet near enough to be kept.
    world.insert_item({.id = 601, .shape = shape::wall, .x = 1000, .y = 200});  // 80 past the right edge
    // Screen x (3000 - 200) / 2 = 1400, past the margin, so not in off_view.
    world.insert_item({.id = 602, .shape = shape::wall, .x = 3000, .y = 200});  // far past the margin
    capture({}, Surface8(320, 200, 0));
    const std::vector<DrawItem>& off = lighting.captured().off_view;
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].item->id, 601);
}

// Row 0 has one pixel at column 2, row 1 has two at columns 1 and 2, and row 2 is full; colour 3
// appears twice and colour 200 five times.
TEST(FrameMask, NormalsColoursAndGlowCount) {
    Picture p(4, 3, 0, 0);
    p.at(2, 0) = 3;
    p.at(1, 1) = 3;
    p.at(2, 1) = 200;
    for (int x = 0; x < 4; ++x) p.at(x, 2) = 200;
    const Bytes bytes = sample::encode_shape({p}, {.compressed = false, .prefix = false});
    const Shape shape = read_shape(bytes, true, false);
    const FrameMask mask = build_frame_mask(shape.frames[0]);
    const auto nx = [&](int x, int y) { return int{mask.normal_x[static_cast<std::size_t>(y * 4 + x)]}; };
    const auto ny = [&](int x, int y) { return int{mask.normal_y[static_cast<std::size_t>(y * 4 + x)]}; };
    // The x normal is zero for a lone pixel; in a span it runs from negative on the left to
    // positive on the right.
    EXPECT_EQ(nx(2, 0), 0);                      // a one-pixel row
    EXPECT_EQ(nx(1, 1), -60);                    // a two-pixel row
    EXPECT_EQ(nx(2, 1), 60);
    // The first of four pixels: (0.5 / 4 x 2 - 1) x 120 = -90.
    EXPECT_EQ(nx(0, 2), static_cast<int>(std::trunc((0.5 / 4 * 2 - 1) * 120)));
    EXPECT_EQ(nx(0, 0), 0);                      // outside the row's span
    // The y normal works down a column's span with a scale of 50: column 0 holds one pixel, column
    // 1 two, and column 2 three.
    EXPECT_EQ(ny(0, 2), 0);                      // a one-pixel column
    EXPECT_EQ(ny(1, 1), 25);                     // a two-pixel column: +25 then -25
    EXPECT_EQ(ny(1, 2), -25);
    // Top of a three-pixel column: (1 - 0.5 / 3 x 2) x 50, about 33.3, truncated to 33.
    EXPECT_EQ(ny(2, 0), static_cast<int>(std::trunc((1 - 0.5 / 3 * 2) * 50)));
    // A transparent pixel reads as -1; an opaque one reads as its colour.
    EXPECT_EQ(mask.at(0, 0), -1);
    EXPECT_EQ(mask.at(2, 1), 200);
    ASSERT_EQ(mask.colours.size(), 2u);
    EXPECT_EQ(mask.colours[0].colour, 3);
    EXPECT_EQ(mask.colours[0].count, 2);
    EXPECT_EQ(mask.colours[1].colour, 200);
    EXPECT_EQ(mask.colours[1].count, 5);
    EXPECT_EQ(mask.glow_count, 2u);
}

}  // namespace
}  // namespace halvrost::testing
