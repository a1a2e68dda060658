// The shop's states, actions, keys and mouse; its drawing is in shop_gump_draw.cpp.
#include "ui/shop_gump.h"

#include <algorithm>
#include <utility>

#include "gamedata/type_flags.h"
#include "ui/screen_keys.h"
#include "ui/shop_items.h"
#include "world/item_table.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t panel_width = 211;
constexpr std::int32_t panel_height = 438;
// With a 640 x 480 screen the panel sits at ((640 - 211) >> 1, ((480 - 438) >> 1) - 15) = (214,
// 6).
constexpr std::int32_t panel_raise = 15;
constexpr std::int32_t main_list = 1;  // the list Tab shows
// Two kinds of ammunition that list 1 offers only when it was opened from these lists on.
constexpr std::uint16_t clip_833 = 833, clip_832 = 832;
// load_list turns these shapes into empty entries unless saved_list_ is at least 5 (for 833) or 6
// (for 832) at the time of loading. Example: list 1 opened from list 5 keeps 833 and hides 832.
constexpr std::int32_t clip_833_from = 5, clip_832_from = 6;

// Each button's screen shape and place on the panel, in button order.
struct ButtonPlace {
    std::uint16_t shape;
    std::int32_t x, y;
};

// The order follows the shop_button ids. Buttons 7 and 8 share one place, and run shows only one
// of the two at a time.
constexpr std::array<ButtonPlace, shop_button::count> button_places{{
    {15, 114, 237}, {16, 17, 237}, {28, 20, 280}, {29, 45, 367}, {13, 15, 212},
    {14, 137, 212}, {26, 76, 212}, {27, 19, 320}, {83, 19, 320},
}};

bool is_no_key(std::uint16_t code) { return code == 'N' || code == 'n'; }

// These are the states in which the Y and N keys are passed on; answer_yes and answer_no act only
// in confirming and asking_more.
bool is_asking(std::int32_t state) {
    return state == shop_state::confirming || state == shop_state::declined || state == shop_state::bought ||
           state == shop_state::asking_more;
}

}  // namespace

// credits_ is a working copy of the purse: buying lowers it at once, while the purse item is
// written only by purchase.
ShopGump::ShopGump(World& world, ShapeCache& shapes, const FontSet& fonts, ShopOpening opening,
                   ShopServices services, std::int32_t screen_width, std::int32_t screen_height)
    : world_(&world),
      shapes_(&shapes),
      fonts_(&fonts),
      stuff_(std::move(opening.stuff)),
      visited_(opening.visited),
      clips_(opening.clips),
      services_(std::move(services)),
      x_((screen_width - panel_width) >> 1),
      y_(((screen_height - panel_height) >> 1) - panel_raise),
      credits_(player_credits(world)) {
    for (std::int32_t b = 0; b < shop_button::count; ++b) {
        const ButtonPlace& place = button_places[static_cast<std::size_t>(b)];
        buttons_.push_back(make_shape_button(shapes, place.shape, b, x_ + place.x, y_ + place.y));
    }
    load_list(opening.list);
    // Buttons 2 to 8 stay hidden until the greeting. Mouse presses are blocked until then because
    // busy_ starts true.
    show_buttons(shop_button::buy, shop_button::back, false);
}

std::int32_t ShopGump::in_cart(std::uint16_t shape) const {
    return static_cast<std::int32_t>(std::ranges::count(cart_, shape, &CartItem::shape));
}

void ShopGump::load_list(std::int32_t list) {
    list_ = list;
    entries_ = read_stuff_list(stuff_, list);
    for (ShopEntry& entry : entries_) {
        if (saved_list_ < clip_833_from && entry.shape == clip_833) entry.shape = 0;
        if (saved_list_ < clip_832_from && entry.shape == clip_832) entry.shape = 0;
    }
    const auto first = std::ranges::find_if(entries_, [](const ShopEntry& e) { return e.shape != 0; });
    // When no entry has a shape, selection_ becomes entries_.size(), which is out of range;
    // valid_selection then refuses it and clamp_selection pulls it back.
    selection_ = static_cast<std::int32_t>(first - entries_.begin());
}

void ShopGump::clamp_selection() {
    const auto count = static_cast<std::int32_t>(entries_.size());
    if (selection_ >= count) selection_ = count - 1;
    if (selection_ < 0) selection_ = 0;
}

void ShopGump::move_selection(std::int32_t step) {
    const auto count = static_cast<std::int32_t>(entries_.size());
    for (std::int32_t i = 0; i < count; ++i) {
        // The index wraps both ways: with 5 entries, selection 0 and step -1 gives ((0 - 1) % 5 +
        // 5) % 5 = 4. At most one pass is made, so a list where every shape is 0 cannot loop
        // forever.
        selection_ = ((selection_ + step) % count + count) % count;
        if (entries_[static_cast<std::size_t>(selection_)].shape != 0) break;
    }
    clamp_selection();
}

