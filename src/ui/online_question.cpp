/*
 * Draws the online-updates question as a framed panel with YES and NO boxes and turns keys and
 * clicks into one final answer. choice_ tracks the highlighted box. answer_with fixes answer_ and
 * answered_, and after that every key and click is ignored.
 */
#include "ui/online_question.h"

#include "gamedata/languages.h"
#include "ui/menu_boxes.h"
#include "ui/menu_colours.h"
#include "ui/menu_keys.h"
#include "ui/menu_text.h"
#include "ui/screen_keys.h"
#include "ui/text_button.h"

namespace halvrost {

namespace {

constexpr LayerRect yes_box{180, 276, 309, 299};
constexpr LayerRect no_box{330, 276, 459, 299};

// Each box is 130 pixels wide and the label is centred inside it: a 40-pixel label starts 45
// pixels in.
void draw_answer(Surface8& layer, const FontSet& fonts, LayerRect box, const char* label, bool current) {
    const std::uint8_t colour = current ? menu_colour::highlighted : menu_colour::normal;
    draw_rounded_box(layer, box, -1, colour);
    const char* shown = translate(label);
    draw_text_in_colour(layer, fonts, menu_font::text,
                        {box.x0 + (130 - text_width(fonts, menu_font::text, shown)) / 2, 293}, shown, colour);
}

}  // namespace

void OnlineQuestion::draw(Surface8& layer) const {
    draw_rounded_box(layer, {80, 150, 559, 329}, menu_colour::black, menu_colour::panel_frame);
    draw_rounded_box(layer, {83, 153, 556, 326}, -1, menu_colour::panel_frame);
    draw_centred_text(layer, *fonts_, 186, "ONLINE UPDATES", menu_colour::highlighted);
    draw_centred_text(layer, *fonts_, 222, "CHECK ONLINE FOR NEW VERSIONS", menu_colour::normal);
    draw_centred_text(layer, *fonts_, 244, "AND NEWS OF THE PORT?", menu_colour::normal);
    draw_answer(layer, *fonts_, yes_box, "YES", choice_);
    draw_answer(layer, *fonts_, no_box, "NO", !choice_);
}

void OnlineQuestion::answer_with(bool yes) {
    choice_ = yes;
    // choice_ is set too, so the highlight matches the answer that was given.
    answer_ = yes;
    answered_ = true;
}

void OnlineQuestion::key(std::uint16_t code) {
    if (answered_) return;
    // N is checked before the yes letters, so it always answers no.
    if (code == 'N' || code == 'n') return answer_with(false);
    if (screen_key::is_yes_letter(code)) return answer_with(true);
    switch (menu_key_of(code)) {
    case MenuKey::enter: answer_with(choice_); break;
    case MenuKey::escape: answer_with(false); break;
    case MenuKey::none: break;
    // Any other recognised menu key, such as an arrow, flips the highlight between YES and NO.
    default: choice_ = !choice_; break;
    }
}

void OnlineQuestion::mouse_down(std::int32_t x, std::int32_t y) {
    if (answered_) return;
    if (yes_box.contains(x, y)) answer_with(true);
    else if (no_box.contains(x, y)) answer_with(false);
}

}  // namespace halvrost
