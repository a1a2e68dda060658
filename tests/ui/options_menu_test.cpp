// The options menu: placing by edition, toggles, sliders with their holds and clicks, DONE, the
// focus moves and the ENHANCEMENTS button.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/languages.h"
#include "ui/options_gump.h"
#include "ui/options_menu.h"
#include "ui/screen_fixture.h"
#include "ui/screen_keys.h"

namespace halvrost {
namespace {

using screen_key::down, screen_key::enter, screen_key::escape, screen_key::left, screen_key::right, screen_key::up;

// Sound sources that do nothing.
struct NoSources final : SoundSources {
    void stop_item(std::uint16_t) override {}
    void update_volumes(const World&) override {}
};

// Logs each play call's four arguments into a log it does not own and returns 0.
struct RecordingSounds final : SoundManager {
    std::vector<std::string>* log;
    explicit RecordingSounds(std::vector<std::string>& l) : log(&l) {}
    std::int32_t play(std::int32_t sound, std::int32_t volume, std::int32_t value, std::int32_t group) override {
        log->push_back("play " + std::to_string(sound) + " " + std::to_string(volume) + " " + std::to_string(value) +
                       " " + std::to_string(group));
        return 0;
    }
};

// Records the mixer calls and the clicks in one log, in order.
struct RecordingAudio final : Audio {
    std::vector<std::string> log;
    NoSources sources;
    // This is declared after log, so log exists when sounds takes a pointer to it.
    RecordingSounds sounds{log};
    SoundSources& sound_sources() override { return sources; }
    SoundManager* sound_manager() override { return &sounds; }
    void set_effects_volume(std::int32_t v) override { log.push_back("effects " + std::to_string(v)); }
    void set_music_volume(std::int32_t v) override { log.push_back("music " + std::to_string(v)); }
    void set_filter(bool on) override { log.push_back(on ? "filter on" : "filter off"); }
};

// The log entry every click sound leaves.
const std::string click = "play 152 64 255 0";

class OptionsMenuTest : public testing::LanguageTest {
protected:
    // Settings and focus are fixture members the menu keeps working on, so tests can change focus
    // after building a menu and read settings afterwards. The menu must not outlive the fixture.
    OptionsMenu menu(Audio* audio = nullptr, const FontSet* with_fonts = nullptr) {
        return OptionsMenu(shapes.cache, settings, audio, focus, with_fonts, [] {});
    }
    // Gives the rect of the first button with this id, or an empty rect if there is none.
    static LayerRect rect_of(const OptionsMenu& m, std::uint32_t id) {
        for (const auto& b : m.buttons())
            if (b.id == id) return b.rect;
        return {};
    }

    testing::SampleScreenShapes shapes;
    FontSet fonts = testing::sample_font_set();
    Config settings;
    std::int32_t focus = 0;
};

TEST_F(OptionsMenuTest, SliderPositionsAreTheFirstStepAtOrAboveTheSetting) {
    struct Case {
        std::int32_t volume, effects, music;
    };
    // Values below 0 go to position 0 and values past the last step go to the top. 48 is the last
    // music step but only position 17 of the effects slider.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{64, 22, 22}, Case{48, 17, 22}, Case{33, 12, 16},
                         Case{-5, 0, 0}, Case{200, 22, 22}}) {
        EXPECT_EQ(slider_position(effects_volume_steps, c.volume), c.effects) << c.volume;
        EXPECT_EQ(slider_position(music_volume_steps, c.volume), c.music) << c.volume;
    }
}

TEST_F(OptionsMenuTest, ButtonsPlacedByEdition) {
    struct Case {
        int language;
        std::uint32_t id;
        std::int32_t x, y;
    };
    for (const Case c : {Case{1, 81, 95, 163}, Case{0, 81, 165, 163}, Case{2, 81, 95, 163}, Case{0, 86, 35, 244},
                         Case{2, 87, 126, 243}, Case{1, 98, 517, 318}, Case{0, 98, 517, 318}, Case{2, 98, 551, 318}}) {
        // The loop leaves language 2 set, so the menu after it uses that placement of DONE.
        set_game_data_language(c.language);
        const OptionsMenu m = menu();
        const LayerRect r = rect_of(m, c.id);
        EXPECT_EQ(r.x0, c.x) << c.language << " " << c.id;
        EXPECT_EQ(r.y0, c.y) << c.language << " " << c.id;
    }
    const OptionsMenu m = menu();
    EXPECT_EQ(rect_of(m, 98), (LayerRect{551, 318, 630, 341}));  // the sample DONE is 80 x 24
}

