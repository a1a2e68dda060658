/*
 * Reads and writes the plain PNG form of the lighting goldens. rgb_of unpacks 0xAARRGGBB pixels
 * into RGB bytes. write_golden_png puts filter byte 0 before each row, deflates the rows with zlib
 * at level 9 and wraps them in IHDR, IDAT and IEND chunks. read_golden_png walks the chunks, joins
 * all IDAT data, inflates it and strips the filter bytes, so it accepts only rows with filter 0,
 * as the writer makes them.
 */
#include "golden_png.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace halvrost::testing {

namespace {

constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Big-endian, as PNG needs: 0x01020304 becomes the bytes 01 02 03 04.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t get32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and data but not the length, which is why start is taken after
    // put32.
    put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

RgbPicture rgb_of(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels) {
    RgbPicture picture{width, height, {}};
    picture.rgb.reserve(pixels.size() * 3);
    for (const std::uint32_t p : pixels)
        for (int shift : {16, 8, 0}) picture.rgb.push_back(static_cast<std::uint8_t>(p >> shift));
    return picture;
}

void write_golden_png(const std::filesystem::path& path, const RgbPicture& picture) {
    std::vector<std::uint8_t> rows;
    const std::size_t stride = picture.width * 3u;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        // Filter 0 (none) before every row, so a 2-pixel row takes 7 bytes.
        rows.push_back(0);
        rows.insert(rows.end(), picture.rgb.begin() + static_cast<std::ptrdiff_t>(y * stride),
                    picture.rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packed_size);
    compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()), 9);
    packed.resize(packed_size);
    std::vector<std::uint8_t> header;
    put32(header, picture.width);
    put32(header, picture.height);
    // Bit depth 8 and colour type 2 (RGB), then compression, filter and interlace all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    std::vector<std::uint8_t> file(signature.begin(), signature.end());
    put_chunk(file, "IHDR", header);
    put_chunk(file, "IDAT", packed);
    put_chunk(file, "IEND", {});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
}

std::optional<RgbPicture> read_golden_png(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 8 || !std::equal(signature.begin(), signature.end(), file.begin())) return std::nullopt;
    RgbPicture picture;
    std::vector<std::uint8_t> packed;
    // A chunk is its data plus 12 bytes of length, type and CRC, so at advances by 12 plus the
    // length; the CRC is not read.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = get32(&file[at]);
        if (at + 12 + length > file.size()) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        if (type == "IHDR" && length == 13) {
            picture.width = get32(data);
            picture.height = get32(data + 4);
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    const std::size_t stride = picture.width * 3u;
    // The inflated size follows from the header: a 4 x 2 picture needs (12 + 1) * 2 = 26 bytes.
    std::vector<std::uint8_t> rows((stride + 1) * picture.height);
    uLongf rows_size = static_cast<uLongf>(rows.size());
    // No IHDR, or a zero width or height, leaves rows empty and gives none, as does data that
    // inflates to any other size.
    if (rows.empty() || uncompress(rows.data(), &rows_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rows_size != rows.size())
        return std::nullopt;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        const auto row = rows.begin() + static_cast<std::ptrdiff_t>(y * (stride + 1));
        if (*row != 0) return std::nullopt;
        picture.rgb.insert(picture.rgb.end(), row + 1, row + 1 + static_cast<std::ptrdiff_t>(stride));
    }
    return picture;
}

}  // namespace halvrost::testing
