#pragma once
// OptionsGump: the options menu shown as a modal screen over the game (F2). The host applies the
// changed settings when it closes.

#include <cstdint>
#include <functional>
#include <utility>

#include "ui/modal_gump.h"
#include "ui/options_menu.h"

namespace halvrost {

class OptionsGump final : public ModalGump {
public:
    // Builds the menu in place; see OptionsMenu for what must outlive it.
    OptionsGump(ShapeCache& cache, Config& settings, Audio* audio, std::int32_t& focused_row, const FontSet* fonts,
                std::function<void()> rumble_test)
        : menu_(cache, settings, audio, focused_row, fonts, std::move(rumble_test)) {}

    void draw(Surface8& layer) override { menu_.draw(layer); }
    void key(std::uint16_t code) override { menu_.key(code); }
    void mouse_down(std::int32_t x, std::int32_t y) override { menu_.mouse_down(x, y); }
    void mouse_move(std::int32_t x, std::int32_t y) override { menu_.mouse_move(x, y); }
    void mouse_up(std::int32_t x, std::int32_t y) override { menu_.mouse_up(x, y); }
    void update(std::uint32_t frame_count) override { menu_.update(frame_count); }
    bool wants_key_capture() const override { return menu_.wants_key_capture(); }
    void key_capture(std::uint16_t code) override { menu_.key_capture(code); }
    bool wants_pad_capture() const override { return menu_.wants_pad_capture(); }
    void pad_capture(int input) override { menu_.pad_capture(input); }
    bool finished() const override { return menu_.finished(); }
    bool shows_world() const override { return false; }

    OptionsMenu& menu() { return menu_; }

private:
    OptionsMenu menu_;
};

}  // namespace halvrost
