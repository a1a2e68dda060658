// The editor window's life: SDL and Dear ImGui set up, the frame loop with its screenshot, and the
// shut-down in reverse order, also after a fatal error.
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "editor/editor_app.h"
#include "editor/editor_window.h"
#include "editor/localised_text.h"
#include "editor/ui_font.h"
#include "gamedata/file_io.h"
#include "platform/start_program.h"

namespace halvrost::editor {

namespace {

constexpr LocalisedText window_title{"Halvrost - éditeur de niveaux", "Halvrost - level editor"};
constexpr const char* program_name = "halvrost-ashgrave-editor";
constexpr int window_width = 1600;
constexpr int window_height = 900;

// Room for the BMP's file and information headers beside its pixels: SDL writes at most 138 bytes
// of them for a 32-bit picture, which has no palette.
constexpr std::size_t bmp_header_room = 1024;

// The surface as a BMP file in memory; nothing when SDL cannot write it.
std::optional<Bytes> bmp_bytes(SDL_Surface* surface) {
    Bytes bytes(static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h) + bmp_header_room);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    if (out == nullptr) return std::nullopt;
    const bool written = SDL_SaveBMP_RW(surface, out, 0) == 0;
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    if (!written || size <= 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

// Writes the drawn, not yet presented target as a 32-bit BMP through write_output_file: a link at
// the name is replaced rather than followed, a device, a FIFO or one of the program's own
// descriptors (/dev/stdout) there is written into. A screenshot run whose picture is not written
// fails: "cannot write " + the file, with the reason when it was refused.
void save_screenshot(SDL_Renderer* renderer, const std::string& file) {
    int width = 0, height = 0;
    SDL_Surface* surface = SDL_GetRendererOutputSize(renderer, &width, &height) == 0
                               ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                               : nullptr;
    const bool read = surface != nullptr && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                                 surface->pixels, surface->pitch) == 0;
    const std::optional<Bytes> bmp = read ? bmp_bytes(surface) : std::nullopt;
    SDL_FreeSurface(surface);
    if (!bmp) throw std::runtime_error("cannot write " + file);
    write_output_file(file, *bmp);
}

// Events first to Dear ImGui; a quit or a close of this window asks the editor. False once it may
// quit.
bool handle_events(SDL_Window* window, EditorApp& app) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        const bool close = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                           event.window.windowID == SDL_GetWindowID(window);
        if ((event.type == SDL_QUIT || close) && app.can_quit()) running = false;
    }
    return running;
}

// The frame loop; throws what a frame throws.
void run_frames(SDL_Window* window, SDL_Renderer* renderer, EditorApp& app, const ScreenshotRequest& screenshot) {
    bool running = true;
    std::int32_t frames_left = screenshot.frames;
    while (running && !app.quit_confirmed) {
        if (!handle_events(window, app)) running = false;
        reap_detached_programs();
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        app.frame();
        ImGui::Render();
        SDL_SetRenderDrawColor(renderer, 20, 20, 24, 255);
        SDL_RenderClear(renderer);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        if (!screenshot.file.empty() && --frames_left <= 0) {
            save_screenshot(renderer, screenshot.file);
            running = false;
        }
        SDL_RenderPresent(renderer);
    }
}

}  // namespace

std::filesystem::path game_program_path() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return game_program_beside({});
    std::filesystem::path folder(base);
    SDL_free(base);
    return game_program_beside(folder);
}

int run_editor_window(EditorOptions options, const ScreenshotRequest& screenshot, std::ostream& err) {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        err << "SDL_Init: " << SDL_GetError() << '\n';
        return 1;
    }
    SDL_SetHint("SDL_IME_SHOW_UI", "1");
    const std::string title(in_language(window_title));
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_width,
                                          window_height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (renderer == nullptr) {
        err << "SDL: " << SDL_GetError() << '\n';
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    bool backends = false;
    int code = 0;
    try {
        find_ui_font();
        ImGui_ImplSDL2_InitForSDLRenderer(window);
        ImGui_ImplSDLRenderer_Init(renderer);
        backends = true;
        const auto app = std::make_unique<EditorApp>(renderer, std::move(options));
        run_frames(window, renderer, *app, screenshot);
    } catch (const std::exception& error) {  // the program's top (docs/errors.md): unsaved edits are lost
        err << "error: " << error.what() << '\n';
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, program_name, error.what(), window);
        code = 1;
    }
    if (backends) {
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(context);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace halvrost::editor
