// The window, renderer and texture through SDL.
#include <SDL.h>

#include <stdexcept>

#include "game/display.h"

namespace halvrost {

namespace {

// Throws with SDL's latest error text after the prefix; being noreturn lets callers write "if (!x)
// fail(...)" with no further branch.
[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string(what) + SDL_GetError()); }

// Streaming ARGB8888 so present can lock and write pixels each frame; the scale mode is set per
// texture, so a texture made by resize keeps the smooth setting.
SDL_Texture* make_texture(SDL_Renderer* renderer, std::int32_t width, std::int32_t height, bool smooth) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) fail("SDL texture: ");
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

Display::Display(const std::string& title, std::int32_t width, std::int32_t height, std::int32_t scale,
                 bool fullscreen)
    : gamma_(gamma_table(1.0)), texture_width_(width), texture_height_(height) {
    // Only Windows reads this hint; elsewhere it is a no-op kept for the same start-up everywhere.
    SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    // video_started_ turns on only after the subsystem starts, so release quits it only when it
    // was started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video: ");
    video_started_ = true;
    try {
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                   height * scale, flags);
        if (!window_) fail("SDL window: ");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) fail("SDL renderer: ");
        SDL_RenderSetLogicalSize(renderer_, width, height);
        // smooth_ is still false here, so the first texture scales with nearest filtering.
        texture_ = make_texture(renderer_, width, height, smooth_);
    } catch (...) {
        release();
        throw;
    }
}

Display::~Display() { release(); }

// Frees in reverse order of creation and nulls each pointer, so a second call frees nothing twice.
void Display::release() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_started_ = false;
}

void Display::maximize() { SDL_MaximizeWindow(window_); }

std::pair<std::int32_t, std::int32_t> Display::output_size() const {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return {0, 0};
    return {width, height};
}

template <typename Copy>
void Display::present(const Copy& copy) {
    void* pixels = nullptr;
    int pitch = 0;
    // When locking fails nothing is cleared, copied or presented.
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    // The copy gets the texture's size and SDL's pitch, which may be wider than width x 4 bytes.
    copy(PixelTarget{.pixels = pixels, .width = texture_width_, .height = texture_height_, .pitch = pitch});
    SDL_UnlockTexture(texture_);
    // Clearing first fills the letterbox bars before the whole texture is copied into the logical
    // area.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void Display::present_indexed(const Surface8& frame, const Palette& palette) {
    // The palette goes through the gamma table once per call, before any pixel is copied.
    const PalettePixels table = palette_pixels(palette, gamma_);
    present([&](const PixelTarget& target) { copy_indexed(frame, table, target); });
}

void Display::present_rgb(std::span<const std::uint32_t> pixels, std::int32_t width, std::int32_t height) {
    present([&](const PixelTarget& target) { copy_rgb(pixels, width, height, gamma_, target); });
}

void Display::resize(std::int32_t width, std::int32_t height) {
    if (width == texture_width_ && height == texture_height_) return;
    // The new texture is made before the old one is freed, so a throwing make_texture leaves the
    // display as it was.
    SDL_Texture* texture = make_texture(renderer_, width, height, smooth_);
    SDL_DestroyTexture(texture_);
    texture_ = texture;
    texture_width_ = width;
    texture_height_ = height;
    SDL_RenderSetLogicalSize(renderer_, width, height);
}

void Display::set_smooth(bool on) {
    if (on == smooth_) return;
    smooth_ = on;
    // Only the current texture needs the change; later ones take smooth_ through make_texture.
    SDL_SetTextureScaleMode(texture_, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void Display::set_title(const std::string& text) { SDL_SetWindowTitle(window_, text.c_str()); }

bool Display::toggle_fullscreen() {
    const Uint32 fullscreen_flags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Both fullscreen flags count, so an exclusive fullscreen window is switched to windowed too.
    const bool was_fullscreen = (SDL_GetWindowFlags(window_) & fullscreen_flags) != 0;
    if (SDL_SetWindowFullscreen(window_, was_fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return was_fullscreen;
    return !was_fullscreen;
}

void Display::warp_pointer(std::int32_t x, std::int32_t y) {
    int window_x = x, window_y = y;
    // Maps through the renderer's scale and letterbox offset: a 640 x 480 logical size filling a
    // 1280 x 960 window turns (100, 50) into (200, 100).
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &window_x, &window_y);
    SDL_WarpMouseInWindow(window_, window_x, window_y);
}

}  // namespace halvrost
