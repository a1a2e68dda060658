#pragma once
// What happens to a frame's lights once they are made: small area sources at high quality, and
// dropping the lights that cannot reach the view.

#include <cstdint>
#include <vector>

#include "lighting/light_source.h"

namespace halvrost {

// Gives every point light half sizes of `half` in x and y when `half` is above 0.
void apply_default_area_size(std::vector<LightSource>& lights, float half);

// Keeps, in order, the lights whose reach max(radius, 3 x halo radius) / 2 around their screen
// point meets the view (origin and size in screen units).
void keep_lights_reaching_view(std::vector<LightSource>& lights, std::int32_t view_x, std::int32_t view_y,
                               std::int32_t width, std::int32_t height);

}  // namespace halvrost
