// The capture runs' menu scripts: the order of their steps, and each script run end to end on the
// game program, whose picture shows the screen it reached in that screen's palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/menu_script.h"
#include "game/program_messages.h"
#include "gamedata/data_files.h"
#include "gamedata/font.h"
#include "game_fixture.h"
#include "png_reader.h"
#include "program_child.h"
#include "support/file_text.h"
#include "support/screen_text.h"
#include "ui/menu_colours.h"
#include "ui/menu_text.h"

namespace halvrost::testing {
namespace {

using Kind = MenuScriptStep::Kind;

// The kinds and key scan codes of a script, in order (0 for steps without a key).
std::vector<std::pair<Kind, int>> outline(const std::vector<MenuScriptStep>& steps) {
    std::vector<std::pair<Kind, int>> out;
    for (const MenuScriptStep& step : steps)
        out.emplace_back(step.kind, step.kind == Kind::key ? step.key.key.scan_code * (step.key.down ? 1 : -1) : 0);
    return out;
}

TEST(MenuScript, StepsFollowTheFixedOrder) {
    constexpr int esc = 0x01, enter = 0x1C, up = 0x48, right = 0x4D, down = 0x50;
    LaunchOptions options;
    EXPECT_TRUE(menu_script(options).empty());

    options.menu = options.menu_load = true;
    EXPECT_EQ(outline(menu_script(options)),
              (std::vector<std::pair<Kind, int>>{{Kind::key, esc}, {Kind::pointer_move, 0}, {Kind::key, down},
                                                 {Kind::key, enter}}));

    options = {};
    options.menu = options.menu_credits = options.menu_news = true;
    options.frames = 7;
    const std::vector<MenuScriptStep> credits = menu_script(options);
    EXPECT_EQ(outline(credits), (std::vector<std::pair<Kind, int>>{
                                    {Kind::key, esc},    {Kind::pointer_move, 0}, {Kind::key, right},
                                    {Kind::key, -right}, {Kind::key, up},         {Kind::key, -up},
                                    {Kind::key, enter},  {Kind::key, -enter},     {Kind::key, right},
                                    {Kind::key, -right}, {Kind::key, down},       {Kind::key, -down},
                                    {Kind::key, down},   {Kind::key, -down},      {Kind::key, enter},
                                    {Kind::key, -enter}, {Kind::extra_ticks, 0}}));
    EXPECT_EQ(credits.back().ticks, 7);

    options = {};
    options.menu = options.menu_options = options.menu_gamepad = true;
    const std::vector<MenuScriptStep> gamepad = menu_script(options);
    EXPECT_EQ(outline(gamepad), (std::vector<std::pair<Kind, int>>{
                                    {Kind::key, esc}, {Kind::pointer_move, 0}, {Kind::key, right}, {Kind::key, -right},
                                    {Kind::key, enter}, {Kind::key, -enter}, {Kind::pointer_move, 0},
                                    {Kind::left_click, 0}, {Kind::key, enter}, {Kind::key, -enter},
                                    {Kind::key, enter}, {Kind::key, -enter}}));
    EXPECT_EQ(std::make_pair(gamepad[7].x, gamepad[7].y), std::make_pair(440, 330));
}

// Each script on a new game: the picture is the menu's screen in the palette named, and no two
// scripts end on the same picture (each reaches a screen of its own).
TEST(ProgramMenu, EachScriptShowsItsScreen) {
    struct Case {
        const char* option;
        const char* palette;
    };
    const GameFolder folder;
    const Palette misc = read_palette(folder.data() / "STATIC/MISC.PAL");
    const Palette diff = read_palette(folder.data() / "STATIC/DIFF.PAL");
    ASSERT_NE(misc, diff);
    std::vector<std::pair<std::string, Bytes>> pictures;
    for (const Case& c : {Case{"--menu", "misc"}, Case{"--menu-load", "misc"}, Case{"--menu-options", "misc"},
                          Case{"--menu-gamepad", "misc"}, Case{"--menu-display", "misc"},
                          Case{"--menu-vastmark", "misc"}, Case{"--menu-news", "misc"}, Case{"--menu-new", "diff"},
                          Case{"--menu-credits", "credits"}}) {
        const auto png = folder.folder() / "menu.png";
        const ProgramRun run =
            run_game_child({folder.data().string(), "--new-game", "--frames", "2", c.option, "--png", png.string()});
        ASSERT_EQ(run.exit_code, exit_ok) << c.option << ": " << run.err;
        const std::string picture = read_text(png);
        const PngContent content = read_png({reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()});
        ASSERT_EQ(content.palette.size(), 768u) << c.option;
        const Palette shown = [&] {
            Palette p{};
            std::copy(content.palette.begin(), content.palette.end(), p.begin());
            return p;
        }();
        for (const auto& [other, samples] : pictures)
            EXPECT_NE(samples, content.samples) << c.option << " shows the same picture as " << other;
        pictures.emplace_back(c.option, content.samples);
        const std::string name = c.palette;
        if (name == "credits") {
            EXPECT_NE(shown, misc) << c.option;
        } else {
            EXPECT_EQ(shown, name == "misc" ? misc : diff) << c.option;
        }
    }
}

// The picture the game program shows after the menu script of `option` on a new game.
PngContent menu_picture(const GameFolder& folder, const char* option) {
    const auto png = folder.folder() / "menu.png";
    const ProgramRun run =
        run_game_child({folder.data().string(), "--new-game", "--frames", "2", option, "--png", png.string()});
    EXPECT_EQ(run.exit_code, exit_ok) << option << ": " << run.err;
    const std::string file = read_text(png);
    return read_png({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
}

bool draws(const PngContent& picture, std::uint8_t colour) {
    return std::find(picture.samples.begin(), picture.samples.end(), colour) != picture.samples.end();
}

// The enhancement pages, as the program shows them: every state of a row and the panels' frames
// stand out on the black layer (a contrast of 4.5 or more), and no two of them look alike.
TEST(ProgramMenu, MenuColoursStandOutOnBlack) {
    const GameFolder folder;
    const PngContent picture = menu_picture(folder, "--menu-display");
    ASSERT_EQ(picture.palette.size(), 768u);
    for (const std::uint8_t drawn : {menu_colour::black, menu_colour::highlighted, menu_colour::normal})
        EXPECT_TRUE(draws(picture, drawn)) << "the page draws colour " << int(drawn);

    struct State {
        const char* name;
        std::uint8_t colour;
    };
    const State states[] = {
        {"selected", menu_colour::highlighted},    {"normal", menu_colour::normal},
        {"disabled", menu_colour::disabled},       {"disabled and selected", menu_colour::disabled_selected},
        {"panel frame", menu_colour::panel_frame}, {"warning", menu_colour::warning}};
    for (const State& state : states) {
        EXPECT_GE(contrast_ratio(picture.palette, state.colour, menu_colour::black), readable_contrast) << state.name;
        for (const State& other : states) {
            int distance = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                const int d = picture.palette[3 * std::size_t{state.colour} + k] -
                              picture.palette[3 * std::size_t{other.colour} + k];
                distance += d * d;
            }
            if (&other != &state) {
                EXPECT_GE(distance, 48 * 48) << state.name << " against " << other.name;
            }
        }
    }
}

// The outline around the new-game chooser's row, and the colours of the menus' text font where a
// menu draws it as it is (the bindings on the controls page), stand out on the black layer in the
// palette of their screen, whatever colours the data gives them.
TEST(ProgramMenu, TheChoosersOutlineAndTheMenuFontStandOutOnBlack) {
    const GameFolder folder;
    const PngContent chooser = menu_picture(folder, "--menu-new");
    ASSERT_EQ(chooser.palette.size(), 768u);
    constexpr std::uint8_t chosen_outline = 68;
    EXPECT_TRUE(draws(chooser, chosen_outline));
    EXPECT_GE(contrast_ratio(chooser.palette, chosen_outline, menu_colour::black), readable_contrast);

    const PngContent controls = menu_picture(folder, "--menu-gamepad");
    ASSERT_EQ(controls.palette.size(), 768u);
    const FontSet fonts = read_font_set(folder.data() / "STATIC/FONTS.FLX");
    std::set<std::uint8_t> ink;
    for (const ShapeFrame& glyph : fonts.font(menu_font::text).frames)
        for (std::int32_t y = 0; y < glyph.height; ++y)
            for (std::int32_t x = 0; x < glyph.width; ++x)
                if (const std::int32_t colour = glyph.pixel_at(x, y); colour >= 0)
                    ink.insert(static_cast<std::uint8_t>(colour));
    ASSERT_FALSE(ink.empty());
    EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [&](std::uint8_t colour) { return draws(controls, colour); }))
        << "the controls page draws the font as it is";
    for (const std::uint8_t colour : ink)
        EXPECT_GE(contrast_ratio(controls.palette, colour, menu_colour::black), readable_contrast) << "colour " << int(colour);
}

}  // namespace
}  // namespace halvrost::testing
