// The view picture's tiles: drawn side by side they show the picture pixel for pixel, also when made
// a few per frame, and the tiles of a larger picture are made ahead a few at a time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "editor/editor_app.h"
#include "editor/editor_layout.h"
#include "editor/view_tiles.h"
#include "frame_driver.h"
#include "view_fixture.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;

constexpr std::int32_t side = ViewTiles::tile_side;

// Palette index i shows as 0xFF000000 | i * 0x010203, so every index has its own colour.
std::array<std::uint32_t, 256> test_colours() {
    std::array<std::uint32_t, 256> colours{};
    for (std::uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000000u | (i * 0x010203u);
    return colours;
}

// A picture whose pixels differ along both axes, so a misplaced tile shows.
Surface8 striped_picture(std::int32_t width, std::int32_t height) {
    Surface8 picture(width, height, 0);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            picture.pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(x * 7 + y * 13);
    return picture;
}

// A software renderer of its own, for tiles made outside an editor.
class Renderer {
public:
    Renderer()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    ~Renderer() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* get() const { return renderer_; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

// The pixels of a width x height picture not matching their colours when its pieces are drawn side
// by side into a fresh target of the picture's size.
std::int32_t wrong_pixels(SDL_Renderer* renderer, const ViewTiles& tiles, const Surface8& picture,
                          const ViewTiles::Colours& colours) {
    const std::int32_t w = picture.width, h = picture.height;
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    EXPECT_EQ(SDL_SetRenderTarget(renderer, target), 0);
    for (const ViewTiles::Piece& piece : tiles.pieces(w, h)) {
        const SDL_Rect source{0, 0, piece.width, piece.height};
        const SDL_Rect place{piece.x, piece.y, piece.width, piece.height};
        EXPECT_EQ(SDL_RenderCopy(renderer, piece.texture, &source, &place), 0);
    }
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(w) * h);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shown.data(), w * 4), 0);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    std::int32_t wrong = 0;
    for (std::size_t at = 0; at < shown.size(); ++at) wrong += shown[at] != colours[picture.pixels[at]];
    return wrong;
}

// Tiles made over several calls show the picture as tiles made at once do.
TEST(ViewTiles, PiecesShowThePicturePixelForPixel) {
    struct Case {
        const char* name;
        std::int32_t width, height;
        std::size_t tiles_per_call, calls;
    };
    constexpr std::size_t all = 99;
    const std::array<std::uint32_t, 256> colours = test_colours();
    for (const Case& c :
         {Case{"one pixel", 1, 1, all, 1}, Case{"one whole tile", side, side, all, 1},
          Case{"one past a tile", side + 1, 3, all, 1}, Case{"several rows", 2 * side + 37, side + 201, all, 1},
          Case{"several rows, two tiles a call", 2 * side + 37, side + 201, 2, 3}}) {
        SCOPED_TRACE(c.name);
        const Renderer renderer;
        ViewTiles tiles;
        const Surface8 picture = striped_picture(c.width, c.height);
        std::size_t calls = 1;
        for (bool whole = tiles.upload(renderer.get(), picture, colours, c.tiles_per_call); !whole; ++calls) {
            EXPECT_EQ(tiles.pieces(c.width, c.height).size(), calls * c.tiles_per_call);
            whole = tiles.complete(renderer.get(), picture, colours, c.tiles_per_call);
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(wrong_pixels(renderer.get(), tiles, picture, colours), 0);
    }
}

// Idle frames of the view make the most zoomed-out picture's tiles and buffer ahead, without
// drawing again: the shown picture moves into the larger buffer unchanged.
TEST(ViewTiles, IdleFramesMakeTheZoomedOutTilesAhead) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    for (std::int32_t n = 0; n < 40; ++n) app.items.push_back(placed(100 + n, vs::block, 200 + 60 * n, 900 - 30 * n));
    app.update_view_picture();
    const std::vector<std::uint8_t> drawn = app.view_picture.pixels;
    ASSERT_NE(std::count(drawn.begin(), drawn.end(), 0), static_cast<std::ptrdiff_t>(drawn.size()));
    const auto zoomed_out_w = static_cast<std::int32_t>(app.view_w / zoom_steps.front());
    const auto zoomed_out_h = static_cast<std::int32_t>(app.view_h / zoom_steps.front());
    const std::size_t needed =
        static_cast<std::size_t>((zoomed_out_w + side - 1) / side) * ((zoomed_out_h + side - 1) / side);
    const std::size_t first = app.view_tiles.pieces(zoomed_out_w, zoomed_out_h).size();
    ASSERT_LT(first, needed);
    std::size_t made = first;
    for (std::size_t frame = 0; frame < needed && made < needed; ++frame) {
        app.update_view_picture();
        const std::size_t now = app.view_tiles.pieces(zoomed_out_w, zoomed_out_h).size();
        EXPECT_GT(now, made) << "each idle frame makes some";
        EXPECT_LE(now - made, ViewTiles::tiles_per_frame) << "the shown picture's and those ahead together";
        made = now;
    }
    EXPECT_EQ(made, needed);
    EXPECT_GE(app.view_picture.pixels.capacity(), static_cast<std::size_t>(zoomed_out_w) * zoomed_out_h);
    EXPECT_EQ(app.view_picture.pixels, drawn);

    // Zooming out then draws the picture into the tiles made ahead.
    app.zoom = zoom_steps.front();
    app.update_view_picture();
    EXPECT_EQ(std::pair(app.picture_w, app.picture_h), std::pair(zoomed_out_w, zoomed_out_h));
    EXPECT_EQ(app.view_tiles.pieces(zoomed_out_w, zoomed_out_h).size(), needed);
}

// Zoomed out on the editor's very first frame, the view shows the tile nearest its centre and a few
// more each frame after, until it shows the whole picture pixel for pixel.
TEST(ViewTiles, FirstFrameZoomedOutFillsInOverTheNextFrames) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    for (std::int32_t n = 0; n < 40; ++n) app.items.push_back(placed(100 + n, vs::block, 200 + 90 * n, 1500 - 30 * n));
    test::set_up_imgui_frames({1600, 900});
    app.zoom = zoom_steps.front();
    const auto shown = [&app] { return app.view_tiles.pieces(app.picture_w, app.picture_h).size(); };
    test::run_frame(app);
    const auto needed =
        static_cast<std::size_t>((app.picture_w + side - 1) / side) * ((app.picture_h + side - 1) / side);
    const std::vector<ViewTiles::Piece> first = app.view_tiles.pieces(app.picture_w, app.picture_h);
    ASSERT_EQ(first.size(), ViewTiles::tiles_with_new_picture);
    ASSERT_LT(shown(), needed);
    EXPECT_LE(std::abs(2 * first[0].x + first[0].width - app.picture_w), side);
    EXPECT_LE(std::abs(2 * first[0].y + first[0].height - app.picture_h), side);
    std::size_t before = shown();
    for (std::size_t frame = 0; frame < needed && before < needed; ++frame) {
        test::run_frame(app);
        EXPECT_GT(shown(), before) << "each frame makes some";
        EXPECT_LE(shown() - before, ViewTiles::tiles_per_frame);
        before = shown();
    }
    EXPECT_EQ(shown(), needed);
    ViewTiles::Colours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = 0xFF000000u | (std::uint32_t{app.palette[i * 3 + 2]} << 16) |
                     (std::uint32_t{app.palette[i * 3 + 1]} << 8) | app.palette[i * 3];
    EXPECT_EQ(wrong_pixels(app.renderer, app.view_tiles, app.view_picture, colours), 0);
}

}  // namespace
}  // namespace halvrost::editor
