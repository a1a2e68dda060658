// The help pages from a data folder and the help screen's page states, buttons and sounds.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "gamedata/languages.h"
#include "sample-data/help_credits_data.h"
#include "sample-data/sample_data.h"
#include "ui/screen_fixture.h"
#include "support/temp_dir.h"
#include "ui/help_screen.h"
#include "ui/screen_keys.h"

namespace halvrost {
namespace {

using testing::TempDir;

// Help files written into a fresh data folder, then read with load_help_pages.
class HelpScreenTest : public testing::LanguageTest {
protected:
    // Each (n, bytes) pair becomes STATIC/HELP<n>.DAT in the temporary folder, so file 1 fills
    // pages[0] and file 2 fills pages[1]. Unlisted files stay absent.
    HelpPages pages_for(const std::vector<std::pair<int, Bytes>>& files) {
        for (const auto& [n, bytes] : files)
            sample::write_data_file(dir.path(), "STATIC/HELP" + std::to_string(n) + ".DAT", bytes);
        return load_help_pages(DataPaths(dir.path(), {}, {}));
    }

    // Random draws go through random() below so the test can script them, and each sound the
    // screen plays is appended to sounds in order.
    HelpScreen screen(const HelpPages& pages) {
        return HelpScreen(shapes.cache, pages, [this](std::int32_t n) { return random(n); },
                          [this](std::int32_t s) { sounds.push_back(s); });
    }

    // Every bound the screen asks with is recorded. A bound of 8000 gets next_chance and any other
    // gets next_sound, so the per-frame roll and the sound pick are set apart.
    std::int32_t random(std::int32_t n) {
        asked.push_back(n);
        return n == 8000 ? next_chance : next_sound;
    }

