/*
 * Runs the options screen over a shared Config. The button table becomes hit rectangles at
 * construction. Key and mouse input change settings directly through apply_button, and draw shows
 * the current Config as lit button frames, slider knobs and a focus outline. The focused row lives
 * in the opener's integer, so the screen reopens on it. Slider buttons and the done button capture
 * a press that mouse_move, mouse_up and update follow; a held slider button repeats every 10
 * frames, timed by the frame count update receives. While the enhancement pages are open, input
 * and drawing go to them until they close.
 */
#include "ui/options_menu.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "gamedata/languages.h"
#include "ui/box_trail.h"
#include "ui/edition.h"
#include "ui/menu_boxes.h"
#include "ui/menu_colours.h"
#include "ui/menu_keys.h"
#include "ui/menu_text.h"
#include "ui/screen_frames.h"

namespace halvrost {

namespace {

struct ButtonPlace {
    std::uint32_t id;
    std::uint16_t shape;
    std::array<LayerPoint, 3> at;  // English, French, German
    std::int32_t row;
};

// In the table order of the game data; hits are searched from the last to the first, so a later
// button wins where two overlap.
constexpr std::array<ButtonPlace, OptionsMenu::button_count> places{{
    {80, 31, {{{35, 163}, {35, 163}, {35, 163}}}, 0},
    {81, 32, {{{95, 163}, {165, 163}, {95, 163}}}, 0},
    {82, 33, {{{35, 203}, {35, 203}, {35, 203}}}, 1},
    {83, 34, {{{95, 203}, {165, 203}, {95, 203}}}, 1},
    {88, 37, {{{35, 283}, {35, 283}, {35, 283}}}, 3},
    {89, 38, {{{95, 283}, {165, 283}, {95, 283}}}, 3},
    {84, 39, {{{35, 323}, {35, 323}, {35, 323}}}, 4},
    {85, 40, {{{95, 323}, {165, 323}, {95, 323}}}, 4},
    {86, 35, {{{35, 243}, {35, 244}, {35, 243}}}, 2},
    {87, 36, {{{137, 243}, {137, 244}, {126, 243}}}, 2},
    {92, 49, {{{435, 146}, {435, 146}, {435, 146}}}, 5},
    {93, 50, {{{597, 146}, {597, 146}, {597, 146}}}, 5},
    {94, 49, {{{435, 197}, {435, 197}, {435, 197}}}, 6},
    {95, 50, {{{597, 197}, {597, 197}, {597, 197}}}, 6},
    {96, 49, {{{435, 249}, {435, 249}, {435, 249}}}, 7},
    {97, 50, {{{597, 249}, {597, 249}, {597, 249}}}, 7},
    {98, 43, {{{517, 318}, {517, 318}, {551, 318}}}, options_row::done},
}};

// The left (or minus) and right (or plus) button of each focus row 0 to 7.
constexpr std::array<std::uint32_t, 8> row_left_button{80, 82, 86, 88, 84, 92, 94, 96};
constexpr std::array<std::uint32_t, 8> row_right_button{81, 83, 87, 89, 85, 93, 95, 97};

// Selection outlines of rows 0 to 7: English, French, German.
constexpr std::array<std::array<LayerRect, 3>, 8> row_outlines{{
    {{{22, 145, 198, 176}, {22, 145, 258, 176}, {22, 145, 217, 176}}},
    {{{22, 185, 202, 216}, {22, 185, 258, 216}, {22, 185, 315, 216}}},
    {{{22, 225, 225, 256}, {22, 225, 227, 256}, {22, 225, 197, 259}}},
    {{{22, 265, 232, 296}, {22, 265, 314, 296}, {22, 265, 362, 296}}},
    {{{22, 305, 284, 336}, {22, 305, 349, 336}, {22, 305, 281, 336}}},
    {{{432, 144, 614, 191}, {432, 144, 614, 191}, {432, 144, 614, 191}}},
    {{{432, 194, 614, 242}, {432, 194, 614, 242}, {432, 194, 614, 242}}},
    {{{432, 247, 614, 294}, {432, 247, 614, 294}, {432, 247, 614, 294}}},
}};

constexpr std::uint32_t done_id = 98;
constexpr std::int32_t knob_shape = 48;
// Knob offsets for mouse speeds 0 to 3; draw multiplies the chosen one by 6.
constexpr std::array<std::int32_t, 4> mouse_speed_knob{0, 7, 15, 22};
constexpr std::int32_t max_mouse_speed = 3;
constexpr std::uint32_t repeat_frames = 10;
constexpr LayerRect enhancements_box{352, 318, 503, 339};
constexpr const char* enhancements_label = "ENHANCEMENTS";

// Ids 92 to 97 are the three slider pairs and ids 80 to 89 are the five toggle pairs, as laid out
// in places.
bool is_slider_button(std::uint32_t id) { return id >= 92 && id <= 97; }
bool is_toggle(std::uint32_t id) { return id >= 80 && id <= 89; }

const ButtonPlace& place_of(std::uint32_t id) {
    return *std::find_if(places.begin(), places.end(), [id](const ButtonPlace& p) { return p.id == id; });
}

std::int32_t label_width(const FontSet& fonts) {
    return Font(fonts, menu_font::banner).text_size(translate(enhancements_label)).width;
}

}  // namespace

// Maps a stored volume to the index of the first step at or above it, so a volume between two
// steps shows at the higher one, and a volume above every step shows at the last.
std::int32_t slider_position(const std::array<std::int32_t, volume_step_count>& steps, std::int32_t volume) {
    const auto at = std::find_if(steps.begin(), steps.end(), [volume](std::int32_t step) { return step >= volume; });
    return at == steps.end() ? static_cast<std::int32_t>(steps.size() - 1) : static_cast<std::int32_t>(at - steps.begin());
}

OptionsMenu::OptionsMenu(ShapeCache& cache, Config& settings, Audio* audio, std::int32_t& focused_row,
                         const FontSet* fonts, std::function<void()> rumble_test)
    : cache_(&cache),
      settings_(&settings),
      audio_(audio),
      focused_row_(&focused_row),
      effects_position_(slider_position(effects_volume_steps, settings.soundvolume)),
      music_position_(slider_position(music_volume_steps, settings.musicvolume)),
      done_highlighted_(focused_row == options_row::done),
      fonts_(fonts),
      rumble_test_(std::move(rumble_test)) {
    // Each button's rectangle starts at its edition position and takes the size of its shape's
    // first frame, so buttons_[i] always matches places[i].
    const std::size_t column = edition_column();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ButtonPlace& place = places[i];
        const LayerPoint at = place.at[column];
        const FrameSize size = first_frame_size(cache, place.shape);
        buttons_[i] = {place.id, place.shape, {at.x, at.y, at.x + size.width - 1, at.y + size.height - 1}};
    }
}

