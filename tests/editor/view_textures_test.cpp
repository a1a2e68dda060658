// Shape frame textures and glob previews: made once, cached either way, none for what cannot be drawn.
#include <gtest/gtest.h>
#include <imgui.h>

#include "editor/editor_app.h"
#include "view_fixture.h"

namespace halvrost::editor {
namespace {

using test::ViewFixture;
namespace vs = test::view_shape;

TEST(ViewTextures, ShapeFramesAreMadeOnceAndFailuresCached) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    const EditorApp::FrameTexture block = app.shape_texture(vs::block, 0);
    ASSERT_NE(block.texture, nullptr);
    // Frame 0 of the block shape is 8 x 20 with its hot spot at (4, 19).
    EXPECT_EQ(std::tuple(block.width, block.height, block.x_offset, block.y_offset), std::tuple(8, 20, 4, 19));
    // A second request returns the cached texture rather than making a new one.
    EXPECT_EQ(app.shape_texture(vs::block, 0).texture, block.texture);
    struct Case {
        std::uint16_t shape, frame;
    };
    // Each case gives no texture: a frame the block does not have, the wide shape's frame 0, and
    // an unknown shape.
    for (const Case c : {Case{vs::block, 1}, Case{vs::wide, 0}, Case{999, 0}}) {
        const EditorApp::FrameTexture none = app.shape_texture(c.shape, c.frame);
        EXPECT_EQ(std::tuple(none.texture, none.width, none.height), std::tuple(nullptr, 0, 0)) << c.shape;
    }
    // One texture and three cached failures make four entries.
    EXPECT_EQ(app.shape_textures.size(), 4u);
}

TEST(ViewTextures, GlobPreviewIsCroppedToItsPiecesUntilForgotten) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.glob_cache[7] = {{.x = 0, .y = 0, .z = 0, .shape = vs::piece, .frame = 0},
                         {.x = 10, .y = 0, .z = 0, .shape = vs::piece, .frame = 0}};
    app.glob_cache[8] = {};
    const std::optional<Surface8> picture = app.glob_preview_picture(7);
    ASSERT_TRUE(picture);
    // Two 8 x 20 blocks whose hot spots lie 10 right and 5 down of each other.
    ASSERT_EQ(std::pair(picture->width, picture->height), std::pair(18, 25));
    const auto pixel = [&](int x, int y) { return picture->pixels[static_cast<std::size_t>(y * picture->width + x)]; };
    // The top-left corner comes from the first block and the bottom-right from the second; the
    // other two corners lie outside both blocks and stay 0.
    EXPECT_EQ(std::tuple(pixel(0, 0), pixel(17, 24), pixel(17, 0), pixel(0, 24)),
              std::tuple(test::view_colour(vs::piece), test::view_colour(vs::piece), 0, 0));
    // An empty glob gives no picture.
    EXPECT_FALSE(app.glob_preview_picture(8));

    const EditorApp::GlobPreview preview = app.glob_preview(7);
    ASSERT_NE(preview.texture, nullptr);
    EXPECT_EQ(std::pair(preview.width, preview.height), std::pair(18, 25));
    EXPECT_EQ(app.glob_preview(7).texture, preview.texture);
    EXPECT_EQ(app.glob_preview(8).texture, nullptr);
    // Cleared first, so the check below shows that forget_glob marks the world outdated.
    app.world_outdated = false;
    app.forget_glob(7);
    EXPECT_FALSE(app.glob_textures.contains(7));
    EXPECT_FALSE(app.glob_cache.contains(7));
    EXPECT_TRUE(app.world_outdated);
}

TEST(ViewTextures, ThumbnailsShrinkToTheirBoxAndNeverGrow) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    // GetItemRectSize needs an open ImGui frame and window.
    test::set_up_imgui_frames({640, 480});
    ImGui::NewFrame();
    ImGui::Begin("panel");
    struct Case {
        std::uint16_t shape;
        float size, w, h;
    };
    // A block squeezed into a 10 box halves to 4 x 10 and is not enlarged in a 100 box, while the
    // wide shape, which has no texture, still takes the whole 30 x 30 box.
    for (const Case c : {Case{vs::block, 10, 4, 10}, Case{vs::block, 100, 8, 20}, Case{vs::wide, 30, 30, 30}}) {
        app.shape_thumbnail(c.shape, 0, c.size);
        const ImVec2 drawn = ImGui::GetItemRectSize();
        EXPECT_EQ(std::pair(drawn.x, drawn.y), std::pair(c.w, c.h)) << c.shape << " " << c.size;
    }
    ImGui::End();
    ImGui::EndFrame();
}

}  // namespace
}  // namespace halvrost::editor
