#pragma once
// OptionsMenu: the options screen drawn from the game data's screen shapes: pairs of toggles, the
// effects-volume, music-volume and mouse-speed sliders with their minus and plus buttons, DONE,
// and the port's ENHANCEMENTS button with a light trail running round its border. Every change
// goes straight into the settings; volumes and the filter also go to the mixer when there is
// sound. Hosted by the title menu and, in the game, by the F2 screen.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "gamedata/config.h"
#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/enhancements_menu.h"
#include "ui/layer_geometry.h"
#include "world/sound_services.h"

namespace halvrost {

// Focus rows besides the button rows 0 to 7.
namespace options_row {
inline constexpr std::int32_t done = 8;
inline constexpr std::int32_t enhancements = 9;
}  // namespace options_row

inline constexpr std::int32_t options_click_sound = 152;
inline constexpr std::size_t volume_step_count = 23;
inline constexpr std::array<std::int32_t, volume_step_count> effects_volume_steps{
    0, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 34, 37, 40, 43, 46, 49, 52, 55, 58, 61, 64};
inline constexpr std::array<std::int32_t, volume_step_count> music_volume_steps{
    0, 2, 4, 6, 8, 10, 13, 15, 17, 19, 21, 24, 26, 28, 30, 32, 34, 37, 39, 41, 43, 45, 48};

// The first step at or above the volume; the last when none is.
std::int32_t slider_position(const std::array<std::int32_t, volume_step_count>& steps, std::int32_t volume);

class OptionsMenu {
public:
    static constexpr std::size_t button_count = 17;

    struct Button {
        std::uint32_t id = 0;
        std::uint16_t shape = 0;
        LayerRect rect;  // from frame 0 of the shape, 1 x 1 when it is missing
    };

    // The focused row is the host's, so the focus survives reopening. Cache, settings, audio (null
    // for none), focus and fonts (null for none: then there is no ENHANCEMENTS button) must
    // outlive the menu; the rumble test goes on to the enhancement pages.
    OptionsMenu(ShapeCache& cache, Config& settings, Audio* audio, std::int32_t& focused_row, const FontSet* fonts,
                std::function<void()> rumble_test);

    void draw(Surface8& layer) const;
    void key(std::uint16_t code);
    void mouse_down(std::int32_t x, std::int32_t y);
    void mouse_move(std::int32_t x, std::int32_t y);
    void mouse_up(std::int32_t x, std::int32_t y);
    // The kernel's frame count: holds of the slider buttons repeat every 11 frames.
    void update(std::uint32_t frame);

    bool finished() const { return finished_; }
    const std::array<Button, button_count>& buttons() const { return buttons_; }
    std::int32_t effects_position() const { return effects_position_; }
    std::int32_t music_position() const { return music_position_; }
    bool done_highlighted() const { return done_highlighted_; }
    bool enhancements_pressed() const { return enhancements_pressed_; }
    // (352, 318, 503, 339), widened to the left for a long translation of "ENHANCEMENTS".
    LayerRect enhancements_button_rect() const;
    bool button_lit(std::uint32_t id) const;

    // The open enhancement pages, null when closed. While they are open they take the keys, presses
    // and frame counts and the whole drawing; motion and releases are ignored.
    EnhancementsMenu* enhancements() { return enhancements_.get(); }
    // The capture route to the binding screens of the open enhancement pages (see EnhancementsMenu):
    // false, and nothing, while no such screen waits.
    bool wants_key_capture() const { return enhancements_ != nullptr && enhancements_->wants_key_capture(); }
    void key_capture(std::uint16_t code);
    bool wants_pad_capture() const { return enhancements_ != nullptr && enhancements_->wants_pad_capture(); }
    void pad_capture(std::int32_t input);

private:
    void press_button(std::uint32_t id);
    void apply_button(std::uint32_t id);
    void step_slider(std::int32_t& position, std::int32_t delta, bool music);
    void click();
    void repeat_held(bool inside);
    // Opens the enhancement pages over this screen, replacing any open ones.
    void open_enhancements();
    // Passes the event to the open enhancement pages and destroys them once closed; false when
    // none are open.
    template <typename Event>
    bool offer_enhancements(Event&& event);
    void draw_enhancements_button(Surface8& layer) const;
    bool has_enhancements() const { return fonts_ != nullptr; }
    void set_focus(std::int32_t row);

    ShapeCache* cache_;
    Config* settings_;
    Audio* audio_;
    std::int32_t* focused_row_;
    std::array<Button, button_count> buttons_{};
    std::int32_t effects_position_ = 0;
    std::int32_t music_position_ = 0;
    bool done_highlighted_ = false;
    std::int32_t pressed_ = -1;
    bool pressed_inside_ = false;
    std::uint32_t frame_ = 0;
    std::uint32_t next_repeat_ = 0;
    bool finished_ = false;
    const FontSet* fonts_;
    std::function<void()> rumble_test_;
    bool enhancements_pressed_ = false;
    std::int32_t controller_row_ = 0;  // lent to the CONTROLLER screen, so it survives reopening
    std::unique_ptr<EnhancementsMenu> enhancements_;
};

}  // namespace halvrost
