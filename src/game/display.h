#pragma once
// The window of an interactive run: its renderer, one streaming ARGB texture the size of the frame
// (also the renderer's logical size, so the renderer scales and letterboxes it into the window and
// reports mouse positions in frame pixels), and the gamma table every presented pixel passes
// through. Defined in display_sdl.cpp. Main thread only.
//
// Creation failures are std::runtime_error with "SDL video: ", "SDL window: ", "SDL renderer: " or
// "SDL texture: " followed by SDL's error text; a failed resize throws the last and keeps the old
// texture. A texture that cannot be locked skips that one presentation.

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "game/present_convert.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace halvrost {

class Display {
public:
    // A centred, resizable window of width x scale by height x scale (desktop fullscreen when
    // asked), the first renderer that works with vertical sync, and a width x height texture.
    Display(const std::string& title, std::int32_t width, std::int32_t height, std::int32_t scale, bool fullscreen);
    // Texture, renderer, window, then the video subsystem.
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    void maximize();
    // The renderer's output size in pixels.
    std::pair<std::int32_t, std::int32_t> output_size() const;
    // The frame through the palette (256 x red, green, blue) and the gamma table; one upload, one
    // copy, one present.
    void present_indexed(const Surface8& frame, const Palette& palette);
    // 0x00RRGGBB pixels in rows of `width` through the gamma table.
    void present_rgb(std::span<const std::uint32_t> pixels, std::int32_t width, std::int32_t height);
    // A new texture (and logical size) when the size differs; equal sizes do nothing.
    void resize(std::int32_t width, std::int32_t height);
    void set_gamma(double gamma) { gamma_ = gamma_table(gamma); }
    // Linear texture filtering when on, nearest when off.
    void set_smooth(bool on);
    void set_title(const std::string& text);
    // Between desktop fullscreen and windowed; whether the window is fullscreen afterwards (the old
    // state when the system refuses).
    bool toggle_fullscreen();
    // Moves the system pointer to logical (frame) position (x, y).
    void warp_pointer(std::int32_t x, std::int32_t y);

    std::pair<std::int32_t, std::int32_t> texture_size() const { return {texture_width_, texture_height_}; }
    // The SDL objects, for tests.
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Texture* texture() const { return texture_; }

private:
    template <typename Copy>
    void present(const Copy& copy);
    void release();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    OutputGamma gamma_;
    bool smooth_ = false;
    std::int32_t texture_width_ = 0, texture_height_ = 0;
    bool video_started_ = false;
};

}  // namespace halvrost
