// Drawing the shop: the panel, the question of the state, the selected entry and the buttons.
#include <algorithm>
#include <optional>
#include <string_view>

#include "gamedata/languages.h"
#include "ui/number_line.h"
#include "ui/screen_frames.h"
#include "ui/shop_gump.h"
#include "ui/shop_items.h"

namespace halvrost {

namespace {

constexpr std::int32_t shop_font = 6;

struct Piece {
    std::uint16_t shape;
    std::int32_t x, y;
};
// Four screen shapes drawn at frame 0. Their offsets are relative to the gump origin x_, y_, like
// every text position below.
constexpr std::array<Piece, 4> background{{{22, 3, 0}, {23, 0, 71}, {24, 5, 204}, {25, 9, 362}}};

constexpr std::int32_t text_x = 25;
constexpr std::int32_t question_y = 90;
constexpr std::int32_t question_line_height = 8;
constexpr std::int32_t icon_x = 108, icon_y = 131;
constexpr std::int32_t name_y = 163, cost_y = 173, cart_y = 183, owned_y = 193;
constexpr std::int32_t credits_x = 29, credits_y = 56;

// Any state other than confirming or asking_more gives null, so draw shows no question.
const char* question(std::int32_t state) {
    if (state == shop_state::confirming) return "Are you sure you\nwant to buy this?";
    if (state == shop_state::asking_more) return "Do you want\nanything else?";
    return nullptr;
}

}  // namespace

void ShopGump::draw_line(Surface8& layer, Font& font, std::int32_t dx, std::int32_t dy, const std::string& text) {
    font.draw_text(layer, x_ + dx, y_ + dy, text, x_ + dx);
}

void ShopGump::draw_entry(Surface8& layer, Font& font) {
    // The caller has already checked selection_ against entries_, and draw_entry is only called
    // from draw.
    const ShopEntry entry = entries_[static_cast<std::size_t>(selection_)];
    // With no look, the icon, name, cost and counts are all skipped, but the credits line below is
    // still drawn.
    if (const std::optional<ShopItemLook> look = shop_item_look(*world_, entry.shape)) {
        draw_screen_frame(layer, *shapes_, look->icon_shape, look->icon_frame, x_ + icon_x, y_ + icon_y);
        draw_line(layer, font, text_x, name_y, look->name);
        draw_line(layer, font, text_x, cost_y, number_line("Cost:%u", entry.cost));
        draw_line(layer, font, text_x, cart_y, number_line("Purchased:%02u", in_cart(entry.shape)));
        draw_line(layer, font, text_x, owned_y, number_line("Owned:%02u", owned_count(*world_, entry.shape)));
    }
    draw_line(layer, font, credits_x, credits_y, number_line("Credits:%ld", credits_));
}

void ShopGump::draw(Surface8& layer) {
    // While busy_, nothing is drawn, not even the background.
    if (busy_) return;
    for (const Piece& piece : background) draw_screen_frame(layer, *shapes_, piece.shape, 0, x_ + piece.x, y_ + piece.y);
    Font font(*fonts_, shop_font);
    if (const char* text = question(state_)) {
        const std::string_view lines = translate(text);
        std::int32_t dy = question_y;
        // The loop runs while start <= size. For "Do you want\nanything else?" it draws "Do you
        // want" at dy 90, then "anything else?" at 98, and start ends past the size. An empty
        // translation still draws one empty line.
        for (std::size_t start = 0; start <= lines.size(); dy += question_line_height) {
            const std::size_t end = std::min(lines.find('\n', start), lines.size());
            draw_line(layer, font, text_x, dy, std::string(lines.substr(start, end - start)));
            start = end + 1;
        }
    }
    // The selected entry is only shown while browsing. A negative or too large selection_ shows
    // none.
    if (state_ == shop_state::browsing && selection_ >= 0 && selection_ < static_cast<std::int32_t>(entries_.size()))
        draw_entry(layer, font);
    for (std::size_t b = 0; b < buttons_.size(); ++b) {
        // hidden_ is indexed in parallel with buttons_. Button rects are drawn as stored, without
        // adding x_ and y_, and a lit button uses frame 1.
        if (hidden_[b]) continue;
        const ShapeButton& button = buttons_[b];
        draw_screen_frame(layer, *shapes_, button.shape, button.lit ? 1 : 0, button.rect.x0, button.rect.y0);
    }
}

}  // namespace halvrost
