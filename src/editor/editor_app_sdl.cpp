// The window side of EditorApp: the renderer with Dear ImGui's clock, and the textures released.
#include <SDL.h>
#include <imgui.h>

#include <utility>

#include "editor/editor_app.h"

namespace halvrost::editor {

EditorApp::EditorApp(SDL_Renderer* renderer_in, EditorOptions options)
    : EditorApp(std::move(options), [] { return ImGui::GetTime(); }) {
    renderer = renderer_in;
}

EditorApp::~EditorApp() {
    for (const auto& [key, texture] : shape_textures) SDL_DestroyTexture(texture);
    for (const auto& [glob, texture] : glob_textures) SDL_DestroyTexture(texture);
    if (view_texture != nullptr) SDL_DestroyTexture(view_texture);
}

}  // namespace halvrost::editor
