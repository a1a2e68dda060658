#pragma once
// A run-length shape encoder: pictures in, shape bytes out, in the game's shape format.

#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

inline constexpr int transparent = -1;

// A frame picture: width x height colours row by row, transparent (-1) where nothing is drawn.
struct Picture {
    int width = 0;
    int height = 0;
    int x_offset = 0;  // hot spot
    int y_offset = 0;
    std::vector<int> pixels;

    Picture() = default;
    Picture(int width, int height, int x_offset, int y_offset, int fill = transparent);
    int& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct FrameCoding {
    // Compressed frames use one-colour runs where a colour repeats 3 times or more.
    bool compressed = true;
    // Frames of world shapes start with 8 ignored bytes; screen shapes, fonts and pointers do not.
    bool prefix = false;
};

// One frame's bytes: [prefix], compressed flag, width, height, hot spot, line offsets, runs.
Bytes encode_frame(const Picture& picture, FrameCoding coding);

// A whole shape: 4 unused bytes, the frame count, the frame table, then the frames.
Bytes encode_shape(const std::vector<Picture>& frames, FrameCoding coding);
// The same from frames already encoded (for mixing codings, or adding broken frames).
Bytes shape_from_frames(const std::vector<Bytes>& frames);
// The same with each distinct frame stored once: the table entries of equal frames point at the
// same bytes, as the format allows, so a shape of many repeated frames stays small.
Bytes shape_sharing_equal_frames(const std::vector<Bytes>& frames);

}  // namespace halvrost::sample
