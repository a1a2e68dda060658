#include <SDL.h>

#include <algorithm>

#include "editor/view_tiles.h"

namespace halvrost::editor {

namespace {

std::int32_t tiles_for(std::int32_t length) { return (length + ViewTiles::tile_side - 1) / ViewTiles::tile_side; }

SDL_Texture* make_tile(SDL_Renderer* renderer) {
    SDL_Texture* tile = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                          ViewTiles::tile_side, ViewTiles::tile_side);
    if (tile != nullptr) SDL_SetTextureScaleMode(tile, SDL_ScaleModeNearest);
    return tile;
}

void write_tile(SDL_Texture* tile, const Surface8& picture, const ViewTiles::Piece& piece,
                const std::array<std::uint32_t, 256>& colours) {
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, piece.width, piece.height};
    if (SDL_LockTexture(tile, &area, &pixels, &pitch) != 0) return;
    for (std::int32_t y = 0; y < piece.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t{pitch} * y);
        const std::uint8_t* source =
            picture.pixels.data() + static_cast<std::size_t>(piece.y + y) * picture.width + piece.x;
        for (std::int32_t x = 0; x < piece.width; ++x) row[x] = colours[source[x]];
    }
    SDL_UnlockTexture(tile);
}

}  // namespace

ViewTiles::~ViewTiles() {
    for (const auto& [place, tile] : tiles_) SDL_DestroyTexture(tile);
}

bool ViewTiles::prepare(SDL_Renderer* renderer, std::int32_t width, std::int32_t height, std::size_t budget) {
    bool complete = true;
    for (std::int32_t row = 0; row < tiles_for(height); ++row)
        for (std::int32_t column = 0; column < tiles_for(width); ++column) {
            if (tiles_.contains({row, column})) continue;
            SDL_Texture* tile = budget > 0 && renderer != nullptr ? make_tile(renderer) : nullptr;
            if (budget > 0) --budget;
            if (tile != nullptr)
                tiles_.emplace(std::pair(row, column), tile);
            else
                complete = false;
        }
    return complete;
}

void ViewTiles::upload(SDL_Renderer* renderer, const Surface8& picture, const std::array<std::uint32_t, 256>& colours) {
    prepare(renderer, picture.width, picture.height, static_cast<std::size_t>(-1));
    for (const Piece& piece : pieces(picture.width, picture.height)) write_tile(piece.texture, picture, piece, colours);
}

std::vector<ViewTiles::Piece> ViewTiles::pieces(std::int32_t width, std::int32_t height) const {
    std::vector<Piece> list;
    for (std::int32_t row = 0; row < tiles_for(height); ++row)
        for (std::int32_t column = 0; column < tiles_for(width); ++column) {
            const auto found = tiles_.find({row, column});
            if (found == tiles_.end()) continue;
            const std::int32_t x = column * tile_side, y = row * tile_side;
            list.push_back({found->second, x, y, std::min(tile_side, width - x), std::min(tile_side, height - y)});
        }
    return list;
}

}  // namespace halvrost::editor
