#pragma once
// The view picture's textures: a grid of square tiles rather than one texture of the picture's
// size. A tile is made once and kept, so a picture of another size (a zoom step) only writes the
// tiles it covers, and the tiles a larger picture will need can be made ahead a few per frame:
// making one texture of a zoomed-out picture's size costs a whole frame and more. A new picture's
// missing tiles, too, are made a few per frame; the view's background shows where one is missing.

#include <array>
#include <cstddef>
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
    // The editor's budgets: tiles made in the frame that draws a new picture, which may already
    // touch megabytes of fresh memory, and in any other frame, the shown picture's before others.
    static constexpr std::size_t tiles_with_new_picture = 1;
    static constexpr std::size_t tiles_per_frame = 2;

    // One tile's share of a picture: its texture and the picture rectangle it shows, which lies in
    // the tile's top-left corner.
    struct Piece {
        SDL_Texture* texture = nullptr;
        std::int32_t x = 0, y = 0, width = 0, height = 0;
    };

    using Colours = std::array<std::uint32_t, 256>;

    ViewTiles() = default;
    ViewTiles(const ViewTiles&) = delete;
    ViewTiles& operator=(const ViewTiles&) = delete;
    ~ViewTiles();

    // Whether every tile of a width x height picture exists.
    bool whole(std::int32_t width, std::int32_t height) const;
    // Makes missing tiles of a width x height picture ahead, at most `budget` of them; true when
    // every tile it needs exists. A tile that cannot be made is tried again by the next call. Nothing
    // is made ahead while the shown picture still lacks tiles: complete() makes those.
    bool prepare(SDL_Renderer* renderer, std::int32_t width, std::int32_t height, std::size_t budget);
    // Shows a new picture: writes its pixels through the colours (one ABGR8888 word per palette
    // index) into the tiles it covers that exist, then makes and writes at most `budget` of its
    // missing ones, since making a tile touches a MiB of fresh memory. True when none is missing.
    bool upload(SDL_Renderer* renderer, const Surface8& picture, const Colours& colours, std::size_t budget);
    // Makes and writes at most `budget` more of the missing tiles of the picture last uploaded,
    // which must be unchanged since; true when none is missing.
    bool complete(SDL_Renderer* renderer, const Surface8& picture, const Colours& colours, std::size_t budget);
    // The pieces that show a width x height picture, row by row; tiles that do not exist are left
    // out, and the view's background shows there.
    std::vector<Piece> pieces(std::int32_t width, std::int32_t height) const;

private:
    using Place = std::pair<std::int32_t, std::int32_t>;  // (row, column)
    struct Made {
        std::vector<Place> places;
        bool whole = true;  // no tile of the picture is missing
    };

    // Makes at most `budget` of a width x height picture's missing tiles, those nearest the
    // picture's centre, where the view's centre lies, first.
    Made make(SDL_Renderer* renderer, std::int32_t width, std::int32_t height, std::size_t budget);
    Piece piece_at(Place place, std::int32_t width, std::int32_t height) const;

    std::map<Place, SDL_Texture*> tiles_;
    std::int32_t shown_width_ = 0, shown_height_ = 0;  // the picture last uploaded
};

}  // namespace halvrost::editor
