// The online question, the news screen, the update screen and the update offer's text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/fake_menu_online.h"
#include "ui/news_screen.h"
#include "ui/online_question.h"
#include "ui/screen_fixture.h"
#include "ui/screen_keys.h"
#include "ui/update_button_text.h"
#include "ui/update_screen.h"

namespace halvrost {
namespace {

using screen_key::enter, screen_key::escape, screen_key::left, screen_key::page_down, screen_key::page_up,
    screen_key::right, screen_key::up;

// Formats with a second conversion, %n, no conversion, a width, or a trailing % all fall back to
// the English text filled with the version. The last case shows the version is inserted as data,
// with its own % signs untouched.
TEST(UpdateButtonText, TranslationsAreNeverFormatsAndTheResultIsCut) {
    struct Case {
        std::string format, version, text;
    };
    // The expected fallback is "UPDATE TO %s" filled with "2.0".
    const std::string english = "UPDATE TO 2.0";
    for (const Case& c : std::vector<Case>{
             {"UPDATE TO %s", "2.0", english},
             {"MISE A JOUR %s (100%%)", "2.0", "MISE A JOUR 2.0 (100%)"},
             {"%s%s%n", "2.0", english},
             {"%n", "2.0", english},
             {"NO CONVERSION", "2.0", english},
             {"%%n%%s AUF %-400s", "2.0", english},
             {"TRAILING %", "2.0", english},
             {"%s", "%s%n\x01\xff", "%s%n\x01\xff"},
         })
        EXPECT_EQ(fill_update_text(c.format, c.version), c.text) << c.format;
    // A 500-character version makes the result longer than the limit, so it is cut to 160 bytes
    // and keeps its beginning.
    const std::string long_version(500, 'x');
    const std::string filled = fill_update_text("UPDATE TO %s", long_version);
    EXPECT_EQ(filled.size(), 160u);
    EXPECT_EQ(filled.substr(0, 10), "UPDATE TO ");
}

TEST(OnlineQuestion, KeysAndPressesAnswer) {
    const FontSet fonts = testing::sample_font_set();
    struct Case {
        std::vector<std::uint16_t> keys;
        bool answer;
    };
    // Enter takes the selection, which starts on yes. 'Y', 'o' and 'J' answer yes even with no
    // selected, 'n' and escape answer no, and 'x' and 'q' do nothing.
    for (const Case& c : std::vector<Case>{{{enter}, true},
                                           {{right, enter}, false},
                                           {{'4', '6', enter}, true},
                                           {{right, 'Y'}, true},
                                           {{'o'}, true},
                                           {{'J'}, true},
                                           {{'n'}, false},
                                           {{escape}, false},
                                           {{'x', 'q', enter}, true}}) {
        OnlineQuestion q(fonts);
        // answered() must stay false before each key, so only the last key in a case answers.
        for (const std::uint16_t k : c.keys) {
            EXPECT_FALSE(q.answered());
            q.key(k);
        }
        EXPECT_TRUE(q.answered());
        EXPECT_EQ(q.answer(), c.answer) << c.keys.size();
        // Once answered, a later key cannot change the answer.
        q.key('n');
        EXPECT_EQ(q.answer(), c.answer);  // answered once
    }
    OnlineQuestion clicked(fonts);
    // A press between the buttons answers nothing; (400, 276) falls on the no button.
    clicked.mouse_down(320, 290);  // between the buttons
    EXPECT_FALSE(clicked.answered());
    clicked.mouse_down(400, 276);
    EXPECT_TRUE(clicked.answered());
    EXPECT_FALSE(clicked.answer());
}

class NewsScreenTest : public testing::LanguageTest {
protected:
    FontSet fonts = testing::sample_font_set();
};

TEST_F(NewsScreenTest, TwentyLinesScrollFromZeroToFourWithMarksOnlyWhereMoreIsHidden) {
    // Seven short items make 7 x 2 + 6 blank lines = 20.
    const NewsScreen built(fonts, testing::short_news(7), {});
    ASSERT_EQ(built.lines().size(), 20u);
    // A copy, so the scroll changes below act on it and leave built as constructed.
    NewsScreen news = built;
    // The marks are read as colour 12 at fixed pixels: the up mark at (561, 86) and the down mark
    // at (561, 401).
    const auto up_mark = [](const Surface8& l) { return testing::pixel(l, 561, 86) == 12; };
    const auto down_mark = [](const Surface8& l) { return testing::pixel(l, 561, 401) == 12; };
    Surface8 layer(640, 480, 0);
    news.draw(layer);
    EXPECT_FALSE(up_mark(layer));
    EXPECT_TRUE(down_mark(layer));
    // With 20 lines the scroll runs from 0 to 4, and page down goes straight to 4.
    news.key(page_down);
    EXPECT_EQ(news.scroll(), 4);
    news.draw(layer);
    EXPECT_TRUE(up_mark(layer));
    EXPECT_FALSE(down_mark(layer));
    EXPECT_EQ(testing::pixel(layer, 556, 91), 12);  // the widest row of the up mark
    news.key('2');
    EXPECT_EQ(news.scroll(), 4);
    // '8' and the two ups move one line each, 4 to 1.
    for (const std::uint16_t k : {std::uint16_t{'8'}, up, up}) news.key(k);
    EXPECT_EQ(news.scroll(), 1);
    news.draw(layer);
    EXPECT_TRUE(up_mark(layer));
    EXPECT_TRUE(down_mark(layer));
    news.key(left);
    EXPECT_EQ(news.scroll(), 0);
    news.key('6');
    EXPECT_EQ(news.scroll(), 4);
    news.key(page_up);
    EXPECT_EQ(news.scroll(), 0);
    // A press near the down mark scrolls to the end, and one near the up mark scrolls to the
    // start.
    news.mouse_down(560, 400);
    EXPECT_EQ(news.scroll(), 4);
    news.mouse_down(560, 90);
    EXPECT_EQ(news.scroll(), 0);
    EXPECT_FALSE(news.done());
    // A press at (300, 440) ends the screen.
    news.mouse_down(300, 440);
    EXPECT_TRUE(news.done());
}

TEST_F(NewsScreenTest, LinesOfItemsWithDatesUnreadMarksAndWrappedTitles) {
    std::vector<NewsItem> items = testing::short_news(2);
    items[0].body = "BODY TEXT";
    items[1].title = std::string(200, 'W');  // wider than 460 pixels
    // With this state the first item's date line reads as read and the second's as unread.
    const NewsReadState state{.newsread = 0, .newsseen = {1}};
    const NewsScreen news(fonts, items, state);
    const auto& lines = news.lines();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0].kind, NewsLine::date);
    EXPECT_EQ(lines[0].text, "14.11.2023");
    EXPECT_FALSE(lines[0].unread);
    EXPECT_EQ(lines[1].kind, NewsLine::title);
    EXPECT_EQ(lines[2].kind, NewsLine::body);
    EXPECT_EQ(lines[3].kind, NewsLine::blank);
    EXPECT_EQ(lines[4].kind, NewsLine::date);
    EXPECT_TRUE(lines[4].unread);
    // The 200-character title wraps over two or more title lines, and nothing follows it.
    for (std::size_t i = 5; i < lines.size(); ++i) EXPECT_EQ(lines[i].kind, NewsLine::title);
    EXPECT_GE(lines.size() - 5, 2u);

