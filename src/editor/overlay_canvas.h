#pragma once
// What the map view draws on top of the game's picture, as vector shapes in window coordinates:
// the view's overlays go through this interface so that the Dear ImGui draw list (in
// overlay_canvas_imgui.cpp) and a recording canvas in the tests take the same calls.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct SDL_Texture;

namespace halvrost::editor {

struct OverlayColour {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const OverlayColour&) const = default;
};

struct OverlayPoint {
    float x = 0, y = 0;
    bool operator==(const OverlayPoint&) const = default;
};

// How much memory never written before a frame's shapes may write (`room_this_frame`).
inline constexpr std::size_t overlay_fresh_bytes_per_frame = std::size_t{8} << 20;

// What a canvas's storage held at the end of the last frame: which buffers, and how much of each
// had been written.
struct OverlayStorageWritten {
    const void* vertices = nullptr;
    std::size_t vertex_bytes = 0;
    const void* indices = nullptr;
    std::size_t index_bytes = 0;
};

class OverlayCanvas {
public:
    virtual ~OverlayCanvas() = default;
    // Clips everything up to the matching pop to the rectangle.
    virtual void push_clip(OverlayPoint min, OverlayPoint max) = 0;
    virtual void pop_clip() = 0;
    // Room for that many more lines and closed outlines of four points, asked for before drawing
    // thousands of them so that the canvas grows its storage once; a canvas may ignore it.
    virtual void reserve(std::size_t /*lines*/, std::size_t /*outlines*/) {}
    // False once this frame's shapes have written as much memory never written before as a frame
    // may: its first write costs the system's time, about a millisecond for every megabyte. A
    // caller drawing thousands of shapes stops there, and later frames, writing again what is
    // written already, draw more, until all of them fit.
    virtual bool room_this_frame() const { return true; }
    virtual void line(OverlayPoint from, OverlayPoint to, OverlayColour colour, float thickness) = 0;
    // A closed outline through the points.
    virtual void outline(std::span<const OverlayPoint> points, OverlayColour colour, float thickness) = 0;
    // A filled convex polygon.
    virtual void fill(std::span<const OverlayPoint> points, OverlayColour colour) = 0;
    virtual void filled_circle(OverlayPoint centre, float radius, OverlayColour colour) = 0;
    // An axis-aligned rectangle outline with square corners.
    virtual void rectangle(OverlayPoint min, OverlayPoint max, OverlayColour colour, float thickness) = 0;
    virtual void filled_rectangle(OverlayPoint min, OverlayPoint max, OverlayColour colour, float rounding) = 0;
    // The size of a text wrapped at wrap_width (0: no wrapping).
    virtual OverlayPoint text_size(std::string_view text, float wrap_width) = 0;
    virtual void text(OverlayPoint at, OverlayColour colour, std::string_view text, float wrap_width) = 0;
    // A texture stretched over the rectangle, tinted.
    virtual void image(SDL_Texture* texture, OverlayPoint min, OverlayPoint max, OverlayColour tint) = 0;
};

}  // namespace halvrost::editor
