// The sample data's screens as a newcomer reads them in a game, each opened by the keys that open
// it: letters count where they stand out from their ground with a readable contrast.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/launch_options.h"
#include "game_fixture.h"
#include "gamedata/font.h"
#include "gamedata/languages.h"
#include "support/screen_text.h"
#include "ui/computer_gump.h"
#include "ui/help_screen.h"
#include "ui/keypad_gump.h"
#include "ui/layer_geometry.h"
#include "sample-data/picture_text.h"
#include "ui/load_gump.h"
#include "ui/message_dialog.h"
#include "ui/number_line.h"
#include "ui/options_gump.h"
#include "ui/shape_dialog.h"
#include "ui/shop_gump.h"
#include "world/player/key_modifiers.h"
#include "world/world.h"

namespace halvrost::testing::readable {
namespace {

// A key as the window reports it: PC scan code, extended flag and character.
struct Stroke {
    std::uint8_t scan;
    std::uint8_t character = 0;
    bool extended = false;
    std::uint16_t modifiers = 0;
};
constexpr Stroke f1{0x3B}, f2{0x3C}, f4{0x3E}, f5{0x3F}, f8{0x42}, yes_key{0x15, 'y'};
constexpr Stroke enter{0x1C, 13}, escape{0x01, 27}, backspace{0x0E, 8}, down{0x50, 0, true}, right{0x4D, 0, true};
constexpr Stroke next_page{0x31, 'n'}, alt_x{0x2D, 'x', false, key_mod::alt}, search{0x1F, 's'};
constexpr Stroke search_next{0x34, '.'}, use_marked{0x16, 'u'};

void press(Game& game, const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) {
        game.key_event(s.scan, s.extended, true, s.modifiers, s.character);
        game.key_event(s.scan, s.extended, false, s.modifiers, 0);
    }
}

// The digit keys of the top row: scan codes 2 to 10 for 1 to 9, 11 for 0.
void type_digits(Game& game, const std::string& digits) {
    for (const char d : digits)
        press(game,
              {Stroke{static_cast<std::uint8_t>(d == '0' ? 0x0B : 0x01 + (d - '0')), static_cast<std::uint8_t>(d)}});
}

Surface8 rendered(Game& game) {
    Surface8 frame(640, 480, 0);
    game.render(frame, nullptr);
    return frame;
}

template <typename Screen>
const Screen* screen(Game& game) {
    return dynamic_cast<const Screen*>(game.modal());
}

std::size_t marks_in(Game& game, const Surface8& frame, const LayerRect& r) {
    return letter_marks(frame, game.world().palette, r.x0, r.y0, r.x1, r.y1);
}

// The colours of the one-pixel ring just outside the rectangle.
std::set<std::uint8_t> ring_colours(const Surface8& frame, const LayerRect& r) {
    std::set<std::uint8_t> colours;
    for (std::int32_t x = r.x0 - 1; x <= r.x1 + 1; ++x)
        for (const std::int32_t y : {r.y0 - 1, r.y1 + 1}) colours.insert(colour_at(frame, x, y));
    for (std::int32_t y = r.y0; y <= r.y1; ++y)
        for (const std::int32_t x : {r.x0 - 1, r.x1 + 1}) colours.insert(colour_at(frame, x, y));
    return colours;
}

// Whether the frame shows the word in the sample pictures' 5 x 7 letters drawn at scale 2, in one
// colour on a ground without it, its left edge in columns x0 to x1.
bool shows_word(const Surface8& frame, std::string_view word, std::int32_t x0, std::int32_t x1) {
    constexpr int scale = 2, ink = 1;
    sample::Picture word_picture(sample::text_width(word, scale) + 2, 7 * scale + 2, 0, 0, 0);
    sample::write_text(word_picture, word, ink, 1, 1, scale);
    // The word's first ink pixel gives the colour it is looked for in.
    const auto first = std::find(word_picture.pixels.begin(), word_picture.pixels.end(), ink);
    const auto at = static_cast<int>(first - word_picture.pixels.begin());
    const int first_x = at % word_picture.width, first_y = at / word_picture.width;
    for (std::int32_t y = 0; y + word_picture.height <= frame.height; ++y)
        for (std::int32_t x = x0; x <= x1 && x + word_picture.width <= frame.width; ++x) {
            const std::uint8_t colour = colour_at(frame, x + first_x, y + first_y);
            bool same = true;
            for (int py = 0; py < word_picture.height && same; ++py)
                for (int px = 0; px < word_picture.width && same; ++px)
                    same = (colour_at(frame, x + px, y + py) == colour) == (word_picture.at(px, py) == ink);
            if (same) return true;
        }
    return false;
}

// Each question and notice of the function keys, Alt+X and the notices after a save and a load, as
// a new game shows it over the world: its picture carries its words, with its buttons' answers.
TEST(ReadableScreens, QuestionsAndNoticesCarryTheirWords) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    struct Case {
        const char* name;
        std::vector<Stroke> keys;
        bool load_tick;
    };
    const Case cases[] = {
        {"F5, the quick save question", {f5}, false}, {"the notice after the quick save", {f5, yes_key}, false},
        {"F4, the quick load question", {f4}, false}, {"the notice after the quick load", {f4, yes_key}, true},
        {"Alt+X, the quit question", {alt_x}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(*game, c.keys);
        if (c.load_tick) game->tick(capture_dt);
        const auto* dialog = screen<ShapeDialog>(*game);
        ASSERT_NE(dialog, nullptr);
        // A title and the keys that answer it: a dozen letters at least.
        EXPECT_GE(marks_in(*game, rendered(*game), dialog->rect()), 12u);
        press(*game, {escape});
        ASSERT_EQ(game->modal(), nullptr);
    }
}

// F8 on the sample data's own saved games: every one of the ten is listed with its description,
// and the selected row's outline stands out from the rows' borders, so that Down visibly moves it.
TEST(ReadableScreens, TheLoadListShowsTheSampleSavesAndWhereTheSelectionIs) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    game->set_save_folder(sample_data_folder() / "SAVEGAME");
    press(*game, {f8});
    const auto* list = screen<LoadGump>(*game);
    ASSERT_NE(list, nullptr);
    const auto& rows = list->menu().rows();
    constexpr std::uint8_t outline = 253;
    const auto outlined = [&](const Surface8& frame) {
        std::vector<std::size_t> found;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (colour_at(frame, rows[r].x1, rows[r].y0) == outline &&
                colour_at(frame, rows[r].x0, rows[r].y1) == outline)
                found.push_back(r);
        return found;
    };
    const Surface8 first = rendered(*game);
    for (std::size_t r = 0; r < 10; ++r)
        EXPECT_GE(marks_in(*game, first, rows[r]), 5u) << "the description of slot " << r + 1;
    EXPECT_EQ(outlined(first), std::vector<std::size_t>{0});
    const auto& palette = game->world().palette;
    const std::uint8_t border = colour_at(first, rows[1].x0 + 2, rows[1].y0);  // past the cut corner
    const std::uint8_t fill = background_colour(first, rows[1].x0, rows[1].y0, rows[1].x1, rows[1].y1);
    // Lines of a graphic want a contrast of 3 at least.
    EXPECT_GE(contrast_ratio(palette, outline, border), 3.0) << "the outline against an unselected row's border";
    EXPECT_GE(contrast_ratio(palette, outline, fill), 3.0) << "the outline against the rows' fill";

