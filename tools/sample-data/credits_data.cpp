// The credits of the synthetic data set.
#include "sample-data/credits_data.h"

#include <string_view>

namespace halvrost::sample {

namespace {

// The file and info headers take 54 bytes and 256 four-byte palette entries take 1024, so the
// pixels start at 1078.
constexpr std::uint32_t bmp_header_size = 54;
constexpr std::uint32_t bmp_palette_size = 1024;

// Both writers store values little-endian, low byte first.
void put_u16(Bytes& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put_u32(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

Bytes bmp8_file(std::int32_t width, std::int32_t height) {
    // Rows are rounded up to a multiple of 4 bytes: width 641 gives stride 644, while 640 stays
    // 640.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3) & ~3u;
    const std::uint32_t pixels_at = bmp_header_size + bmp_palette_size;
    // The buffer starts zero-filled, so unset header fields, each palette entry's fourth byte and
    // the row padding stay 0. 640 x 480 gives 1078 + 307200 = 308278 bytes.
    Bytes out(pixels_at + stride * static_cast<std::uint32_t>(height), 0);
    out[0] = 'B';
    out[1] = 'M';
    put_u32(out, 2, static_cast<std::uint32_t>(out.size()));
    put_u32(out, 10, pixels_at);
    put_u32(out, 14, 40);
    put_u32(out, 18, static_cast<std::uint32_t>(width));
    // A positive height marks the rows as stored bottom-up.
    put_u32(out, 22, static_cast<std::uint32_t>(height));
    put_u16(out, 26, 1);
    put_u16(out, 28, 8);
    put_u32(out, 46, 256);
    for (std::uint32_t n = 0; n < 256; ++n)
        for (std::uint32_t c = 0; c < 3; ++c) out[bmp_header_size + 4 * n + c] = static_cast<std::uint8_t>(n);
    for (std::int32_t y = 0; y < height; ++y) {
        // Picture row y is stored at row height - 1 - y.
        const std::size_t row = pixels_at + stride * static_cast<std::uint32_t>(height - 1 - y);
        for (std::int32_t x = 0; x < width; ++x) out[row + static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x + y);
    }
    return out;
}

Bytes credits_script() {
    // The explicit length 32 keeps the embedded zero bytes; built from the pointer alone, the view
    // would stop at the first zero.
    static constexpr std::string_view script{"^!\x50\x00@HALVROST\0$sample credits\0*#", 32};
    return Bytes(script.begin(), script.end());
}

}  // namespace halvrost::sample
