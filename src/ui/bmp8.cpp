/*
 * Reads 8-bit BMP pictures and palettes by fixed header offsets: pixel-data offset at 10, width at
 * 18, height at 22 and bit count at 28. The palette comes from 256 four-byte entries at 54.
 * Lengths are checked before each group of reads, so short input gives ReadPastEnd rather than a
 * read outside the bytes.
 */
#include "ui/bmp8.h"

#include <algorithm>
#include <cstddef>

namespace halvrost {

namespace {

constexpr std::int32_t max_side = 4096;
constexpr std::uint64_t colour_table_offset = 54;

bool valid_side(std::int32_t side) { return side >= 1 && side <= max_side; }

[[noreturn]] void not_8_bit() { throw NotBmp8(); }

}  // namespace

Bmp8Picture read_bmp8(ByteSpan bytes) {
    // 26 bytes cover everything up to the end of the height field.
    if (bytes.size() < 26) throw_read_past_end();
    Bmp8Picture picture;
    picture.width = read_i32(bytes, 18);
    picture.height = read_i32(bytes, 22);
    // A negative height fails valid_side here, which is how top-down pictures are refused.
    if (!valid_side(picture.width) || !valid_side(picture.height)) not_8_bit();
    if (bytes.size() < 30) throw_read_past_end();
    if (read_u16(bytes, 28) != 8) not_8_bit();

    const std::uint64_t offset = read_u32(bytes, 10);
    const auto width = static_cast<std::uint64_t>(picture.width);
    const auto height = static_cast<std::uint64_t>(picture.height);
    // Each row is padded to a multiple of 4 bytes: width 5 gives a stride of 8.
    const std::uint64_t stride = (width + 3) / 4 * 4;
    // The last row needs only width bytes, not a full stride: a 5 x 3 picture needs 2 * 8 + 5 = 21
    // bytes after the offset. The first test keeps the subtraction from wrapping.
    if (bytes.size() < offset || bytes.size() - offset < (height - 1) * stride + width) throw_read_past_end();

    picture.pixels.resize(width * height);
    for (std::uint64_t i = 0; i < height; ++i) {
        const std::uint8_t* row = bytes.data() + offset + i * stride;
        // Stored rows run bottom-up, so file row 0 lands in picture row height - 1.
        std::copy(row, row + width, picture.pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - i) * width));
    }
    return picture;
}

Palette read_bmp_palette(ByteSpan bytes) {
    if (bytes.size() < colour_table_offset + 1024) throw_read_past_end();
    Palette palette{};
    for (std::size_t n = 0; n < 256; ++n) {
        const std::uint8_t* entry = bytes.data() + colour_table_offset + 4 * n;
        for (std::size_t c = 0; c < 3; ++c)
            palette[3 * n + c] = widen_component(static_cast<std::uint8_t>(entry[2 - c] >> 2));
    }
    return palette;
}

}  // namespace halvrost