    press(*game, {down});
    EXPECT_EQ(outlined(rendered(*game)), std::vector<std::size_t>{1});

    // All twelve rows, the autosave's last, lie on the list's panel, never on the screen's black.
    ASSERT_EQ(rows.size(), 12u);
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_FALSE(ring_colours(first, rows[r]).contains(0)) << "row " << r + 1;
}

// The status bar of a new game in the first effect room, where the player holds a pistol: the
// ammunition box shows its two numbers, the rounds loaded and the rounds carried, in digits that
// read on the box.
TEST(ReadableScreens, TheStatusBarsAmmunitionDigitsRead) {
    const GameFolder folder("effects");
    const auto game = folder.make_game();
    constexpr std::int32_t marks_room = 22;
    game->set_start(marks_room, static_cast<std::uint16_t>(default_arrival_egg));
    game->new_game(2);
    game->tick(capture_dt);
    const Surface8 frame = rendered(*game);
    // Box 1, from the box's left edge to its right, between its top and bottom lines.
    constexpr LayerRect ammunition_box{143, 451, 252, 474};
    EXPECT_GE(marks_in(*game, frame, ammunition_box), 2u);
}

// The status bar of a new game: every box it shows (the selected item, hit points and energy, no
// weapon yet) ends inside the screen, its right edge drawn in the colour of its left edge before
// the screen's last column.
TEST(ReadableScreens, TheStatusBarFitsTheScreen) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    const Surface8 frame = rendered(*game);
    constexpr std::int32_t top_row = 451;  // just inside the boxes' top edge, above what they show
    for (const std::int32_t box : {2, 3, 4}) {
        const std::int32_t x0 = 15 + 127 * box;
        const std::uint8_t edge = colour_at(frame, x0, top_row);
        std::int32_t right = -1;
        for (std::int32_t x = x0 + 1; x < 640 && right < 0; ++x)
            if (colour_at(frame, x, top_row) == edge) right = x;
        EXPECT_GT(right, x0 + 100) << "box " << box << " shows its right edge";
    }
}

