#pragma once
// Pixel-exact buttons drawn from screen shapes: frame 0 normally, frame 1 while lit. A button is
// hit only where the frame it shows has a colour, so transparent pixels inside its rectangle are
// not part of it, and a lit button whose shape has one frame is never hit. Drawing puts the frame's
// hot spot at the button's corner while hit tests take that corner as the frame's top-left pixel;
// the two agree for screen shapes, whose hot spot is their top-left corner.

#include <cstdint>
#include <vector>

#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/layer_geometry.h"

namespace halvrost {

struct ShapeButton {
    ShapeCache* cache = nullptr;  // not owned
    std::uint16_t shape = 0;
    std::int32_t id = 0;  // what a release over the button reports
    // From frame 0 when the button was added; 1 x 1 when the shape had no frame 0.
    LayerRect rect;
    bool lit = false;

    // True when (x, y) lies in the rectangle and the shown frame (1 when lit, else 0) exists and
    // has a colour there. Damaged run data counts as no hit, so a click never fails.
    bool hit_test(std::int32_t x, std::int32_t y) const;
};

// A button, not lit, with its top-left corner at (x0, y0) and its rectangle from frame 0.
ShapeButton make_shape_button(ShapeCache& cache, std::uint16_t shape, std::int32_t id, std::int32_t x0,
                              std::int32_t y0);

class ShapeButtons {
public:
    // Appends a button, not lit, with its top-left corner at (x0, y0).
    void add(ShapeCache& cache, std::uint16_t shape, std::int32_t id, std::int32_t x0, std::int32_t y0);

    // Each button in the order added, skipping missing shapes and frames.
    void draw(Surface8& layer) const;

    // Presses and lights the first button hit, unless one is already pressed.
    void mouse_down(std::int32_t x, std::int32_t y);
    // The pressed button lights while the pointer is over it and darkens while it is not.
    void mouse_move(std::int32_t x, std::int32_t y);
    // Ends the press: the pressed button's id when (x, y) hits it, else -1 (also when nothing was
    // pressed). The lit flag stays as it is.
    std::int32_t release(std::int32_t x, std::int32_t y);

    const std::vector<ShapeButton>& buttons() const { return buttons_; }
    // Index of the pressed button, -1 for none.
    std::int32_t pressed() const { return pressed_; }

private:
    std::vector<ShapeButton> buttons_;
    std::int32_t pressed_ = -1;
};

}  // namespace halvrost
