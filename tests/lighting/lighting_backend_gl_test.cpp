/*
 * Tests the OpenGL lighting backend, which asks for a desktop 3.3 core context first and takes
 * OpenGL ES 3.0 when that is refused. Each rendering test builds a LitFrame with plain_frame,
 * renders it into a 32-bit buffer, and reads back pixels, timings or the allocations and compile
 * counts that gl_spy records per texture unit. Failed creation must name its cause in the error
 * text, return null and leave SDL video shut down.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl_test_support.h"
#include "lighting/gl/lighting_shader.h"
#include "lighting/lit_frame.h"

namespace halvrost::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A frame of palette pixels that show no item, with tile headers and nothing else.
LitFrame plain_frame(std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& screen,
                     std::uint16_t code = LitFrame::kNoItem) {
    LitFrame f;
    f.width = width;
    f.height = height;
    // The frame only points at the caller's pixels, so the screen vector must outlive the returned
    // frame.
    f.screen = screen.data();
    f.codes.assign(static_cast<std::size_t>(width * height), code);
    // Rounded up so a partial tile at the right or bottom edge still gets a header of kTileHeader
    // entries.
    f.tiles_x = (width + LitFrame::kTile - 1) / LitFrame::kTile;
    f.tiles.assign(static_cast<std::size_t>(f.tiles_x * ((height + LitFrame::kTile - 1) / LitFrame::kTile)) *
                       LitFrame::kTileHeader,
                   0);
    // Shadows and volumetric smoke are off, so only the plain shading path runs unless a test
    // turns them on.
    f.options.shadows = f.options.volumetric_smoke = 0;
    return f;
}

TEST(GlLightingCreation, DesktopContextFirst) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    EXPECT_FALSE(gpu->es());
    EXPECT_EQ(gpu->version_lines(), "#version 330 core\n");
    EXPECT_THAT(gpu->description(), HasSubstr(" / "));
    EXPECT_EQ(gl_spy.compiles, 2) << "the vertex shader and program 0 only; the others wait for their first use";
}

TEST(GlLightingCreation, EsWhenTheDesktopContextIsRefused) {
    use_offscreen_gl();
    // Mesa then reports at most GL 3.0, so the 3.3 core request fails and creation takes the ES
    // path.
    setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    std::string error;
    const std::unique_ptr<GlLighting> gpu = make_gl_lighting(error);
    ASSERT_NE(gpu, nullptr) << error;
    EXPECT_TRUE(gpu->es());
    EXPECT_EQ(gpu->version_lines(), "#version 300 es\nprecision highp float;\nprecision highp int;\n");
    std::vector<std::uint8_t> screen(16, 7);
    // All 16 pixels show index 7 and are marked drawn over, so each must come out as palette entry
    // 7 with its alpha set to 0xFF.
    LitFrame frame = plain_frame(4, 4, screen, LitFrame::kDrawnOver);
    frame.palette[7] = 0x00123456u;
    std::vector<std::uint32_t> out(16);
    ASSERT_TRUE(gpu->render(frame, out.data())) << "the shader compiles under the ES compiler too";
    EXPECT_EQ(out[5], 0xFF123456u);
}

TEST(GlLightingCreation, FailuresNameTheirCauseAndLeaveNothingRunning) {
    struct Case {
        const char* what;
        const char* driver;
        std::set<std::string> hidden;
        const char* fragment_text;
        std::string error_start;
    };
    // The dummy driver offers no OpenGL; hidden names make spy_lookup report those entry points as
    // absent; a fragment text replaces the shader source, and the last case declares f without a
    // body, so it compiles but fails to link.
    const Case cases[] = {
        {"a driver without OpenGL", "dummy", {}, "", "OpenGL support"},
        {"an absent entry point", "offscreen", {"glReadPixels"}, "", "missing glReadPixels"},
        {"the last absent name", "offscreen", {"glGenTextures", "glGetString"}, "", "missing glGetString"},
        {"a shader that does not compile", "offscreen", {}, "void main() { nonsense }", "shader: "},
        {"a program that does not link", "offscreen", {}, "vec4 f(); out vec4 c; void main() { c = f(); }",
         "link: "},
    };
    for (const Case& c : cases) {
        use_offscreen_gl();
        setenv("SDL_VIDEODRIVER", c.driver, 1);
        gl_spy.hidden = c.hidden;
        std::string error;
        const std::unique_ptr<GlLighting> gpu =
            make_gl_lighting(error, {.lookup = spy_lookup(), .fragment_text = c.fragment_text});
        // Cleared at once so no lookup after this creation sees hidden names.
        gl_spy.hidden.clear();
        EXPECT_EQ(gpu, nullptr) << c.what;
        EXPECT_THAT(error, StartsWith(c.error_start)) << c.what;
        // Failed creation must also shut down the SDL video subsystem it started.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << c.what;
    }
}

// Program 3 (high quality) fails to build; program 0 stands in, and the build is never tried again.
TEST(GlLightingPrograms, AFailedProgramIsNeverRetried) {
    // The prepended #error fires only when AREA_SAMPLES is 24, so only the high-quality program
    // fails to compile.
    const std::string text = "#if AREA_SAMPLES == 24\n#error only at high quality\n#endif\n" +
                             std::string(lighting_fragment_shader);
    GlLightingSeams seams;
    seams.fragment_text = text;
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting(seams);
    ASSERT_NE(gpu, nullptr);
    std::vector<std::uint8_t> screen(16, 0);
    LitFrame frame = plain_frame(4, 4, screen);
    frame.options.quality = lighting_quality_high;
    std::vector<std::uint32_t> out(16);
    const int before = gl_spy.compiles;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(gpu->render(frame, out.data())) << "frame " << i;
    // Three frames cost one compile in total: the failed attempt on the first frame, and none
    // after it.
    EXPECT_EQ(gl_spy.compiles - before, 1);
    // Opaque black shows that program 0 still drew the frame.
    EXPECT_EQ(out[0], 0xFF000000u);
}

TEST(GlLightingRender, DrawnOverPixelsKeepTheirExactPaletteColour) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    std::vector<std::uint8_t> screen(256);
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i);
    LitFrame frame = plain_frame(16, 16, screen, LitFrame::kDrawnOver);
    // Gives every index an arbitrary 24-bit colour with a zero top byte.
    for (std::uint32_t c = 0; c < 256; ++c) frame.palette[c] = (c * 0x9E3779B1u) & 0x00FFFFFFu;
    std::vector<std::uint32_t> out(256);
    ASSERT_TRUE(gpu->render(frame, out.data()));
    // Exact equality: drawn-over pixels get no lighting or rounding, only the 0xFF alpha byte.
    for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(out[i], 0xFF000000u | frame.palette[i]) << "index " << i;
    const LightingGpuTimings t = gpu->timings();
    EXPECT_GE(t.send_ms, 0.0);
    // Sending may round down to zero milliseconds, but shading plus reading back must take
    // measurable time.
    EXPECT_GT(t.shade_ms + t.read_ms, 0.0);
}

// Record arrays are 1024 texels wide, in a power-of-two number of rows (at least one).
TEST(GlLightingRender, RecordArraysTakeWholePowerOfTwoRows) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    std::vector<std::uint8_t> screen(16, 0);
    struct Case {
        std::size_t records;
        GLsizei rows;
    };
    // Each row holds 1024 texels, and the cases fit four texels per record: 1024 records fill 4096
    // texels, which is 4 rows, while 1025 need 4100 texels, which is 5 rows, rounded up to 8. For
    // 64 records and for 0 records, one row is still used.
    for (const Case c : {Case{1025, 8}, Case{64, 1}, Case{0, 1}, Case{1024, 4}}) {
        LitFrame frame = plain_frame(4, 4, screen);
        frame.items.assign(c.records * LitFrame::kItemFloats, 0.0f);
        std::vector<std::uint32_t> out(16);
        ASSERT_TRUE(gpu->render(frame, out.data())) << c.records;
        // Unit 3 holds the item records.
        const GlAllocation* items = gl_spy.last_on(3);
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->format, GL_RGBA32F);
        EXPECT_EQ(items->width, 1024) << c.records;
        EXPECT_EQ(items->height, c.rows) << c.records << " records";
    }
}

TEST(GlLightingRender, ResizingReallocatesTheOutputOnce) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    std::vector<std::uint8_t> screen(16 * 8, 0);
    std::vector<std::uint32_t> out(16 * 8);
    // Each size is rendered twice: the repeat must reuse the textures, so each size-dependent
    // texture is allocated once per size.
    for (const auto& [w, h] : {std::pair{8, 8}, std::pair{8, 8}, std::pair{16, 8}, std::pair{16, 8}}) {
        LitFrame frame = plain_frame(w, h, screen);
        frame.options.quality = lighting_quality_low;  // with the half-size shadow pass
        frame.options.shadows = 1;
        ASSERT_TRUE(gpu->render(frame, out.data()));
    }
    const GlAllocation* shadow = gl_spy.last_on(9);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->format, GL_RGBA32UI);
    EXPECT_EQ(shadow->width, 8);
    // The last size, 16 x 8, is halved to 8 x 4.
    EXPECT_EQ(shadow->height, 4);
    EXPECT_EQ(gl_spy.count_on(9), 2u) << "the half-size shadow texture on unit 9, once per size";
    EXPECT_EQ(gl_spy.count_on(10), 2u) << "the output texture on unit 10, once per size";
    EXPECT_EQ(gl_spy.count_on(0), 2u) << "the screen texture, once per size";
    // The 256-entry palette never changes size, so it is allocated only once.
    EXPECT_EQ(gl_spy.count_on(2), 1u) << "the palette keeps its size";
}

}  // namespace
}  // namespace halvrost::testing
