#pragma once
// Small drawing steps shared by the heads-up display parts: screen-shape frames that may be
// absent, and numbers in a font.

#include <cstdint>

#include "gamedata/font.h"
#include "gamedata/shape.h"
#include "gamedata/surface8.h"

namespace halvrost {

class ShapeCache;

// Frame `frame` of screen shape `shape`, or null when the cache lacks either.
const ShapeFrame* screen_frame(ShapeCache& shapes, std::uint16_t shape, std::uint16_t frame);

// Draws the frame with its hot spot at (x, y), not mirrored; nothing for a null frame.
void draw_frame(Surface8& surface, const ShapeFrame* frame, std::int32_t x, std::int32_t y,
                const BlendData* blend = nullptr);

// Writes the value in decimal, with a minus sign when negative, pen starting at (x, y).
void draw_number(Surface8& surface, const FontSet& fonts, std::int32_t font, std::int32_t x, std::int32_t y,
                 std::int32_t value);

}  // namespace halvrost
