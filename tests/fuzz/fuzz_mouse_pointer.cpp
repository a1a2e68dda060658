// Builds the mouse pointer from arbitrary bytes and draws every pointer number at positions across
// the layer: the file fails only with "read past end of data" or "shape frame has invalid
// dimensions", and a file that decodes must never fail to draw.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "render/mouse_pointer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<halvrost::MousePointer> pointer;
    try {
        pointer.emplace(halvrost::Bytes(data, data + size));
    } catch (const halvrost::ReadPastEnd&) {
        return 0;
    } catch (const std::runtime_error& e) {
        if (std::string_view(e.what()) != "shape frame has invalid dimensions") std::abort();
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
