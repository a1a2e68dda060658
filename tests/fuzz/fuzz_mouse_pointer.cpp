// Builds the mouse pointer from arbitrary bytes and draws every pointer number at positions across
// the layer: a file that decodes must never fail to draw.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>

#include "render/mouse_pointer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<halvrost::MousePointer> pointer;
    try {
        pointer.emplace(halvrost::Bytes(data, data + size));
    } catch (const std::exception&) {
        return 0;
    }
    pointer->visible = true;
    halvrost::Surface8 layer(halvrost::MousePointer::layer_width, halvrost::MousePointer::layer_height, 0);
    for (std::uint16_t p = 0; p <= 40; ++p) {
        pointer->set_shape(p);
        for (std::int32_t y = 0; y < 480; y += 95)
            for (std::int32_t x = 0; x < 640; x += 91) {
                pointer->move_to(x, y);
                pointer->draw(layer);
            }
    }
    return 0;
}
