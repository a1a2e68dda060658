#pragma once
// UpdateScreen: the offer to install a newer release, then the download's progress, the restart
// and the failure with its reason. It drives the install only through MenuOnline.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/font.h"
#include "gamedata/news_records.h"
#include "gamedata/surface8.h"
#include "ui/layer_geometry.h"
#include "ui/menu_online.h"

namespace halvrost {

namespace update_button {
inline constexpr std::int32_t install = 0;
inline constexpr std::int32_t web_page = 1;
inline constexpr std::int32_t later = 2;
inline constexpr std::int32_t cancel = 3;
inline constexpr std::int32_t back = 4;
}  // namespace update_button

namespace update_state {
inline constexpr std::int32_t offer = 0;
inline constexpr std::int32_t installing = 1;
inline constexpr std::int32_t failed = 2;
}  // namespace update_state

class UpdateScreen {
public:
    // The title is the title menu's update text with the version filled in. Fonts and online
    // services must outlive the screen.
    UpdateScreen(const FontSet& fonts, MenuOnline& online, std::string title);

    void draw(Surface8& layer) const;
    void key(std::uint16_t code);
    void mouse_down(std::int32_t x, std::int32_t y);
    // Once per frame: follows a running install.
    void update();

    // Button i of the row: max(132, label width + 28) wide, 14 pixels apart, centred, y 276 to 299.
    LayerRect button_rect(std::size_t i) const;

    std::int32_t state() const { return state_; }
    const InstallStatus& progress() const { return progress_; }
    const std::vector<std::int32_t>& buttons() const { return buttons_; }
    std::size_t selected() const { return selected_; }
    bool done() const { return done_; }

private:
    void press(std::int32_t button);
    std::int32_t button_width(std::int32_t button) const;
    void draw_progress(Surface8& layer) const;

    const FontSet* fonts_;
    MenuOnline* online_;
    std::string title_;
    std::int32_t state_ = update_state::offer;
    InstallStatus progress_{};
    std::vector<std::int32_t> buttons_{update_button::install, update_button::web_page, update_button::later};
    std::size_t selected_ = 0;
    bool done_ = false;
    bool restart_asked_ = false;
};

}  // namespace halvrost
