// The sample data played as a newcomer plays it after the README: F1 in the effects game folder
// shows a help page.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game_fixture.h"
#include "ui/help_screen.h"

namespace halvrost::testing {
namespace {

// PC scan codes and characters of the keys a player presses.
struct Key {
    std::uint8_t scan;
    std::uint8_t character;
};
constexpr Key key_f1{0x3B, 0};

void tap(Game& game, Key key) {
    game.key_event(key.scan, false, true, 0, key.character);
    game.key_event(key.scan, false, false, 0, 0);
}

template <typename Screen>
bool shows(Game& game) {
    return dynamic_cast<const Screen*>(game.modal()) != nullptr;
}

// F1 in the game folder of the README's effect rooms opens the first help page: its own palette,
// not black, and a picture of many colours.
TEST(SampleDemo, HelpInTheEffectsFolderShowsAPicture) {
    const GameFolder folder("effects");
    const auto game = folder.make_started_game();
    tap(*game, key_f1);
    ASSERT_TRUE(shows<HelpScreen>(*game));
    const std::uint8_t* palette = game->modal()->palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(std::any_of(palette, palette + 768, [](std::uint8_t c) { return c != 0; }));
    Surface8 frame(640, 480, 0);
    game->render(frame, nullptr);
    const std::set<std::uint8_t> colours(frame.pixels.begin(), frame.pixels.end());
    EXPECT_GT(colours.size(), 200u);
}

}  // namespace
}  // namespace halvrost::testing