bool OptionsMenu::button_lit(std::uint32_t id) const {
    const Config& s = *settings_;
    switch (id) {
    case 80: return s.animation == 0;
    case 81: return s.animation == 1;
    case 82: return s.frameskip == 3;
    // Any frameskip other than 3 lights the second button, so exactly one button of the pair is
    // lit.
    case 83: return s.frameskip != 3;
    case 84: return s.filter;
    case 85: return !s.filter;
    case 86: return s.bigvideo;
    case 87: return !s.bigvideo;
    case 88: return s.limitblasts;
    case 89: return !s.limitblasts;
    default: return false;
    }
}

void OptionsMenu::click() {
    if (audio_ == nullptr) return;
    if (SoundManager* sounds = audio_->sound_manager()) sounds->play(options_click_sound, 64, 255, 0);
}

void OptionsMenu::step_slider(std::int32_t& position, std::int32_t delta, bool music) {
    // Both ends clamp, yet the volume is rewritten and the click plays on every press, including a
    // press at an end.
    position = std::clamp(position + delta, 0, static_cast<std::int32_t>(volume_step_count - 1));
    const auto index = static_cast<std::size_t>(position);
    if (music) {
        settings_->musicvolume = music_volume_steps[index];
        if (audio_ != nullptr) audio_->set_music_volume(settings_->musicvolume);
    } else {
        settings_->soundvolume = effects_volume_steps[index];
        if (audio_ != nullptr) audio_->set_effects_volume(settings_->soundvolume);
    }
    click();
}