// F1 in every sample game folder: both pages are words on a plain ground, with buttons that say
// what they do; F2: each slider of the options menu is labelled.
TEST(ReadableScreens, HelpPagesAndTheOptionsSlidersCarryWords) {
    for (const char* variant : {"complete", "effects"}) {
        SCOPED_TRACE(variant);
        const GameFolder folder(variant);
        const auto game = folder.make_started_game();
        press(*game, {f1});
        for (int page = 0; page < 2; ++page) {
            ASSERT_NE(screen<HelpScreen>(*game), nullptr) << "page " << page;
            const Surface8 frame = rendered(*game);
            EXPECT_GE(marks_in(*game, frame, {0, 0, 639, 440}), 150u) << "page " << page;
            // NEXT and CLOSE, where the French data puts the buttons.
            for (const LayerRect button : {LayerRect{410, 449, 449, 468}, LayerRect{516, 449, 555, 468}})
                EXPECT_GE(marks_in(*game, frame, button), 4u) << "a button of page " << page;
            press(*game, {next_page});
        }
        EXPECT_EQ(game->modal(), nullptr);
    }

    const GameFolder folder;
    const auto game = folder.make_started_game();
    press(*game, {f2});
    auto* options = dynamic_cast<OptionsGump*>(game->modal());
    ASSERT_NE(options, nullptr);
    const Surface8 frame = rendered(*game);
    struct Slider {
        const char* name;
        LayerRect row;
        std::int32_t knob_x, knob_y;
    };
    // The sample's knob (screen shape 48) is 6 x 10; the mouse speed's knob stands at 0, 7, 15 or 22
    // steps of 6 pixels for speeds 0 to 3.
    constexpr std::int32_t knob_width = 6, knob_height = 10, knob_step = 6;
    constexpr std::int32_t mouse_speed_steps[] = {0, 7, 15, 22};
    const OptionsMenu& menu = options->menu();
    const std::int32_t speed = std::clamp(game->settings().mousespeed, 0, 3);
    // The rows of the three sliders, each from its minus button to its knob.
    for (const Slider& slider :
         {Slider{"effects volume", {432, 144, 614, 191}, 456 + knob_step * menu.effects_position(), 179},
          Slider{"music volume", {432, 194, 614, 242}, 456 + knob_step * menu.music_position(), 230},
          Slider{"mouse speed", {432, 247, 614, 294}, 456 + knob_step * mouse_speed_steps[speed], 282}}) {
        EXPECT_GE(marks_in(*game, frame, slider.row), 5u) << slider.name;
        // The knob stands whole on the panel's plain ground: no line of the panel runs along it.
        const LayerRect knob{slider.knob_x, slider.knob_y, slider.knob_x + knob_width - 1,
                             slider.knob_y + knob_height - 1};
        EXPECT_EQ(ring_colours(frame, knob).size(), 1u) << slider.name << "'s knob";
    }
}

// The first help page names the keys that move the player, as the README gives them: Up walks,
// Down steps back, and Left and Right turn, or move the aim after a step back or a run.
TEST(ReadableScreens, TheFirstHelpPageNamesTheMovingKeys) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    press(*game, {f1});
    ASSERT_NE(screen<HelpScreen>(*game), nullptr);
    const Surface8 frame = rendered(*game);
    // The keys in the left column, what they do in the right one.
    for (const char* key : {"UP", "DOWN", "LEFT, RIGHT"}) EXPECT_TRUE(shows_word(frame, key, 0, 40)) << key;
    for (const char* does : {"WALK FORWARD", "STEP BACK", "TURN", "AIM AFTER DOWN OR A RUN"})
        EXPECT_TRUE(shows_word(frame, does, 40, 400)) << does;
}

// The sample data's languages folder as the texts' source while it lives.
struct SampleLanguages {
    SampleLanguages() { set_languages_folder(sample_data_folder() / "languages"); }
    ~SampleLanguages() { reset_language_state(); }
};

// A procedural run chosen on the title menu of a folder whose maps suit no mission: the message box
// saying why reads on its panel over the world, letter for letter, its heading in the interface
// language as its button is.
TEST(ReadableScreens, TheRefusedProceduralRunsMessageReads) {
    struct Case {
        const char* name;
        bool languages;  // the sample's languages folder is there
        std::string_view heading;
        const char* button;
    };
    const Case cases[] = {
        {"no languages folder", false, "ERROR:\n\nUnable to start Vastmark.\n\n", "Ok"},
        {"the French sample edition with its languages", true, "ERREUR :\n\nImpossible de lancer Vastmark.\n\n",
         "D'accord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SampleLanguages> languages;
        if (c.languages) languages.emplace();
        const GameFolder folder;
        const auto game = folder.make_game();
        game->open_menu(true);
        ::testing::internal::CaptureStderr();
        // Right and Down select the procedural mode's title list, Enter opens its difficulties and
        // Enter takes the first; the run starts at the next tick.
        press(*game, {right, down, enter, enter});
        for (int tick = 0; tick < 10 && game->message_box() == nullptr; ++tick) game->tick(capture_dt);
        ::testing::internal::GetCapturedStderr();
        const MessageDialog* box = game->message_box();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().starts_with(c.heading)) << box->text();
        EXPECT_STREQ(translate("Ok"), c.button);
        // The heading and the reason: 30 letters at least.
        EXPECT_GE(marks_in(*game, rendered(*game), box->frame()), 30u);
    }
}

