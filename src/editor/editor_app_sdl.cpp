// The window side of EditorApp: the renderer with Dear ImGui's clock and SDL's ticks, and the
// textures released.
#include <SDL.h>
#include <imgui.h>

#include <utility>

#include "editor/editor_app.h"
#include "world/world.h"

namespace halvrost::editor {

EditorApp::EditorApp(SDL_Renderer* renderer_in, EditorOptions options)
    : EditorApp(renderer_in, std::move(options), SDL_GetTicks) {}

EditorApp::EditorApp(SDL_Renderer* renderer_in, EditorOptions options, Ticks ticks)
    : EditorApp(std::move(options), [] { return ImGui::GetTime(); }, std::move(ticks)) {
    renderer = renderer_in;
}

EditorApp::~EditorApp() {
    for (const auto& [key, made] : shape_textures)
        if (made.texture != nullptr) SDL_DestroyTexture(made.texture);
    for (const auto& [glob, preview] : glob_textures)
        if (preview.texture != nullptr) SDL_DestroyTexture(preview.texture);
}

}  // namespace halvrost::editor
