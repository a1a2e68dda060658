/*
 * Tests of WorldLighting.shade on the processor path, with no graphics back end attached. They
 * cover refusal without a matching capture, the colour of each kind of pixel, and the luminance
 * threshold above which table-lit pixels ignore light. They also cover shadow boxes, billboard
 * normals in the normals view, tiling of view sizes that are not multiples of 16, and light halos.
 * The fixture turns off smoke and the glow, effect, shape and liquid lights, so only the ambient
 * and the passed lights act. Each test captures first; shade then writes one packed pixel per view
 * pixel into out, which is prefilled with a sentinel so unwritten pixels show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lighting/vec3_math.h"
#include "lighting_fixture.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

using sample::Picture;

// Written into out before every shade; a pixel still holding it was never written.
constexpr std::uint32_t untouched = 0x12345678u;

class ShadeTest : public LightingTest {
protected:
    ShadeTest() {
        options.glow_lights = options.effect_lights = options.light_shapes = options.liquids = 0;
        options.volumetric_smoke = 0;
    }

    bool shade(const Surface8& frame, std::vector<LightSource> lights = {}) {
        out.assign(static_cast<std::size_t>(frame.width * frame.height), untouched);
        return lighting.shade(world, frame, palette, options, std::move(lights), out.data());
    }
    // Indexes by the captured width, so it needs a capture of the same view first.
    std::uint32_t at(std::int32_t x, std::int32_t y) const {
        return out[static_cast<std::size_t>(y * lighting.captured().width + x)];
    }
    std::uint32_t plain(int colour) const { return lighting.palette_tables().packed[static_cast<std::size_t>(colour)]; }
    // Multiplies the palette colour's linear channels by s and passes them through the gamma
    // table. The result is what an untinted pixel under ambient s gets.
    std::uint32_t scaled(int colour, float s) const {
        const float* c = &lighting.palette_tables().linear[static_cast<std::size_t>(colour) * 3];
        return output_pixel(lighting.gamma_table(), c[0] * s, c[1] * s, c[2] * s);
    }

    std::vector<std::uint32_t> out;
};

// Each channel within one step: the gamma table's rounding of a palette colour made linear.
void expect_close(std::uint32_t a, std::uint32_t b, const std::string& what) {
    // Compares all four bytes, alpha included.
    for (int shift : {0, 8, 16, 24}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        EXPECT_LE(std::abs(ca - cb), 1) << what << std::hex << " " << a << " vs " << b;
    }
}

TEST_F(ShadeTest, RefusesWithoutAMatchingCaptureAndWritesNothing) {
    EXPECT_FALSE(shade(Surface8(16, 16, 0))) << "nothing captured yet";
    capture({}, Surface8(16, 16, 0));
    // A view wider or taller than the capture is refused, and out keeps the sentinel everywhere.
    for (const auto& [w, h] : {std::pair{16, 8}, std::pair{8, 16}}) {
        EXPECT_FALSE(shade(Surface8(w, h, 0))) << w << "x" << h;
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint32_t p) { return p == untouched; }));
    }
    // Once the captured size is reset, even the original 16 × 16 view is refused.
    lighting.reset_captured_size();
    EXPECT_FALSE(shade(Surface8(16, 16, 0)));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint32_t p) { return p == untouched; }));
}

TEST_F(ShadeTest, PixelKindsInTheDark) {
    Picture glowing = solid_picture(4, 4, colour::glow);
    const ShapeFrame& wall = add_shape(shape::wall, {solid_picture(8, 8, colour::middle)}).frames[0];
    const ShapeFrame& spark = add_shape(shape::spark, {solid_picture(2, 2, colour::white)}).frames[0];
    const ShapeFrame& panel = add_shape(shape::crate, {glowing}).frames[0];
    const std::vector<DrawItem> list{
        entry(item({.id = 300, .shape = shape::wall, .x = 40, .y = 40}), wall, 0, 0),
        entry(item({.id = 301, .shape = shape::spark, .effect = 1}), spark, 2, 2),
        entry(item({.id = 302, .shape = shape::crate, .x = 60, .y = 40}), panel, 10, 0),
    };
    Surface8 view(32, 16, colour::dark);
    for (const DrawItem& e : list) e.frame->draw(view, e.screen_x, e.screen_y, false, nullptr);
    options.ambient = 0.0f;
    capture(list, view);
    Surface8 shown = view;
    shown.pixels[static_cast<std::size_t>(10 * 32 + 30)] = colour::white;  // a menu drawn over after the capture
    ASSERT_TRUE(shade(shown));

    struct Case {
        std::string name;
        std::int32_t x, y;
        std::uint32_t expected;
    };
    // The spark is an effect item and so is self-lit. The crate's glow colour keeps showing at
    // ambient 0. With no light, the empty pixel (20, 12) and the wall pixel (6, 6) both go black.
    const Case cases[] = {
        {"an item pixel without light or ambient is black", 6, 6, 0xFF000000u},
        {"an empty pixel is its colour times the ambient", 20, 12, 0xFF000000u},
        {"a self-lit pixel keeps its full colour", 2, 2, plain(colour::white)},
        {"a glowing colour survives ambient 0", 11, 1, plain(colour::glow)},
        {"a pixel drawn over after the capture is its plain colour", 30, 10, plain(colour::white)},
    };
    for (const Case& c : cases) expect_close(at(c.x, c.y), c.expected, c.name);
    EXPECT_EQ(at(30, 10), plain(colour::white)) << "exactly, unlit";

    // At ambient 0.5 the empty pixel is the dark colour halved with no tint, while the wall
    // pixel's green and blue are raised by 1.02 and 1.12.
    options.ambient = 0.5f;
    ASSERT_TRUE(shade(shown));
    EXPECT_EQ(at(20, 12), scaled(colour::dark, 0.5f));
    EXPECT_EQ(at(6, 6), output_pixel(lighting.gamma_table(),
                                     0.5f * lighting.palette_tables().linear[colour::middle * 3],
                                     0.5f * 1.02f * lighting.palette_tables().linear[colour::middle * 3 + 1],
                                     0.5f * 1.12f * lighting.palette_tables().linear[colour::middle * 3 + 2]))
        << "the ambient light is slightly blue";
}

// The pixels of an item whose light-shape row makes it self-lit are shown at their own colour,
// whatever light falls on them, when the colour's luminance is at least 0.62: greys 167 (0.628)
// and 163 (0.611) lie on either side. (The row's own light and halo stay as they are.)
TEST_F(ShadeTest, TableLitPixelsFromTheThresholdUpIgnoreTheLight) {
    constexpr int above = 30, below = 31;
    // Sets all three channels of a palette entry to one grey level.
    const auto grey = [&](int index, std::uint8_t level) { std::fill_n(palette.begin() + index * 3, 3, level); };
    grey(above, 167);
    grey(below, 163);
    Picture beacon = solid_picture(4, 2, above);
    // The right two columns use the grey just below the threshold.
    for (int x = 2; x < 4; ++x) beacon.at(x, 0) = beacon.at(x, 1) = below;
    const ShapeFrame& frame = add_shape(shape::beacon, {beacon}).frames[0];
    const std::vector<DrawItem> list{entry(item({.id = 300, .shape = shape::beacon, .x = 40, .y = 40}), frame, 2, 2)};
    Surface8 view(8, 6, colour::dark);
    frame.draw(view, list[0].screen_x, list[0].screen_y, false, nullptr);
    // Shape lights are on, so the beacon's table row applies.
    options.light_shapes = 1;
    capture(list, view);
    // A white lamp between the beacon and the viewer.
    const LightSource lamp{.x = 200, .y = 200, .z = 100, .r = 1, .g = 1, .b = 1, .radius = 1000};
    ASSERT_TRUE(shade(view));
    // Keeps the unlit result, for comparison with the lamp-lit one.
    const std::vector<std::uint32_t> dark = out;
    ASSERT_TRUE(shade(view, {lamp}));
    struct Case {
        const char* name;
        std::int32_t x;
        bool self_lit;
    };
    // Reads x 2 and x 4 of row 3. Only the above-threshold pixel must be unchanged by the lamp.
    for (const Case& c : {Case{"luminance 0.628: self-lit", 2, true}, Case{"luminance 0.611: lit", 4, false}}) {
        const std::size_t at = static_cast<std::size_t>(3 * 8 + c.x);
        EXPECT_EQ(out[at] == dark[at], c.self_lit) << c.name << std::hex << ": " << dark[at] << " and " << out[at];
    }
}

TEST_F(ShadeTest, ALightAndTheBoxThatShadowsIt) {
    const ShapeFrame& wall = add_shape(shape::wall, {solid_picture(16, 16, colour::middle)}).frames[0];
    const std::vector<DrawItem> list{entry(item({.id = 300, .shape = shape::wall, .x = 40, .y = 40}), wall, 0, 0)};
    Surface8 view(16, 16, colour::dark);
    options.ambient = 0.0f;
    options.sprite_cut = 0;  // the wall's small sprite would not cover its whole box
    capture(list, view);
    // A shade with no light fills pixel_points and pixel_normals. The light is then placed 120
    // units out along the normal of pixel (8, 8).
    ASSERT_TRUE(shade(view));
    const Vec3 p = lighting.pixel_points()[8 * 16 + 8];
    const Vec3 n = lighting.pixel_normals()[8 * 16 + 8];
    const Vec3 l = p + n * 120.0f;
    const LightSource light{.x = l[0], .y = l[1], .z = l[2], .r = 1, .g = 1, .b = 1, .radius = 400};
    ASSERT_TRUE(shade(view, {light}));
    const std::uint32_t lit = at(8, 8);
    EXPECT_NE(lit, 0xFF000000u);
    // A tall wall item halfway between the light and the surface.
    const Vec3 mid = p + n * 60.0f;
    // The new wall is added only to the world, after the capture. Its item coordinates are derived
    // from mid by the expressions here.
    world.add_item({.shape = shape::wall, .x = static_cast<std::int32_t>(mid[0] / 2) + 8,
                    .y = static_cast<std::int32_t>(mid[1] / 2) + 32,
                    .z = static_cast<std::int32_t>(mid[2] / lighting_k) - 20});
    ASSERT_TRUE(shade(view, {light}));
    // The next shade counts one shadow box and, with ambient 0, leaves the pixel black.
    EXPECT_EQ(lighting.stats().box_count, 1u);
    EXPECT_EQ(at(8, 8), 0xFF000000u) << "in the shadow";
    // With shadows off, the pixel returns to its earlier lit value, with one light and no graphics
    // path reported.
    options.shadows = 0;
    ASSERT_TRUE(shade(view, {light}));
    EXPECT_EQ(at(8, 8), lit) << "shadows off";
    EXPECT_EQ(lighting.stats().light_count, 1u);
    EXPECT_FALSE(lighting.stats().graphics_used);
}

TEST_F(ShadeTest, SinglePixelBillboardFacesTheViewerInTheNormalsView) {
    Picture dot(3, 3, 1, 2, sample::transparent);
    dot.at(1, 1) = colour::middle;
    const ShapeFrame& statue = add_shape(shape::statue, {dot}).frames[0];
    world.add_item({.shape = shape::statue, .x = 1, .y = 1});  // gives the billboard flag its shape
    const std::vector<DrawItem> list{entry(item({.id = 300, .shape = shape::statue, .x = 40, .y = 40}), statue, 4, 4)};
    Surface8 view(12, 12, colour::dark);
    view.pixels[5 * 12 + 5] = colour::middle;
    // Bump is off, so the single pixel's normal is the billboard's alone. The normals view writes
    // normals instead of colours.
    options.bump = 0;
    options.normals_view = 1;
    capture(list, view);
    ASSERT_EQ(lighting.captured().billboard[0], 1);
    ASSERT_TRUE(shade(view));
    const Vec3 n = lighting.pixel_normals()[5 * 12 + 5];
    const Vec3 facing = unit_or_up(toward_viewer);
    for (std::size_t a = 0; a < 3; ++a) EXPECT_NEAR(n[a], facing[a], 1e-5) << a;
    // Maps a component from [-1, 1] onto 0..255, truncating. The normals view packs these as red,
    // green and blue under alpha 0xFF.
    const auto channel = [](float v) { return static_cast<std::uint32_t>((v * 0.5f + 0.5f) * 255.0f); };
    EXPECT_EQ(at(5, 5), 0xFF000000u | channel(n[0]) << 16 | channel(n[1]) << 8 | channel(n[2]));
    EXPECT_EQ(at(0, 0), scaled(colour::dark, options.ambient)) << "unlit pixels are not normals";
}

TEST_F(ShadeTest, TilesCoverAViewThatIsNotAMultipleOfSixteen) {
    capture({}, Surface8(100, 20, colour::dark));
    ASSERT_TRUE(shade(Surface8(100, 20, colour::dark)));
    // A 100 × 20 view in tiles of 16 gives 7 columns, the last 100 - 96 = 4 pixels wide, and 2
    // rows.
    EXPECT_EQ(lighting.tile_lists().size(), 7u * 2u);
    // Every pixel was written, including those of the partial tiles.
    EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](std::uint32_t p) { return p == untouched; }));
    EXPECT_EQ(at(99, 19), scaled(colour::dark, options.ambient)) << "the last tile is 4 pixels wide";
}

TEST_F(ShadeTest, HaloGlowsInTheAirAroundALamp) {
    capture({}, Surface8(64, 64, 0));
    options.ambient = 0.0f;
    // A lamp in the air above the view's centre (screen 32, 32).
    const LightSource lamp{.x = 160, .y = 32, .z = 0, .r = 1, .g = 1, .b = 1, .radius = 10, .halo_radius = 20,
                           .halo_strength = 1};
    // The lamp's radius of 10 is smaller than its halo radius of 20. With ambient 0, the centre
    // must still show red, more than 8 pixels to its right, and the corner none.
    ASSERT_TRUE(shade(Surface8(64, 64, 0), {lamp}));
    const auto red = [&](std::int32_t x, std::int32_t y) { return (at(x, y) >> 16) & 0xFF; };
    EXPECT_GT(red(32, 32), 0u);
    EXPECT_GT(red(32, 32), red(40, 32)) << "fading with distance";
    EXPECT_EQ(red(0, 0), 0u);
}

}  // namespace
}  // namespace halvrost::testing
