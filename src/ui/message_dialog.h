#pragma once
// MessageDialog: the plain message box, a bevelled panel centred on the screen with lines of text
// in font 0 and an "Ok" button. The host keeps it apart from the modal screens, draws it over
// everything, offers it every key and left-button event first and destroys it once `closed`.
// The text (whole, else line by line) and the label pass through `translate` before they are
// measured.

#include <cstdint>
#include <string>

#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "ui/layer_geometry.h"

namespace halvrost {

class MessageDialog {
public:
    // Lines separated by '\n'; the host passes 640 x 480. The font set must outlive the box.
    MessageDialog(const FontSet& fonts, std::string text, std::int32_t screen_width, std::int32_t screen_height);

    void draw(Surface8& layer) const;

    // Any key code but 0 closes the box.
    void key(std::uint16_t code);
    // A press on the button pushes it in; moving off lets it up and moving back pushes it again;
    // releasing on it closes the box, anywhere else leaves it open and unpressed.
    void mouse_down(std::int32_t x, std::int32_t y);
    void mouse_move(std::int32_t x, std::int32_t y);
    void mouse_up(std::int32_t x, std::int32_t y);

    bool closed() const { return closed_; }
    const std::string& text() const { return text_; }
    LayerRect frame() const { return frame_; }
    // The button, relative to the frame's top-left corner; it is hit from (bx0, by0) to (bx1, by1)
    // and drawn one pixel further right and down.
    LayerRect button() const { return button_; }
    bool pressed() const { return pressed_; }
    bool pressed_inside() const { return pressed_inside_; }

private:
    bool on_button(std::int32_t x, std::int32_t y) const;
    void draw_text_lines(Surface8& layer, Font& font) const;
    void draw_button(Surface8& layer, Font& font) const;

    const FontSet* fonts_;
    std::string text_;
    LayerRect frame_;
    LayerRect button_;
    bool pressed_ = false;
    bool pressed_inside_ = false;
    bool closed_ = false;
};

}  // namespace halvrost
