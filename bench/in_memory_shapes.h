#pragma once
// Shapes encoded in memory behind a ShapeCache, and a grey ramp palette, for benchmark scenes
// that draw their own pictures.

#include <cstdint>
#include <map>
#include <vector>

#include "gamedata/bytes.h"
#include "gamedata/palette.h"
#include "render/shape_cache.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::bench {

struct InMemoryShapes {
    std::map<std::uint64_t, Bytes> bytes;
    ShapeCache cache{[this](std::uint64_t n) {
                         const auto it = bytes.find(n);
                         return it == bytes.end() ? ByteSpan{} : ByteSpan(it->second);
                     },
                     shape_header_form::world};

    // Must come before the shape is first read from the cache.
    void add(std::uint16_t shape, const std::vector<sample::Picture>& frames) {
        bytes[shape] = sample::encode_shape(frames, {true, true});
    }
};

// Entry i is the grey (i, i, i).
inline Palette grey_ramp_palette() {
    Palette p{};
    for (std::size_t i = 0; i < 256; ++i) p[i * 3] = p[i * 3 + 1] = p[i * 3 + 2] = static_cast<std::uint8_t>(i);
    return p;
}

}  // namespace halvrost::bench