    TempDir dir;
    testing::SampleScreenShapes shapes;
    std::vector<std::int32_t> asked;
    std::vector<std::int32_t> sounds;
    std::int32_t next_chance = 0;
    std::int32_t next_sound = 0;
};

void keys(HelpScreen& s, std::string_view typed) {
    for (char c : typed) s.key(static_cast<std::uint8_t>(c));
}

TEST_F(HelpScreenTest, LoadsEachPageAndLeavesBadOnesEmpty) {
    const HelpPages pages = pages_for({{1, sample::bmp8_file({.seed = 1})},
                                       {2, sample::bmp8_file({.bit_count = 4})},
                                       {3, sample::bmp8_file({.width = 320, .height = 200, .seed = 3})}});
    ASSERT_TRUE(pages[0].loaded);
    // Index 641 is x 1, y 1 in a 640-wide page (1 * 640 + 1). Entry 3 * 2 is the red of colour 2,
    // expected as the file's 8-bit red cut to 6 bits and widened again.
    EXPECT_EQ(pages[0].pixels[641], sample::bmp_pixel({.seed = 1}, 1, 1));
    EXPECT_EQ(pages[0].palette[3 * 2], widen_component(sample::bmp_colour({.seed = 1}, 2).red >> 2));
    // A 4-bit bitmap is refused and leaves no pixels, while the 320 by 200 8-bit page still loads.
    EXPECT_FALSE(pages[1].loaded);
    EXPECT_TRUE(pages[1].pixels.empty());
    EXPECT_TRUE(pages[2].loaded);
    const TempDir empty;
    EXPECT_FALSE(load_help_pages(DataPaths(empty.path(), {}, {}))[0].loaded) << "a missing file leaves its page empty";
}

TEST_F(HelpScreenTest, KeysTurnPagesCloseAndRevealTheHiddenPage) {
    const HelpPages pages = pages_for({{1, sample::bmp8_file({})}, {2, sample::bmp8_file({})}});
    struct Case {
        std::vector<std::uint16_t> codes;
        std::int32_t shown;
        bool finished;
    };
    using namespace screen_key;
    // Each case runs on a fresh screen. Right on the last page closes, and up, down and left never
    // go below page 0. E and three dashes show page 2, and a stray key in between cancels that.
    // From page 2, N or n leads to page 1 while up stays put.
    const Case cases[] = {
        {{'n'}, 1, false},
        {{'n', right}, 1, true},
        {{up}, 0, false},
        {{down, left, left}, 0, false},
        {{'E', '-', '-', '-'}, 2, false},
        {{'e', '-', 'A', '-', '-'}, 0, false},
        {{'E', '-', '-', '-', 'N'}, 1, false},
        {{'E', '-', '-', '-', up}, 2, false},
        {{'E', '-', '-', '-', up, 'n'}, 1, false},
        {{'x'}, 0, true},
        {{escape}, 0, true},
    };
    for (const Case& c : cases) {
        HelpScreen s = screen(pages);
        for (std::uint16_t code : c.codes) s.key(code);
        EXPECT_EQ(s.shown(), c.shown) << c.codes.size() << " keys ending in " << c.codes.back();
        EXPECT_EQ(s.finished(), c.finished) << c.codes.size() << " keys ending in " << c.codes.back();
    }
}

TEST_F(HelpScreenTest, ButtonsFollowTheGameDataLanguage) {
    const HelpPages pages{};
    struct Case {
        int language;
        std::int32_t next_x, close_x;
    };
    // Languages 1 and 2 differ only in the next button (493 against 466), and language 0 moves
    // both. The pages are empty, so placement follows the language alone.
    for (const Case c : {Case{1, 493, 549}, Case{2, 466, 549}, Case{0, 410, 516}}) {
        set_game_data_language(c.language);
        const HelpScreen s = screen(pages);
        ASSERT_EQ(s.buttons().buttons().size(), 2u);
        EXPECT_EQ(s.buttons().buttons()[0].rect.x0, c.next_x) << c.language;
        EXPECT_EQ(s.buttons().buttons()[1].rect.x0, c.close_x) << c.language;
        EXPECT_EQ(s.buttons().buttons()[0].rect.y0, 449);
    }
}

TEST_F(HelpScreenTest, NextButtonTurnsAndOnTheHiddenPageLeavesThePicture) {
    set_game_data_language(1);
    const HelpPages pages = pages_for({{1, sample::bmp8_file({})}});
    // Presses and releases one pixel inside a button's left edge, just below its top row at 449.
    const auto click = [](HelpScreen& s, std::int32_t x) {
        s.mouse_down(x + 1, 450);
        s.mouse_up(x + 1, 450);
    };
    HelpScreen s = screen(pages);
    click(s, 493);
    EXPECT_EQ(s.shown(), 1);
    click(s, 493);
    EXPECT_TRUE(s.finished());

    HelpScreen hidden = screen(pages);
    // On the hidden page the next button neither turns nor closes. state() becomes 5 and page 2
    // stays shown until the close button at 549.
    keys(hidden, "E---");
    click(hidden, 493);
    EXPECT_EQ(hidden.state(), 5);
    EXPECT_EQ(hidden.shown(), 2);
    EXPECT_FALSE(hidden.finished());
    click(hidden, 549);
    EXPECT_TRUE(hidden.finished());
}

TEST_F(HelpScreenTest, MissingHiddenPageIsBlackButStillPlaysSounds) {
    const HelpPages pages = pages_for({{1, sample::bmp8_file({.seed = 9})}});
    HelpScreen s = screen(pages);
    // Filled with 77 so any pixel the screen leaves alone shows up.
    Surface8 layer(640, 480, 77);
    s.draw(layer);
    EXPECT_EQ(testing::pixel(layer, 5, 5), sample::bmp_pixel({.seed = 9}, 5, 5));
    EXPECT_EQ(s.palette(), pages[0].palette.data());

    // Only HELP1 exists, so the hidden page draws black and all 768 palette bytes (256 colours of
    // three) are zero.
    keys(s, "E---");
    s.draw(layer);
    EXPECT_EQ(testing::pixel(layer, 5, 5), 0);
    const std::uint8_t* palette = s.palette();
    EXPECT_TRUE(std::all_of(palette, palette + 768, [](std::uint8_t c) { return c == 0; }));

    s.update(100);  // only records the frame
    next_chance = 1;
    std::vector<std::int32_t> expected;
    // With next_chance at 1, each one-frame step rolls and then picks a sound. Picks 0 to 4 give
    // sounds 184, 98, 103, 10 and 11.
    for (std::int32_t pick = 0; pick < 5; ++pick) {
        next_sound = pick;
        s.update(static_cast<std::uint32_t>(101 + pick));
    }
    EXPECT_EQ(sounds, (std::vector<std::int32_t>{184, 98, 103, 10, 11}));
    next_chance = 0;
    asked.clear();
    // Frames 105 to 110 are five steps, so five rolls with bound 8000. With next_chance 0, no pick
    // follows.
    s.update(110);
    EXPECT_EQ(asked, std::vector<std::int32_t>(5, 8000)) << "one chance per frame stepped";
    s.key('n');
    asked.clear();
    s.update(120);
    EXPECT_TRUE(asked.empty()) << "no sounds away from the hidden page";
}

TEST_F(HelpScreenTest, PagesOfOtherSizesAreClippedAtTheTopLeft) {
    struct Case {
        std::int32_t width, height;
    };
    // A 320 by 200 page lands at the top left with the rest cleared to 0. A 700 by 500 page is cut
    // to its first 640 by 480 pixels.
    for (const Case c : {Case{320, 200}, Case{700, 500}}) {
        const sample::BmpLayout layout{.width = c.width, .height = c.height, .seed = 2};
        const HelpPages pages = pages_for({{1, sample::bmp8_file(layout)}});
        HelpScreen s = screen(pages);
        Surface8 layer(640, 480, 77);
        s.draw(layer);
        // (w - 1, h - 1) is the last copied pixel in either case.
        const std::int32_t w = std::min(c.width, 640);
        const std::int32_t h = std::min(c.height, 480);
        EXPECT_EQ(testing::pixel(layer, w - 1, h - 1), sample::bmp_pixel(layout, w - 1, h - 1)) << c.width;
        EXPECT_EQ(testing::pixel(layer, 0, 0), sample::bmp_pixel(layout, 0, 0)) << c.width;
        if (c.width < 640) {
            EXPECT_EQ(testing::pixel(layer, c.width, 0), 0);
        }
        if (c.height < 480) {
            EXPECT_EQ(testing::pixel(layer, 0, c.height), 0);
        }
    }
}

}  // namespace
}  // namespace halvrost
