#pragma once
// Liquids as the lighting sees them: which shapes are liquid, and the patch each liquid item
// covers, from which the glow over pools of liquid is made.

#include <cstdint>

namespace halvrost {

struct LiquidPatch {
    float x_min = 0, y_min = 0, top_z = 0;
    float x_max = 0, y_max = 0, top_z_again = 0;
    std::uint8_t steams = 0;  // the liquid gives off steam
};

bool is_liquid_shape(std::uint16_t shape);
bool is_steaming_liquid_shape(std::uint16_t shape);

// One pixel drawn by the falling drops of a leaking barrel.
struct LiquidPixel {
    std::uint32_t pixel = 0;  // index in the view, row by row
    std::uint8_t colour = 0;  // the palette index written
};

}  // namespace halvrost
