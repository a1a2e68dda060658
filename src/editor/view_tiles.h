#pragma once
// The view picture's textures: a grid of square tiles rather than one texture of the picture's
// size. A tile is made once and kept, so a picture of another size (a zoom step) only writes the
// tiles it covers, and the tiles a larger picture will need can be made ahead a few per frame:
// making one texture of a zoomed-out picture's size costs a whole frame and more.

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "gamedata/surface8.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace halvrost::editor {

class ViewTiles {
public:
    static constexpr std::int32_t tile_side = 512;

    // One tile's share of a picture: its texture and the picture rectangle it shows, which lies in
    // the tile's top-left corner.
    struct Piece {
        SDL_Texture* texture = nullptr;
        std::int32_t x = 0, y = 0, width = 0, height = 0;
    };

    ViewTiles() = default;
    ViewTiles(const ViewTiles&) = delete;
    ViewTiles& operator=(const ViewTiles&) = delete;
    ~ViewTiles();

    // Makes missing tiles of a width x height picture, at most `budget` of them; true when every
    // tile it needs exists. A tile that cannot be made is tried again by the next call.
    bool prepare(SDL_Renderer* renderer, std::int32_t width, std::int32_t height, std::size_t budget);
    // Makes the picture's missing tiles and writes its pixels into them through the colours (one
    // ABGR8888 word per palette index). Tiles that could not be made are left out.
    void upload(SDL_Renderer* renderer, const Surface8& picture, const std::array<std::uint32_t, 256>& colours);
    // The pieces that show a width x height picture, row by row; tiles that do not exist are left out.
    std::vector<Piece> pieces(std::int32_t width, std::int32_t height) const;

private:
    std::map<std::pair<std::int32_t, std::int32_t>, SDL_Texture*> tiles_;  // by (row, column)
};

}  // namespace halvrost::editor
