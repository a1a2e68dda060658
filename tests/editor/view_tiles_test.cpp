// The view picture's tiles: drawn side by side they show the picture pixel for pixel, and the tiles
// of a larger picture are made ahead a few at a time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "editor/editor_app.h"
#include "editor/editor_layout.h"
#include "editor/view_tiles.h"
#include "view_fixture.h"

namespace halvrost::editor {
namespace {

using test::ViewFixture;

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

// A software renderer drawing into an ABGR8888 surface of the picture's size.
class Canvas {
public:
    Canvas(std::int32_t width, std::int32_t height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    ~Canvas() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    std::uint32_t pixel(std::int32_t x, std::int32_t y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + std::ptrdiff_t{surface_->pitch} * y;
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

TEST(ViewTiles, PiecesShowThePicturePixelForPixel) {
    struct Case {
        const char* name;
        std::int32_t width, height;
    };
    const std::array<std::uint32_t, 256> colours = test_colours();
    for (const Case& c : {Case{"one pixel", 1, 1}, Case{"one whole tile", side, side},
                          Case{"one past a tile", side + 1, 3}, Case{"several rows", 2 * side + 37, side + 201}}) {
        SCOPED_TRACE(c.name);
        const Canvas canvas(c.width, c.height);
        ViewTiles tiles;
        const Surface8 picture = striped_picture(c.width, c.height);
        tiles.upload(canvas.renderer(), picture, colours);
        for (const ViewTiles::Piece& piece : tiles.pieces(c.width, c.height)) {
            const SDL_Rect source{0, 0, piece.width, piece.height};
            const SDL_Rect target{piece.x, piece.y, piece.width, piece.height};
            ASSERT_EQ(SDL_RenderCopy(canvas.renderer(), piece.texture, &source, &target), 0);
        }
        std::int32_t wrong = 0;
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; ++x)
                wrong += canvas.pixel(x, y) != colours[picture.pixels[static_cast<std::size_t>(y) * c.width + x]];
        EXPECT_EQ(wrong, 0);
    }
}

// Idle frames of the view make the most zoomed-out picture's tiles ahead, without drawing again.
TEST(ViewTiles, IdleFramesMakeTheZoomedOutTilesAhead) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.update_view_picture();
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
        made = now;
    }
    EXPECT_EQ(made, needed);
    EXPECT_GE(app.view_picture.pixels.capacity(), static_cast<std::size_t>(zoomed_out_w) * zoomed_out_h);

    // Zooming out then draws the picture into the tiles made ahead.
    app.zoom = zoom_steps.front();
    app.update_view_picture();
    EXPECT_EQ(std::pair(app.picture_w, app.picture_h), std::pair(zoomed_out_w, zoomed_out_h));
    EXPECT_EQ(app.view_tiles.pieces(zoomed_out_w, zoomed_out_h).size(), needed);
}

}  // namespace
}  // namespace halvrost::editor
