#pragma once
// An EditorApp on the generator kit's files without a window: a software renderer on an SDL
// surface and a Dear ImGui context, as the editor's tests drive it. The data folder holds the kit's
// files plus the blend tables and NPC types; `generator/mods/editor` sits in it as the mod folder.

#include <SDL.h>
#include <imgui.h>

#include <filesystem>
#include <memory>

#include "editor/editor_app.h"
#include "sample-data/editor_kit_data.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/npc_types_data.h"
#include "sample-data/palette_data.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"

namespace halvrost::editor::test {

// The kit's data folder with its editor mod folder in `mods/editor`.
inline void write_editor_data(const std::filesystem::path& folder) { sample::write_editor_data_folder(folder); }

// Dear ImGui's display, frame time and built fonts, which a frame needs before NewFrame.
inline void set_up_imgui_frames(ImVec2 display) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = display;
    io.DeltaTime = 1.f / 60;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
}

class EditorHarness {
public:
    EditorHarness() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        context_ = ImGui::CreateContext();
        // No imgui.ini: test programs running side by side would read each other's half-written file.
        ImGui::GetIO().IniFilename = nullptr;
        write_editor_data(data());
    }
    ~EditorHarness() {
        app_.reset();
        ImGui::DestroyContext(context_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    EditorHarness(const EditorHarness&) = delete;
    EditorHarness& operator=(const EditorHarness&) = delete;

    std::filesystem::path data() const { return dir_ / "data"; }
    std::filesystem::path mod() const { return data() / "mods" / "editor"; }
    SDL_Renderer* renderer() const { return renderer_; }
    const testing::TempDir& dir() const { return dir_; }

    EditorOptions options() const {
        EditorOptions options;
        options.data_folder = data();
        options.mod_folder = mod();
        return options;
    }
    EditorApp& open(EditorOptions options) {
        app_.reset();
        app_ = std::make_unique<EditorApp>(renderer_, std::move(options));
        return *app_;
    }
    EditorApp& open(EditorOptions options, EditorApp::Ticks ticks) {
        app_.reset();
        app_ = std::make_unique<EditorApp>(renderer_, std::move(options), std::move(ticks));
        return *app_;
    }
    EditorApp& open() { return open(options()); }

private:
    testing::TempDir dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<EditorApp> app_;
};

}  // namespace halvrost::editor::test
