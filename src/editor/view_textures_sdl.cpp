// The view's textures: the picture through the game palette, and one texture per shape frame.
#include <SDL.h>

#include <array>
#include <cstring>

#include "editor/editor_app.h"

namespace halvrost::editor {

namespace {

// A shape frame wider or taller than this gets no texture, and that empty FrameTexture is still
// cached.
constexpr std::int32_t max_texture_side = 4095;

// SDL_PIXELFORMAT_ABGR8888 as one 32-bit word: alpha high, red low.
std::uint32_t abgr(const Palette& palette, std::int32_t index, std::uint32_t alpha) {
    // The palette holds three bytes per index, red then green then blue, so index 5 reads bytes
    // 15, 16 and 17.
    const auto at = static_cast<std::size_t>(index) * 3;
    return (alpha << 24) | (std::uint32_t{palette[at + 2]} << 16) | (std::uint32_t{palette[at + 1]} << 8) | palette[at];
}

// Builds the 256-entry table ViewTiles writes pixels through; every entry is fully opaque, so
// index 0 is as solid as any other.
ViewTiles::Colours opaque_colours(const Palette& palette) {
    ViewTiles::Colours colours{};
    for (std::int32_t i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = abgr(palette, i, 255);
    return colours;
}

}  // namespace

void EditorApp::upload_view_picture() {
    if (renderer != nullptr)
        view_tiles.upload(renderer, view_picture, opaque_colours(palette), ViewTiles::tiles_with_new_picture);
}

// True when the tiles already cover the whole picture or there is no renderer. Otherwise it makes
// up to tiles_per_frame missing tiles and returns false even if those were the last ones, so the
// zoomed-out preparation waits for a later frame.
bool EditorApp::complete_view_picture() {
    if (renderer == nullptr || view_tiles.whole(picture_w, picture_h)) return true;
    view_tiles.complete(renderer, view_picture, opaque_colours(palette), ViewTiles::tiles_per_frame);
    return false;
}

EditorApp::FrameTexture EditorApp::shape_texture(std::uint16_t shape, std::uint16_t frame) {
    // The shape goes in the high 16 bits and the frame in the low 16, so shape 3, frame 5 gives
    // 0x30005. Each pair is built once, and the result is reused whether or not it holds a
    // texture.
    const std::int32_t key = (std::int32_t{shape} << 16) | frame;
    if (const auto found = shape_textures.find(key); found != shape_textures.end()) return found->second;
    FrameTexture made;
    const Shape* decoded = shape_cache ? shape_cache->get(shape) : nullptr;
    if (decoded != nullptr && frame < decoded->frames.size()) {
        const ShapeFrame& source = decoded->frames[frame];
        if (source.width >= 1 && source.width <= max_texture_side && source.height >= 1 &&
            source.height <= max_texture_side && renderer != nullptr) {
            std::vector<std::uint32_t> rgba(static_cast<std::size_t>(source.width) * source.height, 0);
            for (std::int32_t y = 0; y < source.height; ++y)
                for (std::int32_t x = 0; x < source.width; ++x)
                    if (const std::int32_t c = source.pixel_at(x, y); c != -1)
                        rgba[static_cast<std::size_t>(y) * source.width + x] = abgr(palette, c, 255);
            made.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, source.width,
                                             source.height);
            if (made.texture != nullptr) {
                SDL_UpdateTexture(made.texture, nullptr, rgba.data(), source.width * 4);
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
                // Only a texture that was actually made gets the frame's size and offsets;
                // otherwise the cached entry keeps its defaults.
                made = {made.texture, source.width, source.height, source.x_offset, source.y_offset};
            }
        }
    }
    shape_textures.emplace(key, made);
    return made;
}

EditorApp::GlobPreview EditorApp::glob_preview(std::uint16_t number) {
    if (const auto found = glob_textures.find(number); found != glob_textures.end()) return found->second;
    GlobPreview made;
    // Every preview pixel is drawn opaque, and unlike shape frames no blend mode is set.
    if (const std::optional<Surface8> picture = glob_preview_picture(number); picture && renderer != nullptr) {
        std::vector<std::uint32_t> rgba(picture->pixels.size());
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = abgr(palette, picture->pixels[i], 255);
        made.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, picture->width,
                                         picture->height);
        if (made.texture != nullptr) {
            SDL_UpdateTexture(made.texture, nullptr, rgba.data(), picture->width * 4);
            SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
            made.width = picture->width;
            made.height = picture->height;
        }
    }
    glob_textures.emplace(number, made);
    return made;
}

// Drops the glob's cached data and its preview texture, and marks the view world outdated so that
// update_view_picture rebuilds it before the next picture.
void EditorApp::forget_glob(std::uint16_t number) {
    glob_cache.erase(number);
    if (const auto found = glob_textures.find(number); found != glob_textures.end()) {
        if (found->second.texture != nullptr) SDL_DestroyTexture(found->second.texture);
        glob_textures.erase(found);
    }
    world_outdated = true;
}

}  // namespace halvrost::editor