bool ShopGump::valid_selection() const {
    return selection_ >= 0 && selection_ < static_cast<std::int32_t>(entries_.size()) &&
           entries_[static_cast<std::size_t>(selection_)].shape != 0;
}

void ShopGump::show_buttons(std::int32_t first, std::int32_t last, bool shown) {
    // The range is inclusive at both ends.
    for (std::int32_t b = first; b <= last; ++b) hidden_[static_cast<std::size_t>(b)] = !shown;
}

void ShopGump::show_answer_buttons() {
    show_buttons(shop_button::buy, shop_button::back, false);
    show_buttons(shop_button::no, shop_button::yes, true);
}

void ShopGump::back_to_browsing() {
    state_ = shop_state::browsing;
    show_buttons(shop_button::no, shop_button::yes, false);
    show_buttons(shop_button::buy, shop_button::other_list, true);
    // After a purchase or a decline the cart is empty, so finishing again without buying leads to
    // leaving rather than a second confirmation.
    cart_used_ = false;
    clamp_selection();
}

void ShopGump::to_state(std::int32_t state) {
    state_ = state;
    // The state changes at once, but its clip and follow-up step wait for the next update.
    clip_pending_ = true;
}

void ShopGump::play_clip(std::initializer_list<const char*> names) {
    if (!clips_) return;
    const auto n = static_cast<std::int32_t>(names.size());
    // Without a random function, or when it returns a number out of range, the first name is used.
    // With clips off, no random number is drawn at all.
    std::int32_t index = services_.random ? services_.random(n) : 0;
    if (index < 0 || index >= n) index = 0;
    if (services_.clip) services_.clip(names.begin()[index]);
}

void ShopGump::ask_for_more(std::initializer_list<const char*> clip_names) {
    play_clip(clip_names);
    state_ = shop_state::asking_more;
    show_answer_buttons();
}

void ShopGump::update(std::uint32_t) {
    if (finished_ || !clip_pending_) return;
    clip_pending_ = false;
    switch (state_) {
        case shop_state::opening:
            // A null visited counts as already visited, so one of the three later greetings plays.
            if (visited_ && *visited_ == 0) {
                *visited_ = 1;
                play_clip({"17a"});
            } else {
                play_clip({"18a", "18b", "18c"});
            }
            busy_ = false;
            back_to_browsing();
            break;
        case shop_state::leaving: ask_for_more({"19c", "19d"}); break;
        case shop_state::confirming:
            play_clip({"21a", "21b"});
            show_answer_buttons();
            break;
        case shop_state::declined: ask_for_more({"21e", "21f"}); break;
        case shop_state::bought: ask_for_more({"21c", "21d"}); break;
        // The screen finishes one update after leave: the goodbye state is handled here.
        case shop_state::goodbye: finished_ = true; break;
        default: break;
    }
}

void ShopGump::leave() {
    if (bought_) to_state(shop_state::goodbye);
    else finished_ = true;
}

void ShopGump::decline() {
    // The screen's credits are reloaded from the world, which undoes the cost of everything that
    // was in the cart.
    credits_ = player_credits(*world_);
    cart_.clear();
    to_state(shop_state::declined);
}

void ShopGump::answer_no() {
    if (state_ == shop_state::asking_more) leave();
    else if (state_ == shop_state::confirming) decline();
}

void ShopGump::answer_yes() {
    if (state_ == shop_state::asking_more) back_to_browsing();
    else if (state_ == shop_state::confirming) purchase();
}

// Gives one bought item to the player; false when it could not be made or taken, and then nothing
// of it is left in the world.
bool ShopGump::give(std::uint16_t shape) {
    std::uint16_t id = 0;
    try {
        // A full item table is reported by exception; an id of 0 is a second way of failing.
        id = world_->create_item(shape, 0);
    } catch (const ItemTableFull&) {
        return false;
    }
    if (id == 0) return false;
    world_->place_held(0, 0, 0);
    if (world_->give_item(id, false)) return true;
    // The item is destroyed only if it still exists, so nothing that could not be given stays in
    // the world.
    if (world_->find_item(id)) world_->destroy_item(id);
    return false;
}

void ShopGump::purchase() {
    // The player never pays for an item that does not arrive.
    for (const CartItem& item : std::exchange(cart_, {}))
        if (!give(item.shape)) credits_ += item.cost;
    Item* purse = world_->find_item(world_->find_in_inventory(shop_shape::credits));
    // The purse is written only when its family matches. Otherwise the new credits stay in this
    // screen only.
    if (purse && world_->shape_family(shop_shape::credits) == shop_credits_family)
        purse->quality = static_cast<std::uint16_t>(credits_);
    bought_ = true;
    to_state(shop_state::bought);
}

