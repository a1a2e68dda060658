#pragma once
// The dark test of floor and wall pieces: a frame is dark when more than 80 percent of its drawn
// pixels have a palette red + green + blue (8-bit components) below 60. Answers are kept per
// (shape, frame) for the life of the test, so each piece is decoded and counted once.

#include <cstdint>
#include <map>
#include <optional>

#include "gamedata/flex_archive.h"
#include "gamedata/palette.h"
#include "gamedata/shape.h"
#include "gen/piece.h"

namespace halvrost::editor::gen {

struct GameData;

// Whether a decoded frame is dark in the palette: drawn x 8 < dark x 10 and drawn > 0. Fails with
// "read past end of data" when the frame's run data is damaged.
bool is_dark_frame(const ShapeFrame& frame, const Palette& palette);

class DarkTest {
public:
    // SHAPES.FLX, whose frames carry the 8-byte prefix; both must outlive the test.
    DarkTest(const FlexArchive& shapes, const Palette& palette) : shapes_(shapes), palette_(palette) {}

    // False for a shape past the archive or with an empty entry, a frame past the shape's frames
    // or of height 0, and a damaged shape or frame: one bad shape must not stop a load.
    bool is_dark_piece(Piece piece);

    // Frames of a shape decoded in tolerant mode, the last shape kept; none for an entry too short
    // to hold a shape header.
    const Shape* shape(std::uint16_t number);

private:
    const FlexArchive& shapes_;
    const Palette& palette_;
    std::map<Piece, bool> memo_;
    std::optional<std::uint16_t> decoded_number_;
    std::optional<Shape> decoded_;
};

// Frames tested for a wall shape's first dark frame.
inline constexpr std::uint8_t dark_frame_limit = 32;

// For each wall shape below the shape count and the archive's entry count whose class has no code
// and whose entry is not empty: its first dark frame among frames 0 to 31, when it has one.
std::map<std::uint16_t, std::uint8_t> find_dark_frames(const GameData& data, const FlexArchive& shapes,
                                                       DarkTest& dark);

}  // namespace halvrost::editor::gen
