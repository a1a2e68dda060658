#pragma once
// HelpScreen: the help pictures one after the other, with a next-page and a close button. Typing
// E and three '-' shows the hidden third page, over which one of a few sounds now and then plays.

#include <cstdint>
#include <functional>

#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/help_pages.h"
#include "ui/modal_gump.h"
#include "ui/shape_buttons.h"

namespace halvrost {

namespace screen_shape {
inline constexpr std::uint16_t help_next = 81;
inline constexpr std::uint16_t help_close = 82;
}  // namespace screen_shape

class HelpScreen final : public ModalGump {
public:
    // A value from 0 to n - 1.
    using Random = std::function<std::int32_t(std::int32_t n)>;
    using PlaySound = std::function<void(std::int32_t sound)>;

    // Places the buttons at y 449, their x from the game data's language, and shows page 0. The
    // cache and the pages must outlive the screen.
    HelpScreen(ShapeCache& cache, const HelpPages& pages, Random random, PlaySound play_sound);

    // Black, the shown page's picture at the top-left corner when it loaded, then the buttons.
    void draw(Surface8& layer) override;
    void key(std::uint16_t code) override;
    void mouse_down(std::int32_t x, std::int32_t y) override;
    void mouse_move(std::int32_t x, std::int32_t y) override;
    void mouse_up(std::int32_t x, std::int32_t y) override;
    // Steps one frame at a time from the last frame seen; on the hidden page each step plays a
    // sound with a chance of 1 in 8000.
    void update(std::uint32_t frame_count) override;
    bool finished() const override { return finished_; }
    bool shows_world() const override { return false; }
    // The shown page's palette, all black when it did not load.
    const std::uint8_t* palette() const override;

    // The page shown: 0 to 2, -1 for none.
    std::int32_t shown() const { return shown_; }
    std::int32_t state() const { return state_; }
    const ShapeButtons& buttons() const { return buttons_; }

private:
    void apply_state();
    // The page shown when it loaded, else null.
    const HelpPage* shown_page() const;
    void show(std::int32_t page) { shown_ = page; }

    const HelpPages* pages_;
    Random random_;
    PlaySound play_sound_;
    ShapeButtons buttons_;
    std::int32_t state_ = 0;
    std::int32_t sequence_ = 0;
    std::int32_t shown_ = 0;
    bool started_ = false;
    std::uint32_t last_frame_ = 0;
    bool finished_ = false;
};

}  // namespace halvrost
