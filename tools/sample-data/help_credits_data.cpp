#include "sample-data/help_credits_data.h"

#include <cstdlib>

#include "sample-data/palette_data.h"
#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint32_t pixel_offset = 14 + 40 + 1024;

Bytes script_bytes(std::string_view script) { return Bytes(script.begin(), script.end()); }

}  // namespace

std::uint8_t bmp_pixel(const BmpLayout& layout, std::int32_t x, std::int32_t y) {
    return static_cast<std::uint8_t>(x + 3 * y + layout.seed);
}

BmpColour bmp_colour(const BmpLayout& layout, int n) {
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(255 - n),
            static_cast<std::uint8_t>(7 * n + layout.seed)};
}

Bytes bmp8_file(const BmpLayout& layout) {
    const std::int32_t rows = std::abs(layout.height);
    const auto stride = static_cast<std::uint32_t>((layout.width + 3) / 4 * 4);
    const std::uint32_t image_size = stride * static_cast<std::uint32_t>(rows);
    Bytes out;
    append_u8(out, 'B');
    append_u8(out, 'M');
    append_u32(out, pixel_offset + image_size);
    append_u32(out, 0);
    append_u32(out, pixel_offset);
    append_u32(out, 40);
    append_u32(out, static_cast<std::uint32_t>(layout.width));
    append_u32(out, static_cast<std::uint32_t>(layout.height));
    append_u16(out, 1);  // planes
    append_u16(out, layout.bit_count);
    append_u32(out, 0);  // no compression
    append_u32(out, image_size);
    append_u32(out, 2835);
    append_u32(out, 2835);
    append_u32(out, 256);
    append_u32(out, 0);
    for (int n = 0; n < 256; ++n) {
        const BmpColour c = bmp_colour(layout, n);
        for (std::uint8_t b : {c.blue, c.green, c.red, std::uint8_t{0}}) append_u8(out, b);
    }
    for (std::int32_t stored = 0; stored < rows; ++stored) {
        const std::int32_t y = rows - 1 - stored;  // bottom row first
        for (std::int32_t x = 0; x < layout.width; ++x) append_u8(out, bmp_pixel(layout, x, y));
        for (auto pad = static_cast<std::uint32_t>(layout.width); pad < stride; ++pad) append_u8(out, 0);
    }
    return out;
}

void write_help_and_credits(const std::filesystem::path& out) {
    for (std::uint8_t page = 1; page <= 3; ++page)
        write_data_file(out, "STATIC/HELP" + std::to_string(page) + ".DAT", bmp8_file({.seed = page}));
    write_data_file(out, "STATIC/CRED.DAT", bmp8_file({.seed = 4}));
    write_data_file(out, "STATIC/CRED.PAL", palette_file(1));
    write_data_file(out, "STATIC/CREDITS.DAT", script_bytes(example_credits_script));

    const std::filesystem::path variants = out / "help-variants";
    write_data_file(variants, "BITCOUNT4.DAT", bmp8_file({.bit_count = 4}));
    write_data_file(variants, "NEGATIVE.DAT", bmp8_file({.height = -480}));
    Bytes truncated = bmp8_file({});
    truncated.resize(truncated.size() - 1);
    write_data_file(variants, "TRUNCATED.DAT", truncated);
    write_data_file(variants, "SMALL.DAT", bmp8_file({.width = 320, .height = 200, .seed = 5}));
    write_data_file(variants, "CREDITS-TRUNCATED.DAT", script_bytes(truncated_credits_script));
}

}  // namespace halvrost::sample
