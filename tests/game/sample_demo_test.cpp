// The sample data played as a newcomer plays it after the README: a new game's arrival spot has a
// terminal, a keypad and a shop counter that the item search finds and the use key opens, and F1
// in the effects game folder shows a help page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game_fixture.h"
#include "sample-data/screen_usecode_data.h"
#include "ui/computer_gump.h"
#include "ui/help_screen.h"
#include "ui/keypad_gump.h"
#include "ui/shop_gump.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// PC scan codes and characters of the keys a player presses.
struct Key {
    std::uint8_t scan;
    std::uint8_t character;
};
constexpr Key key_s{0x1F, 's'};       // the item search
constexpr Key key_period{0x34, '.'};  // its next entry
constexpr Key key_u{0x16, 'u'};       // use the marked item
constexpr Key key_f1{0x3B, 0};

void tap(Game& game, Key key) {
    game.key_event(key.scan, false, true, 0, key.character);
    game.key_event(key.scan, false, false, 0, 0);
}

template <typename Screen>
bool shows(Game& game) {
    return dynamic_cast<const Screen*>(game.modal()) != nullptr;
}

// Each screen item, reached from the arrival spot without a step: S marks the nearest item, '.'
// moves the mark on, U uses the marked one.
TEST(SampleDemo, TheArrivalSpotsItemsOpenTheirScreensWhenUsed) {
    namespace script = sample::screen_script;
    struct Case {
        const char* name;
        int next_presses;
        std::uint16_t shape;
        std::function<bool(Game&)> opened;
    };
    const Case cases[] = {
        {"the terminal, nearest", 0, script::terminal_shape, shows<ComputerGump>},
        {"the keypad, next", 1, script::keypad_shape, shows<KeypadGump>},
        {"the shop counter, last", 2, script::shop_shape, shows<ShopGump>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolder folder;
        const auto game = folder.make_started_game();
        tap(*game, key_s);
        for (int n = 0; n < c.next_presses; ++n) tap(*game, key_period);
        const Item* marked = game->world().find_item(game->world().search_current());
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(marked->shape, c.shape);
        tap(*game, key_u);
        game->tick(capture_dt);
        EXPECT_TRUE(c.opened(*game));
    }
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
