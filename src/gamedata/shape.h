#pragma once
// Shapes: numbered sets of run-length coded 8-bit frames with a hot spot. Every picture of the
// game is one: world shapes (SHAPES.FLX), screen shapes (GUMPS.FLX), fonts and mouse pointers.

#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"

namespace halvrost {

// One decoded frame. The run data points into the bytes it was decoded from, which must outlive
// the frame; only the line offsets are copied. An empty frame is all zero.
struct ShapeFrame {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x_offset = 0;  // hot spot, from the frame's top-left corner
    std::int32_t y_offset = 0;
    bool compressed = false;
    ByteSpan run_data;
    // Per line, where its runs start in run_data. A stored offset that pointed before the run data
    // wraps to a value past its end, so reading it fails like any other overrun.
    std::vector<std::uint32_t> line_offsets;

    // Draws the frame with its hot spot at (x, y), clipped per pixel to the surface; mirrored puts
    // column u at x + x_offset - u. With blend data, a colour c whose table t = blend[c] is not
    // opaque is written as blend[256t + d] over the colour d already there. Fails with
    // "read past end of data" when run data is missing, even for lines outside the surface.
    void draw(Surface8& surface, std::int32_t x, std::int32_t y, bool mirrored, const BlendData* blend) const;

    // The colour at column x, line y of the frame, or -1 where it is transparent or outside.
    std::int32_t pixel_at(std::int32_t x, std::int32_t y) const;

    // Walks every line's runs as draw does and fails with "read past end of data" where the run
    // data ends early. A frame that passes never fails to draw or to read a pixel.
    void check_runs() const;
};

struct Shape {
    std::vector<ShapeFrame> frames;
    std::int64_t bad_frames = 0;  // frames replaced by empty ones in tolerant mode
};

// Frame sizes above this fail with "shape frame has invalid dimensions".
inline constexpr std::int32_t max_frame_size = 4096;

// Decodes every frame. Frames of SHAPES.FLX carry an 8-byte prefix; those of GUMPS.FLX,
// FONTS.FLX and MOUSE.SHP do not. In tolerant mode a frame that fails becomes an empty frame and
// is counted; otherwise the first failure is thrown ("read past end of data" as
// std::out_of_range, "shape frame has invalid dimensions" as std::runtime_error). Frames past
// frame_limit are not kept; in tolerant mode those among them that would fail are still counted
// in bad_frames, from their headers alone (nothing of them is decoded).
Shape read_shape(ByteSpan bytes, bool no_prefix, bool tolerant, std::uint32_t frame_limit = 0xFFFF);

// Frame n of a shape's bytes, whose frames start with `prefix` ignored bytes (8 or 0).
ShapeFrame read_shape_frame(ByteSpan bytes, std::uint64_t n, std::uint32_t prefix);

}  // namespace halvrost