void OptionsMenu::apply_button(std::uint32_t id) {
    Config& s = *settings_;
    switch (id) {
    case 80: s.animation = 0; break;
    case 81: s.animation = 1; break;
    case 82: s.frameskip = 3; break;
    case 83: s.frameskip = 0; break;
    case 84:
    case 85:
        // Among the toggles, only the filter is also passed to the audio straight away.
        s.filter = id == 84;
        if (audio_ != nullptr) audio_->set_filter(s.filter);
        break;
    case 86: s.bigvideo = true; break;
    case 87: s.bigvideo = false; break;
    case 88: s.limitblasts = true; break;
    case 89: s.limitblasts = false; break;
    case 92: step_slider(effects_position_, -1, false); break;
    case 93: step_slider(effects_position_, 1, false); break;
    case 94: step_slider(music_position_, -1, true); break;
    case 95: step_slider(music_position_, 1, true); break;
    case 96:
    case 97:
        // Mouse speed has no step table: it moves by one within 0 to 3.
        s.mousespeed = std::clamp(s.mousespeed + (id == 97 ? 1 : -1), 0, max_mouse_speed);
        click();
        break;
    case done_id: finished_ = true; break;
    default: break;
    }
}

void OptionsMenu::set_focus(std::int32_t row) {
    *focused_row_ = row;
    done_highlighted_ = row == options_row::done;
}

void OptionsMenu::press_button(std::uint32_t id) {
    // Pressing a button, whether by key or by mouse, also moves the focus to that button's row.
    set_focus(place_of(id).row);
    apply_button(id);
}

// While the pages are open, the event goes only to them and the caller stops there; the pages are
// dropped right after the event that closes them.
template <typename Event>
bool OptionsMenu::offer_enhancements(Event&& event) {
    if (enhancements_ == nullptr) return false;
    event(*enhancements_);
    if (enhancements_->closed()) enhancements_.reset();
    return true;
}

void OptionsMenu::open_enhancements() {
    if (!has_enhancements()) return;
    enhancements_ = std::make_unique<EnhancementsMenu>(*fonts_, *settings_, controller_row_, rumble_test_);
}

void OptionsMenu::key_capture(std::uint16_t code) {
    if (enhancements_ != nullptr) enhancements_->key_capture(code);
}

void OptionsMenu::pad_capture(std::int32_t input) {
    if (enhancements_ != nullptr) enhancements_->pad_capture(input);
}

void OptionsMenu::key(std::uint16_t code) {
    if (offer_enhancements([code](EnhancementsMenu& pages) { pages.key(code); })) return;
    if (finished_) return;
    const MenuKey move = menu_key_of(code);
    std::int32_t& focus = *focused_row_;
    // The enhancements row has its own keys: enter opens the pages, right moves to the done row
    // and up moves to row 7.
    if (focus == options_row::enhancements && has_enhancements()) {
        switch (move) {
        case MenuKey::enter: open_enhancements(); break;
        case MenuKey::escape: finished_ = true; break;
        case MenuKey::right: set_focus(options_row::done); break;
        case MenuKey::up: set_focus(7); break;
        default: break;
        }
        return;
    }
    // Only rows 0 to 7 have left and right buttons, and left or right on those rows presses them
    // as a click would.
    const bool on_button_row = focus >= 0 && focus < 8;
    switch (move) {
    case MenuKey::enter:
        if (focus == options_row::done) finished_ = true;
        break;
    case MenuKey::escape: finished_ = true; break;
    case MenuKey::down:
        if (on_button_row) set_focus(focus + 1);
        break;
    case MenuKey::up:
        if (focus > 0) set_focus(focus - 1);
        break;
    case MenuKey::left:
        if (on_button_row) {
            press_button(row_left_button[static_cast<std::size_t>(focus)]);
        } else if (focus == options_row::done && has_enhancements()) {
            set_focus(options_row::enhancements);
        }
        break;
    case MenuKey::right:
        if (on_button_row) press_button(row_right_button[static_cast<std::size_t>(focus)]);
        break;
    default: break;
    }
}

