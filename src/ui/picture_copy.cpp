/*
 * Copies a raw 8-bit picture onto a layer, clearing it first so any area the picture does not
 * cover stays colour 0.
 */
#include "ui/picture_copy.h"

#include <algorithm>
#include <cstddef>

namespace halvrost {

void show_picture(Surface8& layer, std::int32_t width, std::int32_t height, const Bytes& pixels) {
    std::fill(layer.pixels.begin(), layer.pixels.end(), std::uint8_t{0});
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    const std::int32_t w = std::min(width, layer.width);
    const std::int32_t h = std::min(height, layer.height);
    for (std::int32_t y = 0; y < h; ++y) {
        // Source rows step by the picture's width and destination rows by the layer's, so a
        // 700-wide picture on a 640-wide layer copies the first 640 pixels of each row.
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
        std::copy(from, from + w, layer.pixels.begin() + static_cast<std::ptrdiff_t>(y) * layer.width);
    }
}

}  // namespace halvrost
