/*
 * Small HUD helpers: screen_frame turns a missing shape or frame into null, draw_frame skips null,
 * and draw_number formats the value with std::to_string before the font draws it.
 */
#include "render/hud_drawing.h"

#include <string>

#include "render/shape_cache.h"

namespace halvrost {

const ShapeFrame* screen_frame(ShapeCache& shapes, std::uint16_t shape, std::uint16_t frame) {
    const Shape* decoded = shapes.get(shape);
    if (!decoded || frame >= decoded->frames.size()) return nullptr;
    return &decoded->frames[frame];
}

void draw_frame(Surface8& surface, const ShapeFrame* frame, std::int32_t x, std::int32_t y, const BlendData* blend) {
    if (frame) frame->draw(surface, x, y, false, blend);
}

void draw_number(Surface8& surface, const FontSet& fonts, std::int32_t font, std::int32_t x, std::int32_t y,
                 std::int32_t value) {
    Font(fonts, font).draw_text(surface, x, y, std::to_string(value), x);
}

}  // namespace halvrost