void OptionsMenu::mouse_down(std::int32_t x, std::int32_t y) {
    if (offer_enhancements([x, y](EnhancementsMenu& pages) { pages.mouse_down(x, y); })) return;
    if (finished_ || pressed_ >= 0 || enhancements_pressed_) return;
    if (has_enhancements() && enhancements_button_rect().contains(x, y)) {
        enhancements_pressed_ = true;
        set_focus(options_row::enhancements);
        return;
    }
    // Searching from the last button lets a later button win where two overlap; any hit ends the
    // search, even one that changes nothing.
    for (std::size_t i = buttons_.size(); i-- > 0;) {
        const Button& button = buttons_[i];
        if (!button.rect.contains(x, y)) continue;
        // Slider buttons and the done button are held. The done button only highlights until
        // release, while a slider button steps once now and schedules a repeat 10 frames later.
        if (button.id == done_id || is_slider_button(button.id)) {
            pressed_ = static_cast<std::int32_t>(i);
            pressed_inside_ = true;
            if (button.id == done_id) {
                done_highlighted_ = true;
            } else {
                next_repeat_ = frame_ + repeat_frames;
                press_button(button.id);
            }
        } else if (is_toggle(button.id) && !button_lit(button.id)) {
            press_button(button.id);
        }
        return;
    }
}

// Repeats only while the held slider button is under the pointer. Pressed at frame 100, it steps
// again at 111, 122 and so on, because frame_ must pass next_repeat_.
void OptionsMenu::repeat_held(bool inside) {
    if (pressed_ < 0 || !inside) return;
    const std::uint32_t id = buttons_[static_cast<std::size_t>(pressed_)].id;
    if (!is_slider_button(id) || next_repeat_ >= frame_) return;
    next_repeat_ = frame_ + repeat_frames;
    press_button(id);
}

void OptionsMenu::mouse_move(std::int32_t x, std::int32_t y) {
    if (finished_ || enhancements_ != nullptr) return;
    // Moving off the enhancements button drops its press, and moving back onto it does not restore
    // the press.
    if (enhancements_pressed_ && !enhancements_button_rect().contains(x, y)) enhancements_pressed_ = false;
    if (pressed_ < 0) return;
    const Button& button = buttons_[static_cast<std::size_t>(pressed_)];
    pressed_inside_ = button.rect.contains(x, y);
    // The done button stays lit only while the pointer is inside it, so moving out before release
    // cancels the press.
    if (button.id == done_id) done_highlighted_ = pressed_inside_;
    repeat_held(pressed_inside_);
}

void OptionsMenu::mouse_up(std::int32_t x, std::int32_t y) {
    if (enhancements_ != nullptr) return;
    if (enhancements_pressed_) {
        enhancements_pressed_ = false;
        if (enhancements_button_rect().contains(x, y)) open_enhancements();
        return;
    }
    if (finished_ || pressed_ < 0) return;
    const Button& button = buttons_[static_cast<std::size_t>(pressed_)];
    pressed_ = -1;
    pressed_inside_ = false;
    // The done button acts only when released inside its rectangle; releasing a slider button just
    // ends its repeat.
    if (button.id == done_id && button.rect.contains(x, y)) press_button(done_id);
}

void OptionsMenu::update(std::uint32_t frame) {
    frame_ = frame;
    // The frame count is stored on every call because both the repeat timing and the button trail
    // read it.
    if (enhancements_ != nullptr) enhancements_->update(frame);
    else if (!finished_) repeat_held(pressed_inside_);
}

LayerRect OptionsMenu::enhancements_button_rect() const {
    LayerRect box = enhancements_box;
    // The box widens to the left for a long label: a 140-pixel label gives 503 - 140 - 32 = 331,
    // while a 100-pixel label keeps 352.
    if (fonts_ != nullptr) box.x0 = std::min(box.x0, box.x1 - label_width(*fonts_) - 32);
    return box;
}

