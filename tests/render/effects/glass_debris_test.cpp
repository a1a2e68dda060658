// Glass debris on a World built in code: cutting panes into pieces, breaking and pushing them,
// stepping the shards and handing them to the view.
#include "render/effects/glass_debris.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "render/build_draw_list.h"
#include "render/draw_item.h"
#include "render/draw_items.h"
#include "glass_fixture.h"
#include "sample-data/shape_encoder.h"

namespace halvrost {
namespace {

using testing::GlassTest;
namespace test_shape = testing::glass_test_shape;

// Pixels still at 255 count as untouched in the coverage and ownership checks.
inline constexpr std::uint8_t background = 255;

// Each piece drawn alone at its place relative to the source's hot spot at (hx, hy); the count of
// pieces that cover each pixel, and the colours they leave.
struct Coverage {
    // colours keeps the last colour drawn at each pixel. counts keeps how many pieces drew there.
    Surface8 colours, counts;
};

// The piece drawn alone at its place relative to the source's hot spot at (hx, hy).
Surface8 drawn_alone(const GlassPiece& piece, std::int32_t width, std::int32_t height, std::int32_t hx,
                     std::int32_t hy) {
    // offset x = 2 dy + dx and offset y = 2 dy - dx.
    const auto dx = static_cast<std::int32_t>((piece.offset_x - piece.offset_y) / 2);
    // These invert offset_x = 2 dy + dx and offset_y = 2 dy - dx. For example, offsets 10 and 6
    // give dx (10 - 6) / 2 = 2 and dy (10 + 6) / 4 = 4.
    const auto dy = static_cast<std::int32_t>((piece.offset_x + piece.offset_y) / 4);
    Surface8 alone(width, height, background);
    // The piece is drawn unmirrored and with no blend data, so its pixels keep their own colours.
    piece.frame.draw(alone, hx + dx, hy + dy, false, nullptr);
    return alone;
}

Coverage cover(const std::deque<GlassPiece>& pieces, std::int32_t width, std::int32_t height, std::int32_t hx,
               std::int32_t hy) {
    // colours starts as background and counts starts at 0, so pixels that no piece reaches stay
    // that way.
    Coverage c{Surface8(width, height, background), Surface8(width, height, 0)};
    for (const GlassPiece& piece : pieces) {
        const Surface8 alone = drawn_alone(piece, width, height, hx, hy);
        for (std::size_t i = 0; i < alone.pixels.size(); ++i) {
            // Pixels the piece left at background count neither as colour nor as cover.
            if (alone.pixels[i] == background) continue;
            c.colours.pixels[i] = alone.pixels[i];
            ++c.counts.pixels[i];
        }
    }
    return c;
}

// The pane's pieces, put back together, must reproduce the pane with each of its opaque pixels
// drawn by exactly one piece.
TEST_F(GlassTest, PiecesCoverEveryOpaquePixelExactlyOnce) {
    ASSERT_GT(glass.piece_count(glass_shape::pane), 40u);
    const ShapeFrame& frame = pane_frame();
    Surface8 pane(60, 80, background);
    frame.draw(pane, 10 + frame.x_offset, 5 + frame.y_offset, false, nullptr);
    const Coverage c = cover(glass.pieces(), 60, 80, 10 + frame.x_offset, 5 + frame.y_offset);
    // Pieces drawn at their offsets give back the pane's own colours at every pixel.
    EXPECT_EQ(c.colours.pixels, pane.pixels);
    for (std::size_t i = 0; i < pane.pixels.size(); ++i)
        ASSERT_EQ(c.counts.pixels[i], pane.pixels[i] == background ? 0 : 1) << i;
    // The pieces' pixel counts must add up to the pane's full width times height.
    std::uint32_t pixels = 0;
    for (const GlassPiece& p : glass.pieces()) pixels += p.pixel_count;
    EXPECT_EQ(pixels, static_cast<std::uint32_t>(testing::pane_width * testing::pane_height));
    // Asking again for a shape already cut adds no pieces.
    glass.prepare_window_shape(glass_shape::pane, frame);
    EXPECT_EQ(glass.pieces().size(), glass.piece_count(glass_shape::pane)) << "cut once per shape";
}

TEST(GlassCutting, SparseFramesAndLongRuns) {
    struct Case {
        const char* name;
        sample::Picture picture;
        std::size_t pieces;
    };
    // Opaque pixels 6 apart: no 7 x 5 cell holds 3.
    sample::Picture sparse(30, 30, 0, 0);
    // 25 opaque pixels on a 6-pixel grid; the test expects them all to end up in one piece.
    for (int y = 0; y < 30; y += 6)
        for (int x = 0; x < 30; x += 6) sparse.at(x, y) = 40;
    // A row with 600 transparent pixels before an opaque one, and one of 600 opaque ones.
    sample::Picture wide(700, 4, 0, 0);
    wide.at(650, 0) = 41;
    // 600 opaque pixels with colours 30..129, repeating.
    for (int x = 0; x < 600; ++x) wide.at(x, 2) = static_cast<std::uint8_t>(30 + x % 100);
    // A count of 0 means the count is not checked; only the coverage and run checks below apply.
    const Case cases[] = {{"sparse: one piece", sparse, 1}, {"long runs split", wide, 0}, {"empty", sample::Picture(5, 5, 0, 0), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = sample::encode_shape({c.picture}, {.compressed = false, .prefix = false});
        const ShapeFrame frame = read_shape_frame(bytes, 0, 0);
        std::deque<GlassPiece> pieces;
        cut_window_frame(9, frame, pieces);
        // Only the sparse case states how many pieces it expects.
        if (c.pieces) {
            EXPECT_EQ(pieces.size(), c.pieces);
        }
        // A border of 2 around the picture lets the check see any piece pixel that lands outside
        // the frame.
        Surface8 source(c.picture.width + 4, c.picture.height + 4, background);
        frame.draw(source, 2 + frame.x_offset, 2 + frame.y_offset, false, nullptr);
        const Coverage cut = cover(pieces, source.width, source.height, 2 + frame.x_offset, 2 + frame.y_offset);
        EXPECT_EQ(cut.colours.pixels, source.pixels);
        // Every piece frame's runs must pass check_runs.
        for (const GlassPiece& p : pieces) EXPECT_NO_THROW(p.frame.check_runs());
    }
}

// A fully opaque 21 x 15 frame of shape 160 gets seeds 5 at (20, 5) and 8 at (20, 13); pixels
// midway between two seeds of one column go to the earlier seed.
TEST(GlassCutting, ATiedPixelGoesToTheEarlierSeed) {
    // 21 x 15 splits into 3 x 3 full cells of 7 x 5, one seed in each.
    const sample::Picture block(21, 15, 0, 0, 40);
    const Bytes bytes = sample::encode_shape({block}, {.compressed = false, .prefix = false});
    const ShapeFrame frame = read_shape_frame(bytes, 0, 0);
    std::deque<GlassPiece> pieces;
    cut_window_frame(160, frame, pieces);
    // Nine pieces, one from each cell.
    ASSERT_EQ(pieces.size(), 9u) << "one seed per full 7 x 5 cell";
    const auto owns = [&](std::size_t piece, std::int32_t x, std::int32_t y) {
        const Surface8 alone = drawn_alone(pieces[piece], block.width, block.height, 0, 0);
        return alone.pixels[static_cast<std::size_t>(y * alone.width + x)] != background;
    };
    ASSERT_TRUE(owns(5, 20, 5));
    ASSERT_TRUE(owns(8, 20, 13));
    // Pixel (20, 9) is 4 rows from both seeds, so the tie goes to seed 5, the earlier one.
    EXPECT_TRUE(owns(5, 20, 9));
    EXPECT_FALSE(owns(8, 20, 9));
}

TEST_F(GlassTest, APaneBrokenAtRestDrawsAsThePane) {
    const Item& pane = put(300, glass_shape::pane, {500, 500, 0});
    const ViewOrigin origin{-20, 180};
    // Draws the world's draw list, and the extras if given, without blend data onto a fresh
    // surface.
    const auto view = [&](const ViewExtras* extras) {
        Surface8 s(120, 120, background);
        draw_items(s, build_draw_list(world, cache, origin, s.width, s.height, nullptr, extras), nullptr, {});
        return s;
    };
    const Surface8 standing = view(nullptr);
    // The standing pane must show in the view; otherwise the comparison below would prove nothing.
    ASSERT_NE(standing.pixels, Surface8(120, 120, background).pixels);
    // A shot that strikes 100 units away from every piece breaks the pane and throws nothing.
    shoot(pane.id, {800, 500, 20}, {600, 500, 20});
    // The shot breaks the pane. Every piece becomes a shard, and none of them is set flying.
    ASSERT_EQ(glass.broken_windows().size(), 1u);
    EXPECT_EQ(glass.shards().size(), glass.piece_count(glass_shape::pane));
    EXPECT_EQ(flying(), 0u);
    ViewExtras extras;
    // add_shards hides the pane's item and adds its shards as extra sprites.
    glass.add_shards(extras);
    EXPECT_EQ(extras.hidden, std::vector<std::uint16_t>{300});
    // Shards at rest, in place of the hidden item, must leave the same pixels.
    EXPECT_EQ(view(&extras).pixels, standing.pixels);
}

// A shot from x 700 to an impact at (490, 490) sets flying only the shards within 28 units of the
// impact in x and y.
TEST_F(GlassTest, AShotThrowsOnlyTheShardsNearItsImpact) {
    lay_floor();
    const Item& pane = put(300, glass_shape::pane, {500, 500, 0});
    const WorldPosition impact{490, 490, 20};
    shoot(pane.id, {700, 490, 20}, impact);
    ASSERT_GT(flying(), 0u);
    for (const GlassDebris::Shard& s : glass.shards()) {
        // Nearness is measured in the x-y plane only; z plays no part.
        const bool near = std::hypot(s.x - impact.x, s.y - impact.y) < 28;
        EXPECT_EQ(!s.at_rest, near);
        if (near) {
            EXPECT_LT(s.vx, 0) << "along the shot, toward -x";
            EXPECT_GT(s.vz, 0);
        }
    }
}

// One blast, at one centre and on one tick, hits two items: the pane and a wall.
TEST_F(GlassTest, TwoHitsOfOneBlastBreakAndPushOnce) {
    put(300, glass_shape::pane, {500, 500, 0});
    put(301, test_shape::wall, {520, 560, 0});
    const ItemHit first{.item = 300, .weapon = 3, .blast = 1, .from_x = 470, .from_y = 470, .from_z = 10};
    ItemHit second = first;
    second.item = 301;
    glass.on_hit(world, first, 50);
    const std::deque<GlassDebris::Shard> once = glass.shards();
    // The second hit of the same blast must not push the shards again.
    glass.on_hit(world, second, 50);
    // Shard velocities are compared one by one, so any second push would show.
    ASSERT_EQ(glass.shards().size(), once.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(glass.shards()[i].vx, once[i].vx);
        EXPECT_EQ(glass.shards()[i].vz, once[i].vz);
    }
    EXPECT_EQ(glass.broken_windows().size(), 1u);
    EXPECT_GT(flying(), 0u);
    // The same centre on tick 51 counts as a new blast and pushes again.
    glass.on_hit(world, first, 51);
    EXPECT_NE(glass.shards()[0].vx, once[0].vx) << "the same centre a tick later is another blast";
}

// Leaving the map or stepping to an earlier tick clears the shards and the broken windows, but
// keeps the pieces already cut.
TEST_F(GlassTest, AMapChangeOrAnEarlierTickClearsEverything) {
    put(300, glass_shape::pane, {500, 500, 0});
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a hit on another map", [&] { world.map = 3; glass.on_hit(world, ItemHit{.item = 999}, 20); }},
        {"a step on another map", [&] { world.map = 4; glass.step(world, 20); }},
        {"a step to an earlier tick (a loaded game)", [&] { glass.step(world, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glass.clear();
        // The pane is broken and then stepped to tick 10, so the earlier-tick case, tick 5, lies
        // behind the last step.
        shoot(300, {800, 500, 20}, {600, 500, 20});
        glass.step(world, 10);
        ASSERT_FALSE(glass.shards().empty());
        c.change();
        EXPECT_TRUE(glass.shards().empty());
        EXPECT_TRUE(glass.broken_windows().empty());
        // Pieces are kept per shape, so a cleared scene needs no cutting again.
        EXPECT_EQ(glass.piece_count(glass_shape::pane), glass.pieces().size()) << "pieces stay";
    }
}

TEST_F(GlassTest, LongPausesCatchUpOneStepShortOnesEveryStep) {
    lay_floor();
    put(300, glass_shape::pane, {500, 500, 200});
    struct Case {
        std::uint32_t gap, steps;
    };
    // Gaps of up to 240 ticks are stepped tick by tick. A gap of 241 or more advances only one
    // step, yet last_tick still becomes the new tick.
    for (const Case c : {Case{1000, 1}, Case{100, 100}, Case{240, 240}, Case{241, 1}}) {
        SCOPED_TRACE(c.gap);
        GlassDebris jumped, stepped;
        for (GlassDebris* g : {&jumped, &stepped}) {
            // Both copies cut the pane and take the same blast on tick 10, so they start out
            // alike.
            g->prepare_window_shape(glass_shape::pane, pane_frame());
            g->on_hit(world, ItemHit{.item = 300, .weapon = 3, .blast = 1, .from_x = 480, .from_y = 480, .from_z = 200}, 10);
            g->step(world, 10);
        }
        // One call covers the whole gap.
        jumped.step(world, 10 + c.gap);
        EXPECT_EQ(jumped.last_tick(), 10 + c.gap);
        // The copy stepped tick by tick must end alike: one step for long gaps and every step for
        // short ones.
        for (std::uint32_t t = 1; t <= c.steps; ++t) stepped.step(world, 10 + t);
        ASSERT_EQ(jumped.shards().size(), stepped.shards().size());
        for (std::size_t i = 0; i < jumped.shards().size(); ++i) {
            EXPECT_EQ(jumped.shards()[i].x, stepped.shards()[i].x);
            EXPECT_EQ(jumped.shards()[i].z, stepped.shards()[i].z);
            EXPECT_EQ(jumped.shards()[i].age, stepped.shards()[i].age);
        }
    }
}

TEST_F(GlassTest, ASlidingShardSlowsThenRests) {
    lay_floor();
    put(300, glass_shape::pane, {500, 500, 0});
    shoot(300, {800, 500, 20}, {900, 500, 20});
    glass.step(world, 10);
    // Shard 0 is set sliding along +x at speed 1 with no vertical speed.
    glass.launch(0, 1, 0, 0);
    glass.step(world, 11);
    // After one tick on the floor its speed is down to 0.72, with no sideways drift.
    EXPECT_NEAR(glass.shards()[0].vx, 0.72, 1e-12);
    EXPECT_NEAR(glass.shards()[0].vy, 0, 1e-12);
    for (std::uint32_t t = 12; t < 20; ++t) glass.step(world, t);
    // By tick 19 it has stopped and lies at rest.
    EXPECT_TRUE(glass.shards()[0].at_rest);
    EXPECT_EQ(glass.shards()[0].vx, 0);
}

TEST_F(GlassTest, LaunchesAreCappedAt9) {
    put(300, glass_shape::pane, {500, 500, 0});
    shoot(300, {800, 500, 20}, {900, 500, 20});
    // The horizontal speed (30, 40) has length 50, and the cap of 9 scales it to (30 * 9 / 50, 40
    // * 9 / 50) = (5.4, 7.2). The vertical 5 is not scaled.
    glass.launch(0, 30, 40, 5);
    EXPECT_NEAR(glass.shards()[0].vx, 5.4, 1e-12);
    EXPECT_NEAR(glass.shards()[0].vy, 7.2, 1e-12);
    EXPECT_EQ(glass.shards()[0].vz, 5);
    // A launch leaves the pane's window unsettled again.
    EXPECT_FALSE(glass.broken_windows()[0].settled);
}

// Once all its shards rest, the pane's hidden item moves to where they lie.
TEST_F(GlassTest, ASettledPanesItemMovesToItsShards) {
    lay_floor();
    put(300, glass_shape::pane, {500, 500, 0});
    shoot(300, {700, 490, 20}, {490, 490, 20});
    ASSERT_FALSE(glass.broken_windows()[0].settled);
    // Steps until the window settles, giving up at tick 400.
    for (std::uint32_t t = 10; t < 400 && !glass.broken_windows()[0].settled; ++t) glass.step(world, t);
    ASSERT_TRUE(glass.broken_windows()[0].settled);
    double mx = 0, my = 0, mz = 0;
    for (const GlassDebris::Shard& s : glass.shards()) {
        mx += s.x;
        my += s.y;
        mz += s.z;
    }
    const double n = static_cast<double>(glass.shards().size());
    const Item& item = *world.find_item(300);
    // The pane's box is 16 x 32.
    EXPECT_EQ(item.x, std::lround(8 + mx / n));
    EXPECT_EQ(item.y, std::lround(16 + my / n));
    // z is the shards' mean z plus 1, kept within 0..250.
    EXPECT_EQ(item.z, std::clamp<std::int32_t>(static_cast<std::int32_t>(std::lround(mz / n)) + 1, 0, 250));
}

// floor and floor_z choose the floor shape and height, and top is where that floor's upper face
// lies.
struct RestCase {
    const char* name;
    std::uint16_t floor;
    std::int32_t floor_z;
    std::int32_t top;  // of the floor, where the shards come to rest
};

// Makes gtest print a case by its name.
void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }

class GlassRestTest : public GlassTest, public ::testing::WithParamInterface<RestCase> {};

// Shards thrown from a pane standing on the floor fall back onto the floor's top, and the hidden
// pane then stands one unit above them.
TEST_P(GlassRestTest, ShardsRestOnTheFloorsTopAndThePaneSettlesOnThem) {
    // The pane is placed on the floor's top, so the shards start out there.
    const RestCase& c = GetParam();
    lay_floor(c.floor, c.floor_z);
    put(300, glass_shape::pane, {500, 500, c.top});
    shoot(300, {800, 500, c.top + 20}, {900, 500, c.top + 20});  // breaks it; the impact is too far to push
    // Each shard is thrown 3 along x and 2 up, so all of them leave the floor and must fall back.
    for (std::size_t i = 0; i < glass.shards().size(); ++i) glass.launch(i, 3, 0, 2);
    for (std::uint32_t t = 10; t < 400 && !glass.broken_windows()[0].settled; ++t) glass.step(world, t);
    ASSERT_TRUE(glass.broken_windows()[0].settled);
    // Every shard comes to rest exactly on the floor's top.
    for (const GlassDebris::Shard& s : glass.shards()) ASSERT_EQ(s.z, c.top);
    EXPECT_EQ(world.find_item(300)->z, c.top + 1);
}

// The cases: a flat floor at z 0, the same floor raised to 40, and a platform whose top is at 16.
INSTANTIATE_TEST_SUITE_P(Floors, GlassRestTest,
                         ::testing::Values(RestCase{"NoHeight", test_shape::floor, 0, 0},
                                           RestCase{"NoHeightRaised", test_shape::floor, 40, 40},
                                           RestCase{"TwoStepsHigh", test_shape::platform, 0, 16}),
                         [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

// The shard count may pass max_glass_shards while no pane has settled. Once panes settle, the
// oldest are removed until the count is back under the cap.
TEST_F(GlassTest, ShardsBeyond4000GoOnlyWithSettledPanes) {
    const std::size_t per_pane = glass.piece_count(glass_shape::pane);
    // Enough panes that their pieces pass the cap by at least one pane's worth.
    const std::uint16_t panes = static_cast<std::uint16_t>(max_glass_shards / per_pane + 1);
    // Rows of eight panes, 16 units apart, all within reach of the single blast.
    for (std::uint16_t i = 0; i < panes; ++i) put(300 + i, glass_shape::pane, {440 + 16 * (i % 8), 420 + 16 * (i / 8), 100});
    // One blast breaks them all; every shard is then thrown up.
    glass.on_hit(world, ItemHit{.item = 300, .weapon = 3, .blast = 1, .from_x = 500, .from_y = 480, .from_z = 100}, 10);
    const std::size_t total = glass.shards().size();
    // Every shard is launched upward, so no pane can settle before the first step.
    for (std::size_t i = 0; i < total; ++i) glass.launch(i, 0, 0, 1);
    ASSERT_GT(total, max_glass_shards);
    ASSERT_EQ(flying(), total) << "no pane settled";
    // Over the cap and with nothing settled, a step removes no shard.
    glass.step(world, 10);
    EXPECT_EQ(glass.shards().size(), total);
    for (std::uint32_t t = 11; t < 700; ++t) glass.step(world, t);
    // After the panes have settled, the oldest go until the count is within the cap.
    EXPECT_LE(glass.shards().size(), max_glass_shards) << "once settled, the oldest panes go";
}

// add_shards merges the broken panes' ids with ids already hidden and keeps them sorted.
TEST_F(GlassTest, HiddenIdsComeOutSorted) {
    for (const std::uint16_t id : {320, 305, 310}) {
        put(id, glass_shape::pane, {300 + id, 500, 0});
        shoot(id, {900, 500, 20}, {950, 500, 20});
    }
    ViewExtras extras;
    // 400 is already hidden and must remain, placed after the panes' ids.
    extras.hidden = {400};
    glass.add_shards(extras);
    EXPECT_EQ(extras.hidden, (std::vector<std::uint16_t>{305, 310, 320, 400}));
    ASSERT_EQ(extras.sprites.size(), glass.shards().size());
    const ExtraSprite& first = extras.sprites.front();
    // A shard sprite's owner has id 0 and the pane's shape.
    EXPECT_EQ(first.owner->id, 0);
    EXPECT_EQ(first.owner->shape, glass_shape::pane);
    // A shard's sprite box is 8 doubled units deep and 1 unit high.
    EXPECT_EQ(first.min_x2, first.x2 - 8);
    EXPECT_EQ(first.top_z, first.z + 1);
}

// blocked_at counts a point as blocked inside a solid item's box or below z 0, and nowhere else.
TEST_F(GlassTest, BlockedOnlyBySolidItemsOrBelowZero) {
    put(300, test_shape::wall, {500, 500, 0});  // box 484..500 x 436..500 x 0..32
    put(301, glass_shape::pane, {600, 600, 0});  // not solid
    struct Case {
        const char* name;
        double x, y, z;
        bool blocked;
    };
    // A point above the wall, inside the pane that isn't solid, or in open air is free; z -0.6 is
    // already below zero.
    const Case cases[] = {{"inside the solid wall", 495, 480, 10, true}, {"above the wall", 495, 480, 40, false},
                          {"inside a pane (not solid)", 595, 590, 10, false}, {"open air", 700, 700, 10, false},
                          {"below zero", 700, 700, -0.6, true}};
    for (const Case& c : cases) EXPECT_EQ(GlassDebris::blocked_at(world, c.x, c.y, c.z), c.blocked) << c.name;
}

// A hit on a window frame leaves a record of the shot's direction. Once the frame has changed
// shape and a pane stands in it, a step breaks that pane and throws its shards the way the shot
// went.
TEST_F(GlassTest, AWindowFrameThatBreaksThrowsItsNewPanes) {
    put(400, test_shape::frame, {500, 564, 0});  // box 484..500 x 500..564
    const ItemHit hit{.item = 400, .weapon = 1, .from_x = 700, .from_y = 530, .from_z = 20, .hit_x = 500, .hit_y = 530,
                      .hit_z = 20};
    // From x 700 to a hit at x 500, the direction is -1 along x.
    glass.on_hit(world, hit, 10);
    ASSERT_EQ(glass.window_records().size(), 1u);
    EXPECT_NEAR(glass.window_records()[0].direction_x, -1, 1e-12);
    // A second hit on the same frame doesn't add a record.
    glass.on_hit(world, hit, 11);
    EXPECT_EQ(glass.window_records().size(), 1u) << "one record per frame";
    // The game's scripts swap the frame for a broken one and put up a pane in it.
    world.find_item(400)->shape = test_shape::wall;
    put(300, glass_shape::pane, {495, 540, 0});
    // This step finds the new pane, turns the record into a broken window and removes the record.
    glass.step(world, 12);
    EXPECT_TRUE(glass.window_records().empty());
    ASSERT_EQ(glass.broken_windows().size(), 1u);
    EXPECT_EQ(glass.broken_windows()[0].item, 300);
    EXPECT_GT(flying(), 0u);
    double vx = 0;
    for (const GlassDebris::Shard& s : glass.shards()) vx += s.vx;
    // The summed vx is negative: the shards fly toward -x, like the shot.
    EXPECT_LT(vx, 0) << "thrown the way the shot went";
}

}  // namespace
}  // namespace halvrost
