/*
 * Runs a code-entry keypad as a modal screen. Digits come from typed keys, from Enter on the key
 * chosen with the arrows, or from a mouse press released over the same key, and every route ends
 * in press, append or confirm. The entered digits live in digits_, with count_ as their length.
 * confirm folds them into a decimal number, checks it with check_keypad_value and sets result_ and
 * finished_, after which key and mouse_down do nothing. pressed_ marks the keys drawn pressed and
 * held_ the key the mouse went down on; draw reads both along with the arrow selection.
 */
#include "ui/keypad_gump.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "ui/screen_frames.h"
#include "ui/screen_keys.h"

namespace halvrost {

namespace {

constexpr std::int32_t grid_columns = 3;
constexpr std::int32_t grid_rows = 4;
constexpr std::int32_t digits_x = 25;  // the entered digits, from the keypad's corner
constexpr std::int32_t digits_y = 12;
constexpr std::int32_t digit_gap = 1;
// Added to a key's index to reach its pressed frame, so key 4 draws frame 4 up and frame 16
// pressed.
constexpr std::int32_t pressed_frames = keypad_layout::key_count;  // frame k + 12 shows key k pressed
constexpr std::int32_t check_modulus = 10000;

// Rows of three keys each, relative to the keypad's corner and inclusive at both ends;
// keypad_key_rect's .at throws for a key outside 0 to 11.
constexpr std::array<LayerRect, keypad_layout::key_count> key_rects{{
    {12, 25, 38, 49}, {39, 25, 65, 49}, {66, 25, 91, 49},
    {12, 50, 38, 73}, {39, 50, 65, 73}, {66, 50, 91, 73},
    {12, 74, 38, 97}, {39, 74, 65, 97}, {66, 74, 91, 97},
    {12, 98, 38, 123}, {39, 98, 65, 123}, {66, 98, 91, 123},
}};

// The shifted characters of a US keyboard's digit row, in the order of the digits 0 to 9.
constexpr std::string_view shifted_digits = ")!@#$%^&*(";

// The digit a key code types, or -1.
std::int32_t typed_digit(std::uint16_t code) {
    if (code >= '0' && code <= '9') return code - '0';
    // Codes above 0xFF are rejected before the narrowing cast, so a wide code whose low byte
    // matches a shifted digit is not read as a digit.
    if (code > 0xFF) return -1;
    // The position in the string is the digit, so '@' is found at 2 and types 2.
    const std::size_t at = shifted_digits.find(static_cast<char>(code));
    return at == std::string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

int click_sound(std::int32_t key) {
    return key == keypad_layout::delete_key ? keypad_sound::delete_click : keypad_sound::click;
}

}  // namespace

LayerRect keypad_key_rect(std::int32_t key) { return key_rects.at(static_cast<std::size_t>(key)); }

KeypadCheck check_keypad_value(std::int32_t value, std::int16_t code) {
    if (code == 0) return {.value = value};
    // The master code hands back the expected code itself as the value, so the caller sees a
    // match.
    if (value == keypad_master_code) return {.value = code, .compared = true, .right = true};
    // For example, with code 1234 an entry of 51234 keeps 1234 and is right, while 1235 is wrong
    // and is handed back as 1235.
    const std::int32_t kept = value % check_modulus;
    return {.value = kept, .compared = true, .right = kept == code};
}

KeypadGump::KeypadGump(ShapeCache& shapes, std::int16_t code, ScreenSound sound, std::int32_t screen_width,
                       std::int32_t screen_height)
    : shapes_(&shapes), sound_(std::move(sound)), code_(code) {
    const ShapeFrame* picture = screen_frame(shapes, keypad_layout::picture_shape, 0);
    // Halving the free space centres the picture: a 640-wide screen and a 100-wide frame give x
    // 270.
    x_ = (screen_width - (picture ? picture->width : 0)) >> 1;
    y_ = (screen_height - (picture ? picture->height : 0)) >> 1;
}

void KeypadGump::play(int sound) const {
    if (sound_) sound_(sound);
}

void KeypadGump::append(std::int32_t digit) {
    if (count_ < keypad_layout::max_digits) digits_[static_cast<std::size_t>(count_++)] = digit;
}

void KeypadGump::confirm() {
    std::int32_t value = 0;
    // Digits fold left to right, so 4, 0, 7 give 407, and eight 9s give 99999999, which still fits
    // in 32 bits.
    for (std::int32_t i = 0; i < count_; ++i) value = value * 10 + digits_[static_cast<std::size_t>(i)];
    const KeypadCheck check = check_keypad_value(value, code_);
    if (check.compared) play(check.right ? keypad_sound::right : keypad_sound::wrong);
    // Only the low 16 bits survive, read as signed: with code 0, an entry of 70000 is handed back
    // as 4464.
    result_ = static_cast<std::int16_t>(check.value & 0xFFFF);
    finished_ = true;
}

void KeypadGump::press(std::int32_t key) {
    if (key == keypad_layout::delete_key) {
        if (count_ > 0) --count_;
    } else if (key == keypad_layout::confirm_key) {
        confirm();
    } else {
        // Keys 0 to 8 type the digit one higher, so key 4 types 5.
        append(key == keypad_layout::zero_key ? 0 : key + 1);
    }
}

void KeypadGump::move_selection(std::int32_t dx, std::int32_t dy) {
    // Column and row are clamped separately, so Right from key 2 or Down from key 10 leaves the
    // selection where it is; any arrow also shows the selection.
    const std::int32_t column = std::clamp(selected_ % grid_columns + dx, 0, grid_columns - 1);
    const std::int32_t row = std::clamp(selected_ / grid_columns + dy, 0, grid_rows - 1);
    selected_ = row * grid_columns + column;
    highlighted_ = true;
}

void KeypadGump::key(std::uint16_t code) {
    if (finished_) return;
    if (const std::int32_t digit = typed_digit(code); digit >= 0) {
        // Typing hides the arrow selection, so Enter then confirms instead of pressing the chosen
        // key. A full entry takes neither the digit nor the click.
        highlighted_ = false;
        if (count_ < keypad_layout::max_digits) {
            append(digit);
            play(keypad_sound::click);
        }
        return;
    }
    switch (code) {
        case screen_key::backspace:
            highlighted_ = false;
            if (count_ > 0) --count_;
            play(keypad_sound::delete_click);
            break;
        case screen_key::enter:
            if (highlighted_) {
                // Enter on a shown selection acts like clicking that key; on key 11, confirm plays
                // its right or wrong sound before the click.
                press(selected_);
                play(click_sound(selected_));
            } else if (count_ > 0) {
                // Without a shown selection, Enter confirms only once at least one digit has been
                // entered.
                confirm();
            }
            break;
        case screen_key::escape:
            result_ = -1;
            finished_ = true;
            break;
        case screen_key::up: move_selection(0, -1); break;
        case screen_key::down: move_selection(0, 1); break;
        case screen_key::left: move_selection(-1, 0); break;
        case screen_key::right: move_selection(1, 0); break;
        default: break;
    }
}

bool KeypadGump::inside(std::int32_t key, std::int32_t px, std::int32_t py) const {
    return keypad_key_rect(key).contains(px - x_, py - y_);
}

std::int32_t KeypadGump::key_at(std::int32_t px, std::int32_t py) const {
    for (std::int32_t key = 0; key < keypad_layout::key_count; ++key)
        if (inside(key, px, py)) return key;
    return -1;
}

void KeypadGump::pop_up(std::int32_t key) {
    std::uint8_t& shown_pressed = pressed_[static_cast<std::size_t>(key)];
    // Only a key still drawn pressed clicks when it pops up, so moving off a key and then
    // releasing clicks once, not twice.
    if (!shown_pressed) return;
    shown_pressed = 0;
    play(click_sound(key));
}

void KeypadGump::mouse_down(std::int32_t px, std::int32_t py) {
    if (finished_ || held_ >= 0) return;
    highlighted_ = false;
    held_ = key_at(px, py);
    if (held_ >= 0) pressed_[static_cast<std::size_t>(held_)] = 1;
}

void KeypadGump::mouse_move(std::int32_t px, std::int32_t py) {
    if (held_ < 0) return;
    // Sliding back onto the held key redraws it pressed, so a press can be taken back by moving
    // off and restored by moving on.
    if (inside(held_, px, py)) pressed_[static_cast<std::size_t>(held_)] = 1;
    else pop_up(held_);
}

void KeypadGump::mouse_up(std::int32_t px, std::int32_t py) {
    if (held_ < 0) return;
    const std::int32_t key = std::exchange(held_, -1);
    // The key acts only when released over itself, and pop_up comes after so its click follows any
    // sound from confirm.
    if (inside(key, px, py)) press(key);
    pop_up(key);
}

void KeypadGump::draw(Surface8& layer) {
    ShapeCache& shapes = *shapes_;
    draw_screen_frame(layer, shapes, keypad_layout::picture_shape, 0, x_, y_);
    std::int32_t pen = x_ + digits_x;
    for (std::int32_t i = 0; i < count_; ++i) {
        const std::int32_t digit = digits_[static_cast<std::size_t>(i)];
        const auto frame = static_cast<std::size_t>(digit == 0 ? 9 : digit - 1);
        const ShapeFrame* f = screen_frame(shapes, keypad_layout::digit_shape, frame);
        if (f) f->draw(layer, pen, y_ + digits_y, false, nullptr);
        pen += (f ? f->width : 0) + digit_gap;
    }
    for (std::int32_t key = 0; key < keypad_layout::key_count; ++key) {
        // A key is drawn pressed when the mouse holds it or when it is the shown arrow selection.
        const bool down = pressed_[static_cast<std::size_t>(key)] != 0 || (highlighted_ && selected_ == key);
        const LayerRect r = keypad_key_rect(key);
        draw_screen_frame(layer, shapes, keypad_layout::key_shape, static_cast<std::size_t>(down ? key + pressed_frames : key),
                          x_ + r.x0, y_ + r.y0);
    }
}

}  // namespace halvrost
