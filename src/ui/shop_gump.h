#pragma once
// ShopGump: the shop where the player buys weapons, ammunition and equipment with credits. It
// shows one entry of a STUFF.DAT price list at a time (picture, name, cost, counts), fills a cart
// of up to 128 items, asks for confirmation, gives the bought items to the player and comments
// each step with a short movie clip. The credits are the quality of the player's credits item
// (shape 1261); they are written back to it after a purchase when its family is 1.
//
// States: 0 opening (nothing drawn until the greeting clip), 1 leaving without a purchase, 2 asking
// "Are you sure you\nwant to buy this?", 3 declined, 4 bought, 6 browsing, 7 goodbye after a
// purchase, 8 asking "Do you want\nanything else?". A refused purchase plays sound 176.
//
// The panel sits at ((W - 211) >> 1, ((H - 438) >> 1) - 15); the buttons:
//   0 no, 1 yes, 2 buy, 3 finish, 4 previous, 5 next, 6 none, 7 show list 1, 8 back to the list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "gamedata/bytes.h"
#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/modal_gump.h"
#include "ui/screen_services.h"
#include "ui/shape_buttons.h"
#include "ui/stuff_lists.h"

namespace halvrost {

class World;

namespace shop_state {
inline constexpr std::int32_t opening = 0;
inline constexpr std::int32_t leaving = 1;
inline constexpr std::int32_t confirming = 2;
inline constexpr std::int32_t declined = 3;
inline constexpr std::int32_t bought = 4;
inline constexpr std::int32_t browsing = 6;
inline constexpr std::int32_t goodbye = 7;
inline constexpr std::int32_t asking_more = 8;
}  // namespace shop_state

namespace shop_button {
inline constexpr std::int32_t no = 0;
inline constexpr std::int32_t yes = 1;
inline constexpr std::int32_t buy = 2;
inline constexpr std::int32_t finish = 3;
inline constexpr std::int32_t previous = 4;
inline constexpr std::int32_t next = 5;
inline constexpr std::int32_t idle = 6;
inline constexpr std::int32_t other_list = 7;
inline constexpr std::int32_t back = 8;
inline constexpr std::int32_t count = 9;
}  // namespace shop_button

inline constexpr std::size_t shop_cart_size = 128;
inline constexpr int shop_refused_sound = 176;

// What the Game opens the shop with.
struct ShopOpening {
    Bytes stuff;                            // STATIC/STUFF.DAT, empty when missing
    std::int32_t list = 0;                  // from the script
    std::uint8_t* visited = nullptr;        // set once the first greeting has played; may be null
    bool clips = true;                      // false: no clips and no random numbers
};

struct ShopServices {
    ScreenSound sound;
    ScreenClip clip;
    RandomBelow random;
};

class ShopGump final : public ModalGump {
public:
    // The world, cache and fonts must outlive the screen.
    ShopGump(World& world, ShapeCache& shapes, const FontSet& fonts, ShopOpening opening, ShopServices services,
             std::int32_t screen_width, std::int32_t screen_height);

    void draw(Surface8& layer) override;
    void key(std::uint16_t code) override;
    void mouse_down(std::int32_t x, std::int32_t y) override;
    void mouse_move(std::int32_t x, std::int32_t y) override;
    void mouse_up(std::int32_t x, std::int32_t y) override;
    // Plays the clip a state change is waiting for and moves on.
    void update(std::uint32_t tick) override;
    bool finished() const override { return finished_; }
    bool shows_world() const override { return true; }

    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::int32_t state() const { return state_; }
    std::int32_t credits() const { return credits_; }
    std::int32_t list() const { return list_; }
    std::int32_t selection() const { return selection_; }
    const std::vector<ShopEntry>& entries() const { return entries_; }
    std::size_t cart_count() const { return cart_.size(); }
    // How often the shape is in the cart.
    std::int32_t in_cart(std::uint16_t shape) const;
    bool button_shown(std::int32_t button) const { return !hidden_.at(static_cast<std::size_t>(button)); }
    // Where button b sits on the layer (its frame 0's rectangle).
    LayerRect button_rect(std::int32_t button) const { return buttons_.at(static_cast<std::size_t>(button)).rect; }

private:
    struct CartItem {
        std::uint16_t shape = 0;
        std::uint16_t cost = 0;  // refunded when the item cannot be given
    };

    void load_list(std::int32_t list);
    void clamp_selection();
    void move_selection(std::int32_t step);
    bool valid_selection() const;
    void show_buttons(std::int32_t first, std::int32_t last, bool shown);
    void show_answer_buttons();
    void back_to_browsing();
    void run(std::int32_t button);
    void answer_no();
    void answer_yes();
    void leave();
    void decline();
    void buy();
    void purchase();
    bool give(std::uint16_t shape);
    void finish_shopping();
    void to_state(std::int32_t state);
    void play_clip(std::initializer_list<const char*> names);
    // Plays one of the clips, then asks whether anything else is wanted.
    void ask_for_more(std::initializer_list<const char*> clip_names);
    void draw_entry(Surface8& layer, Font& font);
    void draw_line(Surface8& layer, Font& font, std::int32_t dx, std::int32_t dy, const std::string& text);

    World* world_;
    ShapeCache* shapes_;
    const FontSet* fonts_;
    Bytes stuff_;
    std::uint8_t* visited_;
    bool clips_;
    ShopServices services_;
    std::int32_t x_ = 0, y_ = 0;
    std::int32_t list_ = 0;
    std::int32_t saved_list_ = -1;
    std::int32_t credits_ = 0;
    std::vector<CartItem> cart_;
    std::int32_t state_ = shop_state::opening;
    std::int32_t selection_ = 0;
    std::vector<ShopEntry> entries_;
    bool cart_used_ = false;
    bool bought_ = false;
    bool busy_ = true;
    bool clip_pending_ = true;
    std::vector<ShapeButton> buttons_;
    std::array<bool, shop_button::count> hidden_{};
    std::int32_t held_ = -1;
    bool finished_ = false;
};

}  // namespace halvrost