    Surface8 layer(640, 480, 0);
    news.draw(layer);
    // The unread date line (row 4 at y 181) has its NEW mark in 24; the read one (y 101) none.
    const auto row_has = [&](std::int32_t y0, std::int32_t y1, std::uint8_t c) {
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = 90; x < 560; ++x)
                if (testing::pixel(layer, x, y) == c) return true;
        return false;
    };
    EXPECT_TRUE(row_has(165, 185, 24));
    EXPECT_FALSE(row_has(85, 105, 24));
}

TEST_F(NewsScreenTest, NoNewsShowsNoMarksAndBackStillEnds) {
    NewsScreen news(fonts, {}, {});
    Surface8 layer(640, 480, 0);
    news.draw(layer);
    EXPECT_NE(testing::pixel(layer, 561, 86), 12);
    EXPECT_NE(testing::pixel(layer, 561, 401), 12);
    // With no lines there is nothing to scroll, and enter still ends the screen.
    news.key(page_down);
    EXPECT_EQ(news.scroll(), 0);
    news.key(enter);
    EXPECT_TRUE(news.done());
}

class UpdateScreenTest : public testing::LanguageTest {
protected:
    FontSet fonts = testing::sample_font_set();
    // Counts installs started and cancelled, release pages and restarts, and feeds the screen its
    // progress_script one entry at a time.
    testing::FakeMenuOnline online;
};

