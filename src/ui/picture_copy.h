#pragma once
// Full-screen pictures of their own size (help pages, the credits) shown on the screen layer.

#include <cstdint>

#include "gamedata/bytes.h"
#include "gamedata/surface8.h"

namespace halvrost {

// Clears the layer to colour 0 and copies the picture's rows (width x height indices, rows from
// the top) to its top-left corner, clipped to the smaller width and height of the two. A picture
// whose pixels do not cover width x height is not drawn.
void show_picture(Surface8& layer, std::int32_t width, std::int32_t height, const Bytes& pixels);

}  // namespace halvrost