void ShopGump::buy() {
    if (state_ != shop_state::browsing || !valid_selection()) return;
    const ShopEntry entry = entries_[static_cast<std::size_t>(selection_)];
    const bool allowed = credits_ - entry.cost >= 0 && world_->can_take(entry.shape) &&
                         owned_count(*world_, entry.shape) + in_cart(entry.shape) < purchase_cap(*world_, entry.shape);
    if (!allowed) {
        if (services_.sound) services_.sound(shop_refused_sound);
        return;
    }
    // A full cart refuses silently, without the sound.
    if (cart_.size() >= shop_cart_size) return;
    credits_ -= entry.cost;
    cart_used_ = true;
    cart_.push_back({entry.shape, entry.cost});
}

void ShopGump::finish_shopping() {
    if (saved_list_ >= 0) {
        // Finishing from list 1 goes back to the list the shop was opened on.
        load_list(saved_list_);
        saved_list_ = -1;
    }
    if (cart_used_) {
        to_state(shop_state::confirming);
    } else {
        // Leaving without buying resets the working credits from the world.
        credits_ = player_credits(*world_);
        to_state(shop_state::leaving);
    }
}

void ShopGump::run(std::int32_t button) {
    switch (button) {
        case shop_button::no: answer_no(); break;
        case shop_button::yes: answer_yes(); break;
        case shop_button::buy: buy(); break;
        case shop_button::finish: finish_shopping(); break;
        case shop_button::previous: move_selection(-1); break;
        case shop_button::next: move_selection(1); break;
        case shop_button::other_list:
            // Switching is ignored when already away from the saved list, so saved_list_ always
            // holds the list to come back to.
            if (saved_list_ >= 0) break;
            show_buttons(shop_button::back, shop_button::back, true);
            show_buttons(shop_button::other_list, shop_button::other_list, false);
            saved_list_ = list_;
            load_list(main_list);
            break;
        case shop_button::back:
            if (saved_list_ < 0) break;
            show_buttons(shop_button::other_list, shop_button::other_list, true);
            show_buttons(shop_button::back, shop_button::back, false);
            load_list(saved_list_);
            saved_list_ = -1;
            break;
        default: break;
    }
}

void ShopGump::key(std::uint16_t code) {
    if (finished_) return;
    const bool browsing = state_ == shop_state::browsing;
    // In any state other than browsing, confirming or asking_more, Escape ends the screen at once,
    // without a clip.
    if (code == screen_key::escape) {
        if (browsing) run(shop_button::finish);
        else if (state_ == shop_state::confirming) decline();
        else if (state_ == shop_state::asking_more) leave();
        else finished_ = true;
    } else if (screen_key::is_yes_letter(code)) {
        if (is_asking(state_)) answer_yes();
    } else if (is_no_key(code)) {
        if (is_asking(state_)) answer_no();
    } else if (!browsing) {
        return;
    } else if (code == screen_key::enter || code == ' ') {
        buy();
    } else if (code == screen_key::tab) {
        // On list 1 Tab acts as back. That does nothing when the shop was opened on list 1,
        // because saved_list_ is then -1.
        run(list_ == main_list ? shop_button::back : shop_button::other_list);
    } else if (code == screen_key::left || code == screen_key::right) {
        move_selection(code == screen_key::left ? -1 : 1);
    }
}

void ShopGump::mouse_down(std::int32_t px, std::int32_t py) {
    // Only one button is held at a time, and none can be pressed before the greeting.
    if (finished_ || busy_ || held_ >= 0) return;
    for (std::int32_t b = 0; b < shop_button::count; ++b) {
        ShapeButton& button = buttons_[static_cast<std::size_t>(b)];
        // Hidden buttons are skipped; among the rest, the lowest id that is hit wins.
        if (hidden_[static_cast<std::size_t>(b)] || !button.hit_test(px, py)) continue;
        held_ = b;
        button.lit = true;
        return;
    }
}

void ShopGump::mouse_move(std::int32_t px, std::int32_t py) {
    if (held_ < 0) return;
    ShapeButton& button = buttons_[static_cast<std::size_t>(held_)];
    button.lit = button.hit_test(px, py);
}

void ShopGump::mouse_up(std::int32_t px, std::int32_t py) {
    if (held_ < 0) return;
    // held_ is cleared before run, and the button goes dark even when it was hit.
    ShapeButton& button = buttons_[static_cast<std::size_t>(std::exchange(held_, -1))];
    const bool hit = button.hit_test(px, py);
    button.lit = false;
    // A release after the screen has finished runs nothing.
    if (hit && !finished_) run(button.id);
}

}  // namespace halvrost