TEST_F(OptionsMenuTest, MusicPlusHeldAt21ReachesTheTopAndKeepsClicking) {
    // 45 falls between music steps, and the first step at or above it is position 21.
    settings.musicvolume = 45;  // position 21
    RecordingAudio audio;
    OptionsMenu m = menu(&audio);
    ASSERT_EQ(m.music_position(), 21);
    // This sets the frame time the hold repeats are counted from.
    m.update(100);
    const LayerRect plus = rect_of(m, 95);
    m.mouse_down(plus.x0 + 1, plus.y0 + 1);
    EXPECT_EQ(m.music_position(), 22);
    EXPECT_EQ(settings.musicvolume, 48);
    EXPECT_EQ(focus, 6);
    EXPECT_EQ(audio.log, (std::vector<std::string>{"music 48", click}));
    m.update(110);  // the next repeat is 110: not yet
    EXPECT_EQ(audio.log.size(), 2u);
    m.update(111);
    m.update(115);
    m.update(122);
    // At the top, each repeat still sets 48 and clicks.
    EXPECT_EQ(audio.log, (std::vector<std::string>{"music 48", click, "music 48", click, "music 48", click}));
    m.mouse_move(0, 0);  // off the button: no repeats
    m.update(200);
    EXPECT_EQ(audio.log.size(), 6u);
    m.mouse_up(0, 0);
    EXPECT_EQ(settings.musicvolume, 48);
    EXPECT_FALSE(m.finished());
}

TEST_F(OptionsMenuTest, KeysChangeSettingsAndMouseSpeedClicksAtItsEnds) {
    RecordingAudio audio;
    settings.mousespeed = 3;
    settings.soundvolume = 0;
    OptionsMenu m = menu(&audio);
    focus = 7;
    // At an end, mouse speed clicks without changing, and mouse speed makes no mixer call.
    m.key(right);  // mouse speed already 3
    EXPECT_EQ(settings.mousespeed, 3);
    m.key('4');
    EXPECT_EQ(settings.mousespeed, 2);
    focus = 5;
    // At 0 the effects slider still calls the mixer and clicks, and '6' takes it to 2. The filter
    // toggle logs no click.
    m.key(left);  // effects already 0
    m.key('6');
    EXPECT_EQ(settings.soundvolume, 2);
    focus = 4;
    m.key(right);
    EXPECT_FALSE(settings.filter);
    EXPECT_EQ(audio.log, (std::vector<std::string>{click, click, "effects 0", click, "effects 2", click, "filter off"}));

    Config plain;
    // Assigning in place keeps the Config object the next menu is built on.
    settings = plain;
    OptionsMenu silent = menu();
    focus = 0;
    // Without audio these keys still change the settings.
    silent.key(right);
    EXPECT_EQ(settings.animation, 1);
    focus = 1;
    silent.key(left);
    EXPECT_EQ(settings.frameskip, 3);
}

TEST_F(OptionsMenuTest, ALitToggleIgnoresClicksAndADarkOneTakesThemWithTheFocus) {
    settings.animation = 0;
    focus = 3;
    OptionsMenu m = menu();
    // A press on the lit toggle changes neither the setting nor the focus.
    testing::click_inside(m, rect_of(m, 80));  // already lit
    EXPECT_EQ(focus, 3);
    EXPECT_EQ(settings.animation, 0);
    testing::click_inside(m, rect_of(m, 81));
    EXPECT_EQ(focus, 0);
    EXPECT_EQ(settings.animation, 1);
    EXPECT_TRUE(m.button_lit(81));
    EXPECT_FALSE(m.button_lit(80));
}

TEST_F(OptionsMenuTest, DoneFinishesOnlyOnAReleaseInsideIt) {
    OptionsMenu m = menu();
    const LayerRect done = rect_of(m, 98);
    // DONE is highlighted only while the press is held and the pointer is over it.
    m.mouse_down(done.x0 + 2, done.y0 + 2);
    EXPECT_TRUE(m.done_highlighted());
    m.mouse_move(done.x0 - 5, done.y0);
    EXPECT_FALSE(m.done_highlighted());
    m.mouse_move(done.x0 + 3, done.y0 + 3);
    EXPECT_TRUE(m.done_highlighted());
    m.mouse_move(done.x0 - 5, done.y0);
    // A release off DONE does not finish and clears the highlight.
    m.mouse_up(done.x0 - 5, done.y0);
    EXPECT_FALSE(m.finished());
    EXPECT_FALSE(m.done_highlighted());
    testing::click_inside(m, done);
    EXPECT_TRUE(m.finished());
    // Finishing through DONE leaves focus 8.
    EXPECT_EQ(focus, 8);
}