void OptionsMenu::draw(Surface8& layer) const {
    if (enhancements_ != nullptr) {
        enhancements_->draw(layer);
        return;
    }
    layer.fill_rect(0, 0, layer.width - 1, layer.height - 1, menu_colour::black);
    draw_screen_frame(layer, *cache_, 44, 0, 1, 120);
    draw_screen_frame(layer, *cache_, 45, 0, 320, 120);
    draw_screen_frame(layer, *cache_, 46, 0, 1, 240);
    draw_screen_frame(layer, *cache_, 47, 0, 320, 240);
    const Edition edition = data_edition();
    draw_screen_frame(layer, *cache_, 41, 0, edition == Edition::german ? 458 : 468, 146);
    constexpr std::array<std::int32_t, 3> track_x{465, 459, 457};
    draw_screen_frame(layer, *cache_, 42, 0, track_x[edition_column()], 196);
    const std::int32_t focus = *focused_row_;
    // The outline is drawn only for rows 0 to 7; the enhancements and done rows show focus through
    // their own buttons.
    if (focus >= 0 && focus < 8)
        draw_box_outline(layer, row_outlines[static_cast<std::size_t>(focus)][edition_column()], menu_colour::highlighted);
    // Clamping stops an out-of-range stored speed from indexing past the knob table; speed 2 puts
    // the knob at 456 + 6 * 15 = 546.
    const std::int32_t speed = std::clamp(settings_->mousespeed, 0, max_mouse_speed);
    draw_screen_frame(layer, *cache_, knob_shape, 0, 456 + 6 * effects_position_, 179);
    draw_screen_frame(layer, *cache_, knob_shape, 0, 456 + 6 * music_position_, 230);
    draw_screen_frame(layer, *cache_, knob_shape, 0, 456 + 6 * mouse_speed_knob[static_cast<std::size_t>(speed)], 282);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const Button& button = buttons_[i];
        bool second_frame = false;
        // Frame 1 marks an unlit toggle, a highlighted done button, or a slider button held with
        // the pointer inside it.
        if (is_toggle(button.id)) second_frame = !button_lit(button.id);
        else if (button.id == done_id) second_frame = done_highlighted_;
        else second_frame = pressed_ == static_cast<std::int32_t>(i) && pressed_inside_;
        draw_screen_frame(layer, *cache_, button.shape, second_frame ? 1 : 0, button.rect.x0, button.rect.y0);
    }
    if (has_enhancements()) draw_enhancements_button(layer);
}

void OptionsMenu::draw_enhancements_button(Surface8& layer) const {
    const bool lit = *focused_row_ == options_row::enhancements || enhancements_pressed_;
    const std::uint8_t border = lit ? menu_colour::highlighted : menu_colour::normal;
    const std::array<std::uint8_t, 4> ramp = lit ? std::array<std::uint8_t, 4>{255, 254, 254, 255}
                                                 : std::array<std::uint8_t, 4>{255, 254, 12, 50};
    const LayerRect box = enhancements_button_rect();
    draw_rounded_box(layer, box, menu_colour::enhancements_fill, border);
    const std::vector<LayerPoint> path = rounded_box_path(box);
    // The trail's starting point moves 5 points along the box outline every 2 frames and wraps at
    // the path length: frame 7 starts at point 15.
    if (!path.empty()) draw_path_trail(layer, path, ((frame_ / 2) * 5) % path.size(), ramp);
    const std::int32_t width = label_width(*fonts_);
    // bx centres the plus mark and the label as one group, counted as the label width plus 16:
    // with x0 352, x1 503 and a 100-pixel label, bx is 352 + 35 / 2 = 369.
    const std::int32_t bx = box.x0 + (box.x1 - box.x0 - width - 16) / 2;
    draw_plus_box(layer, {bx, 323}, 11, border);
    draw_text_in_colour(layer, *fonts_, menu_font::banner, {bx + 17, 325}, translate(enhancements_label), border);
}

}  // namespace halvrost