TEST_F(UpdateScreenTest, OfferButtonsAreCentredAndEscPressesTheLast) {
    UpdateScreen screen(fonts, online, "UPDATE TO 2.0");
    ASSERT_EQ(screen.buttons().size(), 3u);
    const LayerRect first = screen.button_rect(0), last = screen.button_rect(2);
    EXPECT_EQ(first.x1 - first.x0 + 1, 132);
    EXPECT_EQ(screen.button_rect(1).x0, first.x1 + 15);
    // Three buttons of 132 with two gaps of 15 span 426, so the first starts at (640 - 426) / 2 =
    // 107.
    EXPECT_EQ(first.x0, (640 - (last.x1 + 1 - first.x0)) / 2);
    EXPECT_EQ(first.y0, 276);
    EXPECT_EQ(first.y1, 299);
    // Right and then '6' twice go 1, 2 and back to 0, and up from 0 goes to 2.
    screen.key(right);
    screen.key('6');
    screen.key('6');
    EXPECT_EQ(screen.selected(), 0u);  // wraps round
    screen.key(up);
    EXPECT_EQ(screen.selected(), 2u);
    // Escape presses the last button, which ends the screen without installing or opening a page.
    screen.key(escape);
    EXPECT_TRUE(screen.done());
    EXPECT_EQ(online.installs_started + online.release_pages, 0);

    UpdateScreen web(fonts, online, "UPDATE TO 2.0");
    const LayerRect page = web.button_rect(1);
    // Pressing the second button opens the release page once and ends the screen.
    web.mouse_down(page.x0 + 2, page.y0 + 2);
    EXPECT_TRUE(web.done());
    EXPECT_EQ(online.release_pages, 1);
}

TEST_F(UpdateScreenTest, InstallRunsToTheRestartAskedExactlyOnce) {
    online.progress_script = {{.phase = 1, .done = 0, .total = 0},
                              {.phase = 1, .done = 50, .total = 200},
                              {.phase = 2},
                              {.phase = 3},
                              {.phase = 3}};
    UpdateScreen screen(fonts, online, "UPDATE TO 2.0");
    // Enter presses the first button, starting the install, and only cancel is then offered.
    screen.key(enter);
    EXPECT_EQ(online.installs_started, 1);
    EXPECT_EQ(screen.state(), update_state::installing);
    EXPECT_EQ(screen.buttons(), (std::vector<std::int32_t>{update_button::cancel}));

    Surface8 layer(640, 480, 0);
    screen.update();  // total still 0: an empty bar
    screen.draw(layer);
    EXPECT_NE(testing::pixel(layer, 143, 220), 12);
    screen.update();
    screen.draw(layer);
    // 50 of 200 fills 354 / 4 = 88.5, that is 88 pixels from x 143 through 230.
    EXPECT_EQ(testing::pixel(layer, 143 + 87, 220), 12);  // a quarter of 354
    EXPECT_NE(testing::pixel(layer, 143 + 88, 220), 12);
    // From phase 2 no button is offered, so escape and enter cannot cancel.
    screen.update();
    EXPECT_TRUE(screen.buttons().empty());
    screen.key(escape);  // no buttons: nothing
    screen.key(enter);
    EXPECT_EQ(online.installs_cancelled, 0);
    // Further updates reach phase 3 and beyond, yet the restart is asked only once and the screen
    // does not end.
    for (int i = 0; i < 5; ++i) screen.update();
    EXPECT_EQ(online.restarts, 1);
    EXPECT_FALSE(screen.done());
}

TEST_F(UpdateScreenTest, FailureOffersTheWebPageAndBackAndCancelEnds) {
    online.progress_script = {{.phase = 1}, {.phase = 4, .error = 3}};
    UpdateScreen screen(fonts, online, "UPDATE TO 2.0");
    // The press is inside the first button (y 276 to 299), so it starts the install like enter.
    screen.mouse_down(screen.button_rect(0).x0 + 1, 280);
    screen.update();
    screen.update();
    EXPECT_EQ(screen.state(), update_state::failed);
    EXPECT_EQ(screen.buttons(), (std::vector<std::int32_t>{update_button::web_page, update_button::back}));
    EXPECT_EQ(screen.progress().error, 3);
    Surface8 layer(640, 480, 0);
    screen.draw(layer);
    // Escape presses BACK, the last of the two buttons, which ends the screen with no page opened
    // and no restart.
    screen.key(escape);  // BACK
    EXPECT_TRUE(screen.done());
    EXPECT_EQ(online.release_pages, 0);
    EXPECT_EQ(online.restarts, 0);

    UpdateScreen cancelled(fonts, online, "UPDATE TO 2.0");
    cancelled.key(enter);
    // The second enter presses CANCEL, the only button while installing.
    cancelled.key(enter);  // CANCEL
    EXPECT_TRUE(cancelled.done());
    EXPECT_EQ(online.installs_cancelled, 1);
}

}  // namespace
}  // namespace halvrost