// The keypad opened from the arrival spot: its keys carry their digits (or DEL and OK), the digits
// entered show each as a digit of its own, and the right code shows its acceptance on the terminal,
// where a wrong one shows nothing.
TEST(ReadableScreens, TheKeypadShowsItsDigitsAndTheRightCodesAcceptance) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    const auto open_keypad = [&] {
        press(*game, {search, search_next, use_marked});
        game->tick(capture_dt);
        return screen<KeypadGump>(*game);
    };
    const KeypadGump* keypad = open_keypad();
    ASSERT_NE(keypad, nullptr);
    const auto& palette = game->world().palette;
    const Surface8 keys = rendered(*game);
    for (std::int32_t k = 0; k < 12; ++k) {
        const LayerRect r = keypad_key_rect(k);
        const std::vector<std::string> ink = ink_rows(keys, palette, keypad->x() + r.x0 + 1, keypad->y() + r.y0 + 1,
                                                      keypad->x() + r.x1 - 1, keypad->y() + r.y1 - 1);
        EXPECT_GE(ink_count(ink), 10u) << "key " << k;
    }

    // The digits entered, 5 x 7 each a pixel apart from (25, 12): every digit looks like no other.
    std::map<std::vector<std::string>, char> seen;
    for (const std::string& digits : {std::string("12345678"), std::string("90")}) {
        type_digits(*game, digits);
        const Surface8 shown = rendered(*game);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const std::int32_t x = keypad->x() + 25 + 6 * static_cast<std::int32_t>(i), y = keypad->y() + 12;
            const std::vector<std::string> ink = ink_rows(shown, palette, x, y, x + 4, y + 6);
            EXPECT_GE(ink_count(ink), 5u) << digits[i];
            const auto [earlier, added] = seen.emplace(ink, digits[i]);
            EXPECT_TRUE(added) << digits[i] << " looks like " << earlier->second;
        }
        press(*game, std::vector<Stroke>(digits.size(), backspace));
    }

    for (const auto& [code, accepted] : {std::pair{"4321", false}, std::pair{"1234", true}}) {
        SCOPED_TRACE(code);
        if (!screen<KeypadGump>(*game)) {
            ASSERT_NE(open_keypad(), nullptr);
        }
        type_digits(*game, code);
        press(*game, {enter});
        EXPECT_EQ(game->modal(), nullptr);
        game->tick(capture_dt);
        EXPECT_EQ(screen<ComputerGump>(*game) != nullptr, accepted);
        if (game->modal()) game->close_modal();
    }
}

// A new game in the default language of the sample data (French) starts with credits from its
// arrival spot, and the shop shows them whole on its credits line, count included; one purchase
// goes through.
TEST(ReadableScreens, TheShopShowsTheCreditsANewGameStartsWith) {
    const SampleLanguages languages;
    const GameFolder folder;
    const auto game = folder.make_started_game();
    press(*game, {search, search_next, search_next, use_marked});
    for (int tick = 0; tick < 3; ++tick) game->tick(capture_dt);
    const auto* shop = screen<ShopGump>(*game);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->state(), 6) << "browsing";
    EXPECT_GT(shop->credits(), 0);
    const std::string line = number_line("Credits:%ld", shop->credits());
    EXPECT_TRUE(line.ends_with(std::to_string(shop->credits()))) << line;

    // The line as the shop's font draws it, from (29, 56) of the panel.
    constexpr std::int32_t shop_font = 6;
    Font font(game->fonts(), shop_font);
    Surface8 expected(640, 480, 0);
    font.draw_text(expected, shop->x() + 29, shop->y() + 56, line, shop->x() + 29);
    const Surface8 frame = rendered(*game);
    std::size_t drawn = 0, missing = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        if (expected.pixels[i] == 0) continue;
        ++drawn;
        if (frame.pixels[i] != expected.pixels[i]) ++missing;
    }
    EXPECT_GT(drawn, 0u);
    EXPECT_EQ(missing, 0u) << "pixels of the line that the shop does not show";

    const std::int32_t before = shop->credits();
    press(*game, {enter});
    EXPECT_EQ(shop->cart_count(), 1u);
    EXPECT_LT(shop->credits(), before);
}

}  // namespace
}  // namespace halvrost::testing::readable