TEST_F(OptionsMenuTest, FocusMovesThroughDoneToEnhancementsAndBack) {
    focus = 7;
    OptionsMenu m = menu(nullptr, &fonts);
    // Down from 7 reaches DONE at 8 and stays there, and left goes to ENHANCEMENTS at 9.
    m.key(down);
    EXPECT_EQ(focus, 8);
    EXPECT_TRUE(m.done_highlighted());
    m.key(down);
    EXPECT_EQ(focus, 8);
    m.key(left);
    EXPECT_EQ(focus, 9);
    EXPECT_FALSE(m.done_highlighted());
    m.key(enter);  // opens the enhancement pages
    EXPECT_FALSE(m.finished());
    ASSERT_NE(m.enhancements(), nullptr);
    // While the enhancement pages are open, escape goes to them.
    m.key(escape);  // closes them, not this screen
    EXPECT_EQ(m.enhancements(), nullptr);
    EXPECT_FALSE(m.finished());
    m.key(up);
    EXPECT_EQ(focus, 7);
    // From 9, up goes to 7 and right to DONE.
    focus = 9;
    m.key(right);
    EXPECT_EQ(focus, 8);
    EXPECT_TRUE(m.done_highlighted());
    m.key(up);
    EXPECT_FALSE(m.done_highlighted());
    m.key(escape);
    EXPECT_TRUE(m.finished());

    focus = 8;
    OptionsMenu without_fonts = menu();
    // Without fonts there is no ENHANCEMENTS button, so left stays on DONE.
    without_fonts.key(left);
    EXPECT_EQ(focus, 8);
    without_fonts.key(enter);
    EXPECT_TRUE(without_fonts.finished());
}

TEST_F(OptionsMenuTest, EnhancementsButtonWidensLeftForALongTranslationAndTakesTheFocus) {
    const OptionsMenu english = menu(nullptr, &fonts);
    const std::int32_t width = Font(fonts, 7).text_size("ENHANCEMENTS").width;
    // The right edge stays at 503, and the left edge is 352 unless the label plus 32 needs more.
    EXPECT_EQ(english.enhancements_button_rect(), (LayerRect{std::min(352, 503 - width - 32), 318, 503, 339}));

    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "options-languages";
    // Writes a German file with a much longer label into a temporary folder and applies it.
    testing::use_test_language(folder, "de", "ENHANCEMENTS=ERWEITERUNGEN UND VERBESSERUNGEN DIESER AUSGABE\n");
    const char* long_label = translate("ENHANCEMENTS");
    ASSERT_STRNE(long_label, "ENHANCEMENTS");
    focus = 9;
    const OptionsMenu german = menu(nullptr, &fonts);
    const LayerRect widened = german.enhancements_button_rect();
    EXPECT_EQ(widened, (LayerRect{503 - Font(fonts, 7).text_size(long_label).width - 32, 318, 503, 339}));
    EXPECT_LT(widened.x0, 352);
    Surface8 layer(640, 480, 0);
    german.draw(layer);
    // The fill is colour 52 from the widened left edge, and with focus 9 the border is lit in 12.
    EXPECT_EQ(testing::pixel(layer, widened.x0 + 1, 328), 52);  // filled from the new left edge
    EXPECT_NE(testing::pixel(layer, widened.x0 - 1, 328), 52);
    EXPECT_EQ(testing::pixel(layer, 503, 328), 12);  // lit border
    std::filesystem::remove_all(folder);
}

TEST_F(OptionsMenuTest, TheModalAdapterPassesEventsAndFrameCountsOn) {
    RecordingAudio audio;
    settings.soundvolume = 0;
    // The adapter is used through its ModalGump base, as the game sees it.
    OptionsGump gump(shapes.cache, settings, &audio, focus, &fonts, [] {});
    ModalGump& screen = gump;
    EXPECT_FALSE(screen.shows_world());
    const LayerRect plus = rect_of(gump.menu(), 93);
    screen.update(40);
    screen.mouse_down(plus.x0 + 1, plus.y0 + 1);
    screen.update(51);
    screen.mouse_move(0, 0);
    screen.mouse_up(0, 0);
    // A press alone takes effects from 0 to 2, as '6' does above, so 5 shows that update(51)
    // reached the menu as a hold repeat.
    EXPECT_EQ(settings.soundvolume, 5);
    screen.key(escape);
    EXPECT_TRUE(screen.finished());
    // Escape finishes the adapter with result 0.
    EXPECT_EQ(screen.result(), 0);
}

}  // namespace
}  // namespace halvrost
