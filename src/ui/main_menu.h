#pragma once
// MainMenu: the title menu, and the in-game menu that Esc opens. Six entries drawn from screen
// shapes (new game, load, save, options, credits, quit), the title list of the procedural mode,
// two banner lines and, with online services, the NEWS label with its unread count, the update
// offer and the first-time online question. It owns the sub-screens its entries open and hands
// its result back to the game, which closes it and acts.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gamedata/config.h"
#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/credits_data.h"
#include "ui/credits_screen.h"
#include "ui/layer_geometry.h"
#include "ui/menu_online.h"
#include "ui/new_game_menu.h"
#include "ui/news_screen.h"
#include "ui/online_question.h"
#include "ui/options_menu.h"
#include "ui/save_load_menu.h"
#include "ui/save_slots.h"
#include "ui/title_list.h"
#include "ui/update_screen.h"
#include "world/sound_services.h"

namespace halvrost {

// What the game hands the menu when it opens it. Pointers are not owned and must outlive the menu.
struct MenuSetup {
    ShapeCache* gump_shapes = nullptr;
    const FontSet* fonts = nullptr;  // null: no texts, no online items, no save/load or credits screens
    const SlotNames* slot_names = nullptr;
    const CreditsData* credits = nullptr;
    Config* settings = nullptr;
    Audio* audio = nullptr;  // null when the game has no sound
    std::function<void()> options_closed;  // called each time the options menu closes
    std::string banner_line_1;
    std::string banner_line_2;
    SaveLoadMenu::DefaultName save_hook;  // the save screen's default description
    bool seasonal = false;
    bool title_list = false;  // the procedural mode's title list is shown and selectable
    MenuOnline* online = nullptr;
};

// The action the game carries out once the menu has finished.
namespace menu_action {
inline constexpr std::int32_t new_game = 0;
inline constexpr std::int32_t load = 1;
inline constexpr std::int32_t save = 2;
inline constexpr std::int32_t quit = 5;
inline constexpr std::int32_t back_to_game = 6;
inline constexpr std::int32_t procedural_game = 7;
}  // namespace menu_action

// The selections of the menu state that are not entries.
namespace menu_selection {
inline constexpr std::int32_t options = 3;
inline constexpr std::int32_t credits = 4;
inline constexpr std::int32_t title_list = 7;
inline constexpr std::int32_t news = 8;
}  // namespace menu_selection

// The game's four ints that outlive the menu: the selection, the save/load slot, the options
// focus and the new-game row.
using MenuState = std::array<std::int32_t, 4>;

class MainMenu {
public:
    static constexpr std::size_t entry_count = 6;

    MainMenu(MenuSetup setup, MenuState& state, bool at_title);

    void draw(Surface8& layer) const;
    void key(std::uint16_t code);
    void mouse_down(std::int32_t x, std::int32_t y);
    void mouse_move(std::int32_t x, std::int32_t y);
    void mouse_up(std::int32_t x, std::int32_t y);
    void update(std::uint32_t frame);
    // Entries 0 to 5, 6 back to the game, 7 the procedural chooser, 8 the news; others nothing.
    void open_entry(std::int32_t n);

    bool finished() const { return finished_; }
    std::int32_t action() const { return action_; }
    std::int32_t chosen_slot() const { return chosen_slot_; }
    const std::string& save_description() const { return save_description_; }
    std::int32_t chosen_row() const { return chosen_row_; }
    // The open sub-screens, null when closed. The game steps the credits and ends them.
    OptionsMenu* options_menu() { return options_.get(); }
    // The capture route of the title menu to the binding screens of its options menu's enhancement
    // pages (see EnhancementsMenu): false, and nothing, while no options menu or no such screen is
    // open.
    bool wants_key_capture() const { return options_ != nullptr && options_->wants_key_capture(); }
    void key_capture(std::uint16_t code) {
        if (options_ != nullptr) options_->key_capture(code);
    }
    bool wants_pad_capture() const { return options_ != nullptr && options_->wants_pad_capture(); }
    void pad_capture(std::int32_t input) {
        if (options_ != nullptr) options_->pad_capture(input);
    }
    CreditsScreen* credits() { return credits_.get(); }
    void end_credits() { credits_.reset(); }
    const OnlineQuestion* online_question() const { return question_.get(); }
    const NewsScreen* news_screen() const { return news_.get(); }
    const UpdateScreen* update_screen() const { return update_.get(); }
    const SaveLoadMenu* save_load_menu() const { return save_load_.get(); }
    const NewGameMenu* new_game_menu() const { return chooser_.get(); }

    // The entry, title list (7) or NEWS label (8) at the point, -1 for none.
    std::int32_t hit_test(std::int32_t x, std::int32_t y) const;
    const std::array<LayerRect, entry_count>& entry_rects() const { return entries_; }
    LayerRect title_list_rect() const { return title_rect_; }
    LayerRect news_label_rect() const;
    // Empty (x1 < x0) unless a newer release is offered.
    LayerRect update_button_rect() const;
    bool has_news() const;

private:
    void poll_sub_screens();
    // Passes the event to the open question, update or news screen and ends it when it is
    // through; false when none is open. Ending the question or the news is the last thing done.
    template <typename Event>
    bool offer_online_screens(Event&& event);
    bool news_or_title_list_key(std::uint16_t code);
    LayerRect rect_of(std::int32_t selection) const;
    void draw_online_items(Surface8& layer) const;
    void draw_banner_line(Surface8& layer, std::int32_t y, const std::string& text) const;
    void finish(std::int32_t action);

    MenuSetup setup_;
    MenuState* state_;
    bool at_title_;
    std::unique_ptr<SaveLoadMenu> save_load_;
    std::unique_ptr<CreditsScreen> credits_;
    std::unique_ptr<OptionsMenu> options_;
    std::unique_ptr<NewGameMenu> chooser_;
    std::unique_ptr<OnlineQuestion> question_;
    std::unique_ptr<NewsScreen> news_;
    std::unique_ptr<UpdateScreen> update_;
    TitleList title_list_{{"HALVROST", "VASTMARK"}};
    LayerRect title_rect_{};
    std::array<LayerRect, entry_count> entries_{};
    std::int32_t pressed_ = -1;
    std::int32_t action_ = menu_action::new_game;
    std::int32_t chosen_slot_ = 0;
    std::string save_description_;
    std::int32_t chosen_row_ = 0;
    bool procedural_ = false;
    bool finished_ = false;
};

// The 73 x 52 seasonal decoration drawn at (250, 133); index 255 is transparent.
void draw_seasonal_picture(Surface8& layer);

}  // namespace halvrost
