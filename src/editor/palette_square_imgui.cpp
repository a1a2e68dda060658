// One square of a grid palette drawn on the window's draw list.
#include <imgui.h>

#include "editor/palette_grid.h"

namespace halvrost::editor {

void draw_palette_square(float x, float y, float size, std::uint32_t colour, SDL_Texture* picture, std::int32_t width,
                         std::int32_t height, bool enlarge) {
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled({x, y}, {x + size, y + size}, colour);
    if (picture == nullptr) return;
    const float scale = fitted_scale(width, height, size, enlarge);
    const float w = width * scale, h = height * scale;
    const ImVec2 from{x + (size - w) / 2, y + (size - h) / 2};
    draw.AddImage(picture, from, {from.x + w, from.y + h});
}

}  // namespace halvrost::editor
