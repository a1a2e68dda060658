/*
 * Keeps the view picture as a grid of 512-pixel-square streaming textures, keyed by (row, column)
 * and destroyed only along with the ViewTiles. upload records the shown picture's size and
 * rewrites every existing tile that picture covers. It then hands over to complete, which makes a
 * budgeted number of missing tiles, those nearest the centre first, and writes each one as it is
 * made. prepare makes tiles for another picture size ahead of time, but only once the shown
 * picture has all of its own; whole and pieces compare the existing tiles against the grid a given
 * size needs.
 */
#include <SDL.h>

#include <algorithm>

#include "editor/view_tiles.h"

namespace halvrost::editor {

namespace {

// Rounds up, so a 1300-pixel side needs (1300 + 511) / 512 = 3 tiles, while a side of exactly 512
// needs 1.
std::int32_t tiles_for(std::int32_t length) { return (length + ViewTiles::tile_side - 1) / ViewTiles::tile_side; }

SDL_Texture* make_tile(SDL_Renderer* renderer) {
    SDL_Texture* tile = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                          ViewTiles::tile_side, ViewTiles::tile_side);
    if (tile != nullptr) SDL_SetTextureScaleMode(tile, SDL_ScaleModeNearest);
    return tile;
}

void write_tile(const ViewTiles::Piece& piece, const Surface8& picture, const ViewTiles::Colours& colours) {
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, piece.width, piece.height};
    // Only the piece's own rectangle is locked; if locking fails, the tile keeps whatever pixels
    // it held before.
    if (SDL_LockTexture(piece.texture, &area, &pixels, &pitch) != 0) return;
    for (std::int32_t y = 0; y < piece.height; ++y) {
        // Rows are stepped by the pitch SDL returns, which may be more than four bytes times the
        // piece's width.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t{pitch} * y);
        const std::uint8_t* source =
            picture.pixels.data() + static_cast<std::size_t>(piece.y + y) * picture.width + piece.x;
        for (std::int32_t x = 0; x < piece.width; ++x) row[x] = colours[source[x]];
    }
    SDL_UnlockTexture(piece.texture);
}

}  // namespace

ViewTiles::~ViewTiles() {
    for (const auto& [place, tile] : tiles_) SDL_DestroyTexture(tile);
}

bool ViewTiles::prepare(SDL_Renderer* renderer, std::int32_t width, std::int32_t height, std::size_t budget) {
    // The shown picture's own missing tiles come first: complete() writes them as it makes them.
    if (!whole(shown_width_, shown_height_)) return false;
    return make(renderer, width, height, budget).whole;
}

bool ViewTiles::upload(SDL_Renderer* renderer, const Surface8& picture, const Colours& colours, std::size_t budget) {
    shown_width_ = picture.width;
    shown_height_ = picture.height;
    for (const Piece& piece : pieces(picture.width, picture.height)) write_tile(piece, picture, colours);
    return complete(renderer, picture, colours, budget);
}

bool ViewTiles::complete(SDL_Renderer* renderer, const Surface8& picture, const Colours& colours, std::size_t budget) {
    const Made made = make(renderer, picture.width, picture.height, budget);
    for (const Place& place : made.places) write_tile(piece_at(place, picture.width, picture.height), picture, colours);
    return made.whole;
}

std::vector<ViewTiles::Piece> ViewTiles::pieces(std::int32_t width, std::int32_t height) const {
    std::vector<Piece> list;
    for (std::int32_t row = 0; row < tiles_for(height); ++row)
        for (std::int32_t column = 0; column < tiles_for(width); ++column)
            if (tiles_.contains({row, column})) list.push_back(piece_at({row, column}, width, height));
    return list;
}

bool ViewTiles::whole(std::int32_t width, std::int32_t height) const {
    return pieces(width, height).size() == static_cast<std::size_t>(tiles_for(width)) * tiles_for(height);
}

ViewTiles::Made ViewTiles::make(SDL_Renderer* renderer, std::int32_t width, std::int32_t height, std::size_t budget) {
    std::vector<Place> missing;
    for (std::int32_t row = 0; row < tiles_for(height); ++row)
        for (std::int32_t column = 0; column < tiles_for(width); ++column)
            if (!tiles_.contains({row, column})) missing.emplace_back(row, column);
    // Twice the distance along each axis from the tile's shown part to the picture's centre; row by
    // row among equals.
    const auto from_centre = [width, height](Place place) {
        const std::int64_t x =
            2 * std::int64_t{place.second} * tile_side + std::min(tile_side, width - place.second * tile_side);
        const std::int64_t y =
            2 * std::int64_t{place.first} * tile_side + std::min(tile_side, height - place.first * tile_side);
        // For width 1300, column 2 shows pixels 1024..1299, so x = 2048 + 276 = 2324 and x - width
        // = 1024. That is twice the 512 between that part's middle (1162) and the centre (650).
        return (x - width) * (x - width) + (y - height) * (y - height);
    };
    std::stable_sort(missing.begin(), missing.end(),
                     [&from_centre](Place a, Place b) { return from_centre(a) < from_centre(b); });
    Made made;
    for (const Place& place : missing) {
        // The budget counts attempts rather than successes, so a failed creation uses it up too;
        // every missing tile past the budget leaves whole false.
        SDL_Texture* tile = budget > 0 && renderer != nullptr ? make_tile(renderer) : nullptr;
        if (budget > 0) --budget;
        if (tile == nullptr) {
            made.whole = false;
            continue;
        }
        tiles_.emplace(place, tile);
        made.places.push_back(place);
    }
    return made;
}

ViewTiles::Piece ViewTiles::piece_at(Place place, std::int32_t width, std::int32_t height) const {
    const std::int32_t x = place.second * tile_side, y = place.first * tile_side;
    // The last row or column is cut to what remains, e.g. 1300 - 1024 = 276 wide; at() throws for
    // a place with no tile, so callers pass only places that exist.
    return {tiles_.at(place), x, y, std::min(tile_side, width - x), std::min(tile_side, height - y)};
}

}  // namespace halvrost::editor
