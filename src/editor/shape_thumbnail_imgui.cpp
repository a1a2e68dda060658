// A shape frame as a Dear ImGui image for the panels, shrunk to fit its box, never enlarged.
#include <imgui.h>

#include <algorithm>

#include "editor/editor_app.h"

namespace halvrost::editor {

void EditorApp::shape_thumbnail(std::uint16_t shape, std::uint16_t frame, float size) {
    const FrameTexture made = shape_texture(shape, frame);
    if (made.texture == nullptr) {
        ImGui::Dummy({size, size});
        return;
    }
    const float scale = std::min(1.f, size / static_cast<float>(std::max(made.width, made.height)));
    ImGui::Image(made.texture, {made.width * scale, made.height * scale});
}

}  // namespace halvrost::editor
