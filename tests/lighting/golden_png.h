#pragma once
// Golden pictures of the lighting tests: 8-bit RGB PNG files (zlib-compressed, filter 0 on every
// row), written when the goldens are remade and read back to compare with a small tolerance.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace halvrost::testing {

struct RgbPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel
};

// The RGB bytes of 0xAARRGGBB pixels.
RgbPicture rgb_of(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels);

void write_golden_png(const std::filesystem::path& path, const RgbPicture& picture);

// None when the file is missing or is not a PNG file as write_golden_png makes them.
std::optional<RgbPicture> read_golden_png(const std::filesystem::path& path);

}  // namespace halvrost::testing
