// The burning drops in flight with their fading trails, and the oil's reflections of what stands
// at the far edge of the floor it lies on.
#include <algorithm>

#include "gamedata/surface8.h"
#include "render/effects/barrel_leaks.h"
#include "render/effects/leak_hash.h"
#include "render/effects/leak_plane.h"

namespace halvrost {

// Draws each drop in flight as a nine-dot trail, then lays the oil's reflections, recolouring
// every pixel through a palette table. The dots retrace the drop's path backwards under the same
// 0.3 gravity. Reflections mirror the pixels that stand above each run of unchanged floor where it
// meets liquid, judged by buffers stamped with the current frame.
void BarrelLeaks::draw_drops(Surface8& surface) {
    if (!draw_.tables_built || surface.width != draw_.width || surface.height != draw_.height) return;
    // The flame table of each trail dot, from the head back.
    static constexpr std::size_t trail_tables[] = {14, 15, 15, 16, 16, 17, 18, 19, 20};
    for (const Drop& d : drops_) {
        // Tail first, so the head is drawn last and lies on top.
        for (std::int32_t i = 8; i >= 0; --i) {
            const double a = 0.6 * i;
            // Dot i sits 0.6·i ticks back. 0.15a² is half of the 0.3 gravity times a², so the dots
            // follow the drop's falling arc.
            const leak::ViewPixel at = leak::project(d.x - a * d.vx, d.y - a * d.vy, d.z - a * d.vz - 0.15 * a * a,
                                                     draw_.vx, draw_.vy);
            // The head is 2 pixels square, or 3 when size exceeds 0.9; the next three dots are 2
            // and the rest 1.
            const std::int32_t k = i == 0 ? 2 + (d.size > 0.9f ? 1 : 0) : i <= 3 ? 2 : 1;
            const std::size_t t = trail_tables[i];
            for (std::int32_t y = at.y - k / 2; y < at.y - k / 2 + k; ++y)
                for (std::int32_t x = at.x - k / 2; x < at.x - k / 2 + k; ++x) flame_pixel(surface, x, y, t, true);
            if (i == 0) flame_pixel(surface, at.x, at.y, leak::table::flame_core, true);
        }
    }
    draw_reflections(surface);
}

void BarrelLeaks::draw_reflections(Surface8& surface) {
    const float f = static_cast<float>(last_tick_);
    for (const leak::PuddleRect& rect : draw_.rects)
        for (std::int32_t c = rect.left; c < rect.right; ++c) {
            // run counts the unchanged floor pixels met in a row going down; any other pixel
            // resets it.
            std::int32_t run = 0;
            for (std::int32_t r = rect.top; r < rect.bottom; ++r) {
                const std::size_t at = pixel_index(c, r);
                if (at >= draw_.floor_stamp.size()) break;
                if (draw_.floor_stamp[at] != draw_.frame || surface.pixels[at] != draw_.floor_value[at]) {
                    run = 0;
                    continue;
                }
                const std::int32_t next = run + 1;
                const bool liquid = draw_.liquid_stamp[at] == draw_.frame && surface.pixels[at] == draw_.liquid_value[at];
                // The strict test skips a floor run that starts at the rect's top row, since its
                // mirror would reach above the rect.
                if (liquid && next < r - rect.top + 1) {
                    // The mirror of what stands `run` rows above the floor's far edge.
                    const std::int32_t source_row = r - 1 - 2 * run;
                    if (source_row >= 0) {
                        // Noise shifts some pixels one column right, so the image ripples over
                        // time.
                        const bool shifted = leak_noise(0.35f * static_cast<float>(c),
                                                        0.6f * static_cast<float>(r) + 0.05f * f, 61) > 0.62f;
                        const std::int32_t source_col = std::min(draw_.width - 1, c + (shifted ? 1 : 0));
                        const std::size_t table = next > 45 ? leak::table::far_reflection : leak::table::reflection;
                        const std::uint8_t v = draw_.tables[table][surface.pixels[pixel_index(source_col, source_row)]];
                        surface.pixels[at] = v;
                        // Storing the new value in both buffers keeps the pixel counting as floor
                        // and liquid in later checks.
                        draw_.floor_value[at] = v;
                        draw_.liquid_value[at] = v;
                    }
                }
                run = next;
            }
        }
}

}  // namespace halvrost
