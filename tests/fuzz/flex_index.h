#pragma once
// The index of a Flex image read and pointed in place, for fuzz targets that edit one image built
// once instead of building a new archive for every input.

#include <cstddef>
#include <cstdint>

#include "gamedata/bytes.h"

namespace halvrost::fuzz {

inline constexpr std::size_t flex_index_start = 128;  // after the header
inline constexpr std::size_t flex_index_entry = 8;    // u32 offset, u32 size

struct FlexWindow {
    std::uint32_t offset = 0, size = 0;
};

inline FlexWindow flex_entry(const Bytes& image, std::size_t n) {
    const std::size_t at = flex_index_start + flex_index_entry * n;
    return {read_u32(image, at), read_u32(image, at + 4)};
}

inline void set_flex_entry(Bytes& image, std::size_t n, FlexWindow window) {
    const std::size_t at = flex_index_start + flex_index_entry * n;
    put_u32(image, at, window.offset);
    put_u32(image, at + 4, window.size);
}

}  // namespace halvrost::fuzz
