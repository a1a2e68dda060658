/*
 * Runs the help screen as a modal gump. Keys and button releases move state_, and apply_state
 * turns each state into a page to show or into finishing. shown_ picks the page whose picture draw
 * shows and whose palette palette returns, with black when that page did not load. update walks
 * through frame counts and, on the hidden page only, now and then plays a random sound through the
 * given callbacks.
 */
#include "ui/help_screen.h"

#include <array>
#include <cstddef>
#include <utility>

#include "gamedata/languages.h"
#include "ui/picture_copy.h"
#include "ui/screen_keys.h"

namespace halvrost {

namespace {

constexpr std::int32_t buttons_y = 449;
constexpr std::int32_t next_id = 0;
constexpr std::int32_t close_id = 1;
constexpr std::int32_t hidden_state = 4;
constexpr std::int32_t hidden_page = 2;
constexpr std::int32_t sound_chance = 8000;
constexpr std::array<std::int32_t, 5> hidden_page_sounds{184, 98, 103, 10, 11};

struct ButtonColumns {
    std::int32_t next_x;
    std::int32_t close_x;
};

// The next button's x depends on the game data's language, and every language other than 1 and 2
// shares the default columns.
ButtonColumns button_columns() {
    switch (game_data_language()) {
    case 1: return {493, 549};  // English
    case 2: return {466, 549};  // German
    default: return {410, 516};
    }
}

const Palette black_palette{};

}  // namespace

HelpScreen::HelpScreen(ShapeCache& cache, const HelpPages& pages, Random random, PlaySound play_sound)
    : pages_(&pages), random_(std::move(random)), play_sound_(std::move(play_sound)) {
    const ButtonColumns columns = button_columns();
    buttons_.add(cache, screen_shape::help_next, next_id, columns.next_x, buttons_y);
    buttons_.add(cache, screen_shape::help_close, close_id, columns.close_x, buttons_y);
    show(0);
}

// States 0 and 1 are the two ordinary pages, 2 is past the last one and ends the screen, and 4 is
// the hidden page. Any other state leaves the shown page as it is; from page 1, for example, Next
// makes state 2 and sets finished_.
void HelpScreen::apply_state() {
    switch (state_) {
    case -1: state_ = 0; break;  // the first page cannot be turned back
    case 0: show(0); break;
    case 1: show(1); break;
    case 2: finished_ = true; break;
    case hidden_state: show(hidden_page); break;
    default: break;
    }
}

void HelpScreen::key(std::uint16_t code) {
    if (finished_) return;
    // Any key on the hidden page first drops the state back to 0, so Next then gives state 1 and
    // shows page 1.
    if (state_ == hidden_state) state_ = 0;
    switch (code) {
    case screen_key::escape:
    case 'X':
    case 'x': finished_ = true; return;
    case 'E':
    case 'e': sequence_ = 1; return;
    case '-':
        if (sequence_ == 0) return;
        // E sets sequence_ to 1 and each '-' counts it up, so the third '-' finds 3 (1→2, 2→3,
        // 3→4) and shows the hidden page.
        if (sequence_++ == 3) {
            state_ = hidden_state;
            show(hidden_page);
        }
        return;
    case 'N':
    case 'n':
    case screen_key::right:
    case screen_key::down: ++state_; apply_state(); break;
    case screen_key::up:
    case screen_key::left: --state_; apply_state(); break;
    default: break;
    }
    // Keys that return early keep the sequence; every other key, arrows and N included, breaks it.
    if (!finished_) sequence_ = 0;
}

void HelpScreen::mouse_down(std::int32_t x, std::int32_t y) { buttons_.mouse_down(x, y); }

void HelpScreen::mouse_move(std::int32_t x, std::int32_t y) { buttons_.mouse_move(x, y); }

void HelpScreen::mouse_up(std::int32_t x, std::int32_t y) {
    if (finished_) return;
    // The hidden page's state is not reset here, so the next button moves it past 4 and the
    // picture stays.
    switch (buttons_.release(x, y)) {
    case next_id: ++state_; apply_state(); break;
    case close_id: finished_ = true; break;
    default: break;
    }
}

// The first call only records the count, so frames from before the screen opened never roll for a
// sound.
void HelpScreen::update(std::uint32_t frame_count) {
    if (!started_) {
        started_ = true;
        last_frame_ = frame_count;
        return;
    }
    // A count that went back (a world reset) restarts the stepping rather than counting on
    // through the whole 32-bit range.
    if (frame_count < last_frame_) last_frame_ = frame_count;
    // One roll per frame that passed, so a long gap between calls rolls as many times as frames
    // went by.
    while (last_frame_ != frame_count) {
        ++last_frame_;
        if (state_ != hidden_state) continue;
        if (random_(sound_chance) != 1) continue;
        const std::int32_t pick = random_(static_cast<std::int32_t>(hidden_page_sounds.size()));
        // The range check keeps a Random that returns a value outside 0 to n - 1 from indexing
        // past the table.
        if (pick >= 0 && pick < static_cast<std::int32_t>(hidden_page_sounds.size()))
            play_sound_(hidden_page_sounds[static_cast<std::size_t>(pick)]);
    }
}

void HelpScreen::draw(Surface8& layer) {
    const HelpPage* page = shown_page();
    if (page != nullptr) show_picture(layer, page->width, page->height, page->pixels);
    else show_picture(layer, 0, 0, {});
    buttons_.draw(layer);
}

const HelpPage* HelpScreen::shown_page() const {
    if (shown_ < 0) return nullptr;
    // shown_ stays from 0 to 2, because show is only ever called with 0, 1 or hidden_page.
    const HelpPage& page = (*pages_)[static_cast<std::size_t>(shown_)];
    return page.loaded ? &page : nullptr;
}

const std::uint8_t* HelpScreen::palette() const {
    const HelpPage* page = shown_page();
    return page != nullptr ? page->palette.data() : black_palette.data();
}

}  // namespace halvrost
