#pragma once
// A picture encoded and decoded again, holding the bytes its frame points into; and a palette of
// distinct colours. For tests and benchmarks that draw synthetic frames.

#include <cstdint>

#include "gamedata/palette.h"
#include "gamedata/shape.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::sample {

struct DecodedFrame {
    Bytes bytes;
    Shape shape;
    explicit DecodedFrame(const Picture& picture)
        : bytes(encode_shape({picture}, {.compressed = true, .prefix = true})), shape(read_shape(bytes, false, false)) {}
    const ShapeFrame& frame() const { return shape.frames.at(0); }
};

// Colour c is (c, 37c mod 256, 255 - c): distinct everywhere, so every table maps colours apart.
inline Palette distinct_palette() {
    Palette p{};
    for (std::uint32_t c = 0; c < 256; ++c) {
        p[3 * c] = static_cast<std::uint8_t>(c);
        p[3 * c + 1] = static_cast<std::uint8_t>((c * 37) & 0xFF);
        p[3 * c + 2] = static_cast<std::uint8_t>(255 - c);
    }
    return p;
}

}  // namespace halvrost::sample
