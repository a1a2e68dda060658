/*
 * Drives the title menu and the in-game menu. Input goes first to an open online screen (question,
 * update or news), then to the credits, save/load, options or new-game sub-screen, and only then
 * to the NEWS and title-list moves and the six-entry grid. The selection lives in state[0], and
 * the other three MenuState ints are lent to the sub-screens as their lasting state. Sub-screen
 * results are collected by poll_sub_screens after an event is handed on. A result, or an entry
 * such as quit, calls finish, which fixes action_ and stops further keys. draw shows one open
 * sub-screen in place of the menu, or the menu with the question or update screen on top.
 */
#include "ui/main_menu.h"

#include <algorithm>
#include <utility>

#include "gamedata/languages.h"
#include "ui/edition.h"
#include "ui/menu_boxes.h"
#include "ui/menu_colours.h"
#include "ui/menu_keys.h"
#include "ui/menu_text.h"
#include "ui/screen_frames.h"
#include "ui/text_button.h"
#include "ui/update_button_text.h"

namespace halvrost {

namespace {

// Entry i is drawn from screen shape 58 + i, using frame 1 when it is selected and frame 0
// otherwise.
constexpr std::uint16_t first_entry_shape = 58;
// Entry positions: English, French, German.
constexpr std::array<std::array<LayerPoint, 3>, MainMenu::entry_count> entry_places{{
    {{{46, 170}, {46, 170}, {46, 170}}},
    {{{46, 221}, {46, 221}, {46, 221}}},
    {{{46, 271}, {46, 271}, {46, 271}}},
    {{{447, 178}, {447, 178}, {423, 178}}},
    {{{490, 271}, {469, 271}, {456, 271}}},
    {{{551, 318}, {517, 318}, {551, 318}}},
}};
// Entry 2 saves and is refused at the title screen.
constexpr std::int32_t save_entry = 2;
// Entry 6 has no shape of its own; Escape opens it, which returns to the game unless the menu is
// at the title.
constexpr std::int32_t back_entry = 6;
// With x1 below x0, contains is false for every point; this also marks an absent update offer.
constexpr LayerRect empty_rect{0, 0, -1, -1};
constexpr const char* news_label = "NEWS";

std::uint16_t entry_shape(std::size_t entry) { return static_cast<std::uint16_t>(first_entry_shape + entry); }

// Hyphens become spaces and ASCII lower-case letters become upper-case, so "new-dawn" shows as
// "NEW DAWN"; other bytes pass unchanged.
std::string banner_text(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        if (c == '-') c = ' ';
        else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return shown;
}

}  // namespace

MainMenu::MainMenu(MenuSetup setup, MenuState& state, bool at_title)
    : setup_(std::move(setup)), state_(&state), at_title_(at_title) {
    const std::int32_t w = title_list_.width(), h = title_list_.height();
    // The list's inclusive rectangle starts at y 222 and is centred near x 537: a 101-wide list
    // spans x 487 to 587.
    title_rect_ = {537 - w / 2, 222, w - w / 2 + 536, h + 221};
    // The column chosen here indexes entry_places, so the entries move with the edition.
    const std::size_t column = edition_column();
    for (std::size_t i = 0; i < entry_count; ++i) {
        const LayerPoint at = entry_places[i][column];
        const FrameSize size = first_frame_size(*setup_.gump_shapes, entry_shape(i));
        // Each hit rectangle is the entry's first frame size placed at its position, inclusive, so
        // a 100 x 40 frame at (46, 170) covers x 46 to 145 and y 170 to 209.
        entries_[i] = {at.x, at.y, at.x + size.width - 1, at.y + size.height - 1};
    }
    // When the service asks first, the online question opens at once over the menu.
    if (setup_.online != nullptr && setup_.fonts != nullptr && setup_.online->ask_first())
        question_ = std::make_unique<OnlineQuestion>(*setup_.fonts);
    std::int32_t& selection = state[0];
    // A stored NEWS selection falls back to options when no news is offered, so Enter cannot open
    // an absent screen.
    if (selection == menu_selection::news && !has_news()) selection = menu_selection::options;
    // A hidden list must not be reachable with Enter.
    if (selection == menu_selection::title_list && !setup_.title_list) selection = menu_selection::options;
}

bool MainMenu::has_news() const {
    return setup_.online != nullptr && setup_.fonts != nullptr && !setup_.online->news().empty();
}

void MainMenu::finish(std::int32_t action) {
    action_ = action;
    finished_ = true;
}

void MainMenu::open_entry(std::int32_t n) {
    const FontSet* fonts = setup_.fonts;
    switch (n) {
    // The normal and the procedural game share one chooser and its row in state[3]; procedural_
    // tells poll_sub_screens which action to finish with.
    case 0:
    case menu_selection::title_list:
        chooser_ = std::make_unique<NewGameMenu>(*setup_.gump_shapes, (*state_)[3]);
        procedural_ = n == menu_selection::title_list;
        break;
    case 1:
    case save_entry:
        // Save and load need fonts and slot names, and both keep their slot in state[1].
        if (fonts == nullptr || setup_.slot_names == nullptr || (n == save_entry && at_title_)) break;
        save_load_ = std::make_unique<SaveLoadMenu>(*setup_.gump_shapes, *fonts, *setup_.slot_names, (*state_)[1],
                                                    n == save_entry ? save_menu_mode::save : save_menu_mode::load);
        if (n == save_entry && setup_.save_hook) save_load_->set_default_name(setup_.save_hook);
        break;
    case menu_selection::options:
        // Without settings the options entry does nothing; the options menu keeps its focus in
        // state[2].
        if (setup_.settings == nullptr) break;
        options_ = std::make_unique<OptionsMenu>(*setup_.gump_shapes, *setup_.settings, setup_.audio, (*state_)[2],
                                                 fonts, [] {});
        break;
    case menu_selection::credits:
        if (fonts != nullptr && setup_.credits != nullptr)
            credits_ = std::make_unique<CreditsScreen>(*setup_.credits, *fonts);
        break;
    case 5: finish(menu_action::quit); break;
    case back_entry:
        // Quit always ends the menu, but back ends it only in game.
        if (!at_title_) finish(menu_action::back_to_game);
        break;
    case menu_selection::news:
        // has_news also guarantees that fonts is not null here.
        if (has_news()) news_ = std::make_unique<NewsScreen>(*fonts, setup_.online->news(), setup_.online->read_news());
        break;
    default: break;
    }
}

void MainMenu::poll_sub_screens() {
    // A chooser that ends with result 0 closes without starting a game; either way it is dropped.
    if (chooser_ != nullptr && chooser_->done()) {
        if (chooser_->result() != 0) {
            chosen_row_ = chooser_->result();
            finish(procedural_ ? menu_action::procedural_game : menu_action::new_game);
        }
        chooser_.reset();
    }
    if (options_ != nullptr && options_->finished()) {
        // The options menu is dropped before options_closed runs, so the callback already sees it
        // closed.
        options_.reset();
        if (setup_.options_closed) setup_.options_closed();
    }
    if (save_load_ != nullptr && save_load_->finished()) {
        // Only result 1 records the slot and description; any other result closes the screen with
        // nothing done.
        if (save_load_->result() == 1) {
            chosen_slot_ = save_load_->selection();
            save_description_ = save_load_->description();
            finish(save_load_->mode() == save_menu_mode::load ? menu_action::load : menu_action::save);
        }
        save_load_.reset();
    }
}

template <typename Event>
bool MainMenu::offer_online_screens(Event&& event) {
    MenuOnline* online = setup_.online;
    // Only one online screen takes the event, in the order question, update, news, and any open
    // one swallows it so the menu below never reacts.
    if (question_ != nullptr) {
        event(*question_);
        if (question_->answered()) {
            const std::uint8_t mode = question_->answer() ? 1 : 0;
            question_.reset();
            // The question is dropped first, then the answer is stored as 1 for yes and 0 for no.
            online->set_online_mode(mode);
        }
        return true;
    }
    if (update_ != nullptr) {
        event(*update_);
        if (update_->done()) update_.reset();
        return true;
    }
    if (news_ != nullptr) {
        event(*news_);
        if (news_->done()) {
            news_.reset();
            // Closing the news reports it as read to the online service.
            online->mark_news_read();
        }
        return true;
    }
    return false;
}

// The moves between the NEWS label, the title list and their neighbours; false when the key is
// left to the entry grid.
bool MainMenu::news_or_title_list_key(std::uint16_t code) {
    std::int32_t& selection = (*state_)[0];
    const MenuKey move = menu_key_of(code);
    if (has_news()) {
        // With news offered, Up from options reaches NEWS. While NEWS is selected every key is
        // consumed here: Down returns to options, Enter opens the news and Escape leaves in game.
        if (selection == menu_selection::options && move == MenuKey::up) {
            selection = menu_selection::news;
            return true;
        }
        if (selection == menu_selection::news) {
            if (move == MenuKey::down) selection = menu_selection::options;
            else if (move == MenuKey::enter) open_entry(menu_selection::news);
            else if (move == MenuKey::escape && !at_title_) finish(menu_action::back_to_game);
            return true;
        }
    }
    // Without the title list, every remaining key goes to the entry grid.
    if (!setup_.title_list) return false;
    // From a selection, a move gives another; pairs not listed fall through to the entry grid.
    struct Step {
        MenuKey move;
        std::int32_t from, to;
    };
    constexpr std::int32_t list = menu_selection::title_list;
    // Left from the list goes to load (1) and Right from load goes back. Right on the list keeps
    // it there, so the grid's +3 never applies to 7.
    constexpr std::array<Step, 7> steps{{{MenuKey::up, list, menu_selection::options},
                                         {MenuKey::up, menu_selection::credits, list},
                                         {MenuKey::down, list, menu_selection::credits},
                                         {MenuKey::down, menu_selection::options, list},
                                         {MenuKey::left, list, 1},
                                         {MenuKey::right, 1, list},
                                         {MenuKey::right, list, list}}};
    for (const Step& step : steps) {
        if (step.move != move || step.from != selection) continue;
        selection = step.to;
        return true;
    }
    return false;
}

void MainMenu::key(std::uint16_t code) {
    if (finished_) return;
    if (offer_online_screens([code](auto& screen) { screen.key(code); })) return;
    // Any key closes the credits.
    if (credits_ != nullptr) return credits_->close();
    // The first open one of save/load, options and chooser gets the key, and its result is
    // collected right after.
    if (save_load_ != nullptr || options_ != nullptr || chooser_ != nullptr) {
        if (save_load_ != nullptr) save_load_->key(code);
        else if (options_ != nullptr) options_->key(code);
        else chooser_->key(code);
        return poll_sub_screens();
    }
    if (news_or_title_list_key(code)) return;
    std::int32_t& selection = (*state_)[0];
    switch (menu_key_of(code)) {
    case MenuKey::up:
        // Up and Down walk 0 to 5 in order, while Left and Right jump between the column 0 to 2
        // and the column 3 to 5, so Right from 1 selects 4.
        if (selection > 0) --selection;
        break;
    case MenuKey::down:
        if (selection < 5) ++selection;
        break;
    case MenuKey::left:
        if (selection >= 3) selection -= 3;
        break;
    case MenuKey::right:
        if (selection < 3) selection += 3;
        break;
    case MenuKey::enter: open_entry(selection); break;
    // Escape acts as entry 6: back to the game in game, nothing at the title.
    case MenuKey::escape: open_entry(back_entry); break;
    default: break;
    }
}

std::int32_t MainMenu::hit_test(std::int32_t x, std::int32_t y) const {
    // Where they overlap, entries win over the title list, and the title list wins over the NEWS
    // label.
    for (std::size_t i = 0; i < entry_count; ++i)
        if (entries_[i].contains(x, y)) return static_cast<std::int32_t>(i);
    if (setup_.title_list && title_rect_.contains(x, y)) return menu_selection::title_list;
    if (has_news() && news_label_rect().contains(x, y)) return menu_selection::news;
    return -1;
}

LayerRect MainMenu::rect_of(std::int32_t selection) const {
    if (selection >= 0 && selection < static_cast<std::int32_t>(entry_count))
        return entries_[static_cast<std::size_t>(selection)];
    if (selection == menu_selection::title_list) return title_rect_;
    if (selection == menu_selection::news) return news_label_rect();
    return empty_rect;
}

LayerRect MainMenu::news_label_rect() const {
    const std::int32_t width = setup_.fonts != nullptr ? text_width(*setup_.fonts, menu_font::text, translate(news_label)) : 0;
    // The label's right edge stays at 597 while its left edge moves with the translated text, so a
    // 40-wide text starts at x 522.
    return {562 - width, 44, 597, 67};
}

LayerRect MainMenu::update_button_rect() const {
    // No update offer is shown while the online question is open.
    if (setup_.online == nullptr || setup_.fonts == nullptr || question_ != nullptr) return empty_rect;
    const std::string version = setup_.online->newer_release();
    if (version.empty()) return empty_rect;
    const std::int32_t width = text_width(*setup_.fonts, menu_font::text, update_button_text(version));
    // The offer is centred, so a 200-wide text covers x 220 to 419.
    const std::int32_t x0 = (640 - width) / 2;
    return {x0, 389, x0 + width - 1, 412};
}

void MainMenu::mouse_down(std::int32_t x, std::int32_t y) {
    // The credits take no mouse input; the game steps them and ends them.
    if (credits_ != nullptr) return;
    if (offer_online_screens([x, y](auto& screen) { screen.mouse_down(x, y); })) return;
    const bool sub_screen = save_load_ != nullptr || options_ != nullptr || chooser_ != nullptr;
    // The update button is live only over the plain menu. At the title with an installable release
    // it opens the update screen; otherwise it opens the release page.
    if (!sub_screen && !finished_ && update_button_rect().contains(x, y)) {
        if (at_title_ && setup_.online->can_install())
            update_ = std::make_unique<UpdateScreen>(*setup_.fonts, *setup_.online,
                                                     update_button_text(setup_.online->newer_release()));
        else
            setup_.online->open_release_page();
        return;
    }
    if (save_load_ != nullptr || options_ != nullptr) {
        if (save_load_ != nullptr) save_load_->mouse_down(x, y);
        else options_->mouse_down(x, y);
        return poll_sub_screens();
    }
    // The chooser's choice is collected on mouse_up, not here.
    if (chooser_ != nullptr) return chooser_->mouse_down(x, y);
    // A second press while one is held is ignored.
    if (finished_ || pressed_ >= 0) return;
    const std::int32_t hit = hit_test(x, y);
    if (hit < 0) return;
    // The pressed item becomes the selection at once, but it opens only if released over it.
    pressed_ = hit;
    (*state_)[0] = hit;
}

void MainMenu::mouse_move(std::int32_t x, std::int32_t y) {
    if (question_ != nullptr || news_ != nullptr || update_ != nullptr) return;
    if (options_ != nullptr) return options_->mouse_move(x, y);
    if (chooser_ != nullptr) return chooser_->mouse_move(x, y);
    if (save_load_ != nullptr || credits_ != nullptr) return;
    // Moving back over the pressed item reselects it; leaving it does not move the selection.
    if (pressed_ >= 0 && rect_of(pressed_).contains(x, y)) (*state_)[0] = pressed_;
}

void MainMenu::mouse_up(std::int32_t x, std::int32_t y) {
    if (question_ != nullptr || news_ != nullptr || update_ != nullptr) return;
    if (options_ != nullptr || chooser_ != nullptr) {
        if (options_ != nullptr) options_->mouse_up(x, y);
        else chooser_->mouse_up(x, y);
        return poll_sub_screens();
    }
    if (save_load_ != nullptr || credits_ != nullptr || pressed_ < 0) return;
    const std::int32_t entry = pressed_;
    pressed_ = -1;
    // A release over a different item opens nothing.
    if (rect_of(entry).contains(x, y)) open_entry(entry);
}

void MainMenu::update(std::uint32_t frame) {
    if (update_ != nullptr) {
        update_->update();
        if (update_->done()) update_.reset();
    }
    // Options is the only sub-screen given the frame counter.
    if (options_ != nullptr) options_->update(frame);
}

void MainMenu::draw_banner_line(Surface8& layer, std::int32_t y, const std::string& text) const {
    if (text.empty() || setup_.fonts == nullptr) return;
    const std::string shown = banner_text(text);
    const std::int32_t width = text_width(*setup_.fonts, menu_font::banner, shown);
    draw_text_in_colour(layer, *setup_.fonts, menu_font::banner, {(640 - width) / 2, y}, shown, menu_colour::normal);
}

void MainMenu::draw_online_items(Surface8& layer) const {
    const FontSet& fonts = *setup_.fonts;
    const LayerRect update_rect = update_button_rect();
    // An empty rectangle means no newer release, so no offer is drawn.
    if (update_rect.x1 >= update_rect.x0)
        draw_text_in_colour(layer, fonts, menu_font::text, {update_rect.x0, 406},
                            update_button_text(setup_.online->newer_release()), menu_colour::highlighted);
    if (!has_news()) return;
    const std::uint8_t colour =
        (*state_)[0] == menu_selection::news ? menu_colour::highlighted : menu_colour::normal;
    const LayerRect label = news_label_rect();
    draw_rounded_box(layer, label, -1, colour);
    draw_text_in_colour(layer, fonts, menu_font::text, {label.x0 + 18, 61}, translate(news_label), colour);
    const int unread = count_unread_news(setup_.online->news(), setup_.online->read_news());
    if (unread <= 0) return;
    // The badge is a filled disc of radius about 10 around (595, 45), drawn one pixel at a time.
    for (std::int32_t dy = -10; dy <= 10; ++dy)
        for (std::int32_t dx = -10; dx <= 10; ++dx)
            if (dx * dx + dy * dy <= 105) layer.fill_rect(595 + dx, 45 + dy, 595 + dx, 45 + dy, menu_colour::warning);
    // Counts above 9 show as 9+.
    const std::string count = unread > 9 ? "9+" : std::to_string(unread);
    draw_text_in_colour(layer, fonts, menu_font::text, {595 - text_width(fonts, menu_font::text, count) / 2, 51}, count,
                        menu_colour::badge_digits);
}

void MainMenu::draw(Surface8& layer) const {
    // An open sub-screen replaces the whole menu and is checked in this order; the question and
    // update screens are instead drawn over the menu at the end.
    if (news_ != nullptr) return news_->draw(layer);
    if (credits_ != nullptr) return credits_->draw(layer);
    if (save_load_ != nullptr) return save_load_->draw(layer);
    if (options_ != nullptr) return options_->draw(layer);
    if (chooser_ != nullptr) return chooser_->draw(layer);
    layer.fill_rect(0, 0, layer.width - 1, layer.height - 1, menu_colour::black);
    ShapeCache& shapes = *setup_.gump_shapes;
    // Four background frames tile the screen as two rows of two, starting at y 120.
    draw_screen_frame(layer, shapes, 54, 0, 1, 120);
    draw_screen_frame(layer, shapes, 55, 0, 320, 120);
    draw_screen_frame(layer, shapes, 56, 0, 1, 240);
    draw_screen_frame(layer, shapes, 57, 0, 320, 240);
    if (setup_.seasonal) draw_seasonal_picture(layer);
    const std::int32_t selection = (*state_)[0];
    // The selected entry is drawn with frame 1, the others with frame 0.
    for (std::size_t i = 0; i < entry_count; ++i)
        draw_screen_frame(layer, shapes, entry_shape(i), static_cast<std::int32_t>(i) == selection ? 1 : 0,
                          entries_[i].x0, entries_[i].y0);
    if (setup_.title_list)
        title_list_.draw(layer, title_rect_.x0, title_rect_.y0, selection == menu_selection::title_list);
    draw_banner_line(layer, 438, setup_.banner_line_1);
    draw_banner_line(layer, 454, setup_.banner_line_2);
    if (setup_.online != nullptr && setup_.fonts != nullptr) draw_online_items(layer);
    if (question_ != nullptr) question_->draw(layer);
    if (update_ != nullptr) update_->draw(layer);
}

}  // namespace halvrost
