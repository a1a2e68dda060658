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

class OverlayCanvas {
public:
    virtual ~OverlayCanvas() = default;
    // Clips everything up to the matching pop to the rectangle.
    virtual void push_clip(OverlayPoint min, OverlayPoint max) = 0;
    virtual void pop_clip() = 0;
    // Room for that many more lines and closed outlines of four points, asked for before drawing
    // thousands of them so that the canvas grows its storage once; a canvas may ignore it.
    virtual void reserve(std::size_t /*lines*/, std::size_t /*outlines*/) {}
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
