/*
 * Two passes over a frame's light list: one gives lights without an area a default square size,
 * and the other removes lights whose reach around their projected screen point misses the view.
 */
#include "lighting/light_filters.h"

#include <algorithm>

#include "lighting/lighting_space.h"

namespace halvrost {

void apply_default_area_size(std::vector<LightSource>& lights, float half) {
    // Written as a negation, this also returns on NaN.
    if (!(half > 0.0f)) return;
    for (LightSource& light : lights) {
        // Lights that already have any area size keep it.
        if (light.area_half_x > 0.0f || light.area_half_y > 0.0f) continue;
        light.area_half_x = half;
        light.area_half_y = half;
    }
}

void keep_lights_reaching_view(std::vector<LightSource>& lights, std::int32_t view_x, std::int32_t view_y,
                               std::int32_t width, std::int32_t height) {
    std::erase_if(lights, [&](const LightSource& light) {
        const double reach = std::max(light.radius, 3.0f * light.halo_radius) / 2.0;
        const LightingScreenPoint p = project_lighting_point(light.x, light.y, light.z);
        const bool meets = p.x >= view_x - reach && p.x <= view_x + width + reach && p.y >= view_y - reach &&
                           p.y <= view_y + height + reach;
        return !meets;
    });
}

}  // namespace halvrost
