#pragma once
// Cutting a window pane's picture into glass pieces: seeds scattered one per 7 x 5 cell, every
// opaque pixel given to its nearest seed, each seed's pixels becoming a frame of their own in the
// uncompressed line form, placed so that a piece drawn at the pane's position plus its offset
// shows its pixels exactly where the pane had them.
//
// Units: pixels of the frame; offsets in world units. Any frame the shape cache hands out (up to
// 4096 x 4096) is accepted; a frame without opaque pixels gives no pieces.

#include <cstdint>
#include <deque>
#include <vector>

#include "gamedata/shape.h"

namespace halvrost {

struct GlassPiece {
    GlassPiece() = default;
    // The frame points into run_bytes: a copy would point into the original's bytes.
    GlassPiece(const GlassPiece&) = delete;
    GlassPiece& operator=(const GlassPiece&) = delete;

    std::uint16_t shape = 0;  // the window shape it was cut from
    std::vector<std::uint8_t> run_bytes;
    ShapeFrame frame;  // uncompressed; its run data is run_bytes
    double offset_x = 0, offset_y = 0;  // the centre relative to the pane item's position
    std::uint32_t pixel_count = 0;
};

// Cuts `frame` of window shape `shape` and appends the pieces to `pieces`, whose addresses must stay
// put (each frame points into its own piece's bytes). Reading the frame fails as the frame's own
// pixel reads do; frames of the shape cache never fail.
void cut_window_frame(std::uint16_t shape, const ShapeFrame& frame, std::deque<GlassPiece>& pieces);

}  // namespace halvrost
