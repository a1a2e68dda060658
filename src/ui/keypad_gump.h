#pragma once
// KeypadGump: the keypad on which the player enters a door code of up to eight digits, with the
// mouse, the digit keys or the arrow keys and Enter. Confirming checks the number against the code
// the script expects (0: none) and ends the screen; `result` is the number entered as a signed
// 16-bit value, -1 after Esc.
//
// The 12 keys sit in three columns and four rows (key k in column k % 3, row k / 3): keys 0 to 8 are
// the digits 1 to 9, key 9 deletes the last digit, key 10 is the digit 0 and key 11 confirms.
// Sounds: 59 a key click, 58 the click of key 9 and Backspace, 50 a right code, 49 a wrong one.

#include <array>
#include <cstdint>

#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/layer_geometry.h"
#include "ui/modal_gump.h"
#include "ui/screen_services.h"

namespace halvrost {

namespace keypad_layout {
inline constexpr std::uint16_t picture_shape = 10;
inline constexpr std::uint16_t key_shape = 11;    // frame k up, frame k + 12 pressed
inline constexpr std::uint16_t digit_shape = 12;  // frame d - 1 for digit d, frame 9 for 0
inline constexpr std::int32_t key_count = 12;
inline constexpr std::int32_t max_digits = 8;
inline constexpr std::int32_t delete_key = 9;
inline constexpr std::int32_t zero_key = 10;
inline constexpr std::int32_t confirm_key = 11;
}  // namespace keypad_layout

namespace keypad_sound {
inline constexpr int click = 59;
inline constexpr int delete_click = 58;
inline constexpr int right = 50;
inline constexpr int wrong = 49;
}  // namespace keypad_sound

// The code every keypad accepts as its own.
inline constexpr std::int32_t keypad_master_code = 52038416;

// Key k's rectangle relative to the keypad's corner, both corners included.
LayerRect keypad_key_rect(std::int32_t key);

class KeypadGump final : public ModalGump {
public:
    // Centres frame 0 of screen shape 10 (0 x 0 when missing) on the screen. The cache must
    // outlive the screen; `sound` may be empty.
    KeypadGump(ShapeCache& shapes, std::int16_t code, ScreenSound sound, std::int32_t screen_width,
               std::int32_t screen_height);

    void draw(Surface8& layer) override;
    void key(std::uint16_t code) override;
    void mouse_down(std::int32_t x, std::int32_t y) override;
    void mouse_move(std::int32_t x, std::int32_t y) override;
    void mouse_up(std::int32_t x, std::int32_t y) override;
    bool finished() const override { return finished_; }
    std::int32_t result() const override { return result_; }
    bool shows_world() const override { return true; }

    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::int32_t digit_count() const { return count_; }
    // The key the arrows chose, and whether that choice is shown.
    std::int32_t selected() const { return selected_; }
    bool highlighted() const { return highlighted_; }
    bool key_pressed(std::int32_t key) const { return pressed_.at(static_cast<std::size_t>(key)) != 0; }

private:
    void press(std::int32_t key);
    void append(std::int32_t digit);
    void confirm();
    void move_selection(std::int32_t dx, std::int32_t dy);
    // The first key whose rectangle holds the layer point, -1 for none.
    std::int32_t key_at(std::int32_t px, std::int32_t py) const;
    bool inside(std::int32_t key, std::int32_t px, std::int32_t py) const;
    void pop_up(std::int32_t key);
    void play(int sound) const;

    ShapeCache* shapes_;
    ScreenSound sound_;
    std::int16_t code_;
    std::int32_t x_ = 0, y_ = 0;
    std::array<std::int32_t, keypad_layout::max_digits> digits_{};
    std::int32_t count_ = 0;
    std::array<std::uint8_t, keypad_layout::key_count> pressed_{};
    std::int32_t held_ = -1;
    std::int32_t selected_ = 0;
    bool highlighted_ = false;
    std::int32_t result_ = 0;
    bool finished_ = false;
};

// The number the keypad hands back for a confirmed `value` when the keypad expects `code`: the
// master code counts as `code`, any other value is taken mod 10000 before it is compared; with
// code 0 nothing is compared. `right` tells whether it matched (false with code 0).
struct KeypadCheck {
    std::int32_t value = 0;
    bool compared = false;
    bool right = false;
};
KeypadCheck check_keypad_value(std::int32_t value, std::int16_t code);

}  // namespace halvrost
