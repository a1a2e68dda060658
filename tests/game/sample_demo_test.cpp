// The sample data played as a newcomer plays it after the README: a new game's arrival spot has a
// terminal, a keypad and a shop counter that the item search finds and the use key opens, F1
// in the effects game folder shows a help page, and the avatar stays in sight whatever it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/launch_options.h"
#include "game_fixture.h"
#include "sample-data/screen_usecode_data.h"
#include "ui/computer_gump.h"
#include "ui/help_screen.h"
#include "ui/keypad_gump.h"
#include "ui/shop_gump.h"
#include "world/npc_record.h"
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
constexpr Key key_space{0x39, ' '};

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
// not black, and a picture of many pixels: the words whose reading the readable-screens tests check.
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
    const auto drawn = std::count_if(frame.pixels.begin(), frame.pixels.end(), [](std::uint8_t p) { return p != 0; });
    EXPECT_GT(drawn, 10000);
}

// The keys that start the avatar's actions, each pressed (twice, like the README's --fire) on a new
// game in the effects folder's first effect room, where the avatar holds a pistol: on every tick
// the avatar shows a frame its shape has, so it never vanishes from the picture.
TEST(SampleDemo, TheAvatarShowsAFrameOfItsShapeInEveryAction) {
    struct Case {
        const char* name;
        std::uint8_t scan;
        bool extended;
        std::uint8_t character;
    };
    const Case cases[] = {
        {"Space: draw the pistol, then fire it", key_space.scan, false, key_space.character},
        {"Insert", 0x52, true, 0},
        {"Delete", 0x53, true, 0},
        {"Home", 0x47, true, 0},
        {"Page Up", 0x49, true, 0},
        {"Page Down", 0x51, true, 0},
        {"keypad 1", 0x4F, false, 0},
        {"keypad 3", 0x51, false, 0},
    };
    constexpr int effect_room = 22;
    const GameFolder folder("effects");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto game = folder.make_game();
        game->set_start(effect_room, static_cast<std::uint16_t>(default_arrival_egg));
        game->new_game(2);
        game->tick(capture_dt);
        World& world = game->world();
        const std::uint16_t standing = world.npc_u16(1, npc_field::action);
        bool started = false;
        for (int tick = 0; tick < 2 * fire_interval_ticks + 1; ++tick) {
            if (tick % fire_interval_ticks == 0) {
                game->key_event(c.scan, c.extended, true, 0, c.character);
                game->key_event(c.scan, c.extended, false, 0, 0);
            }
            game->tick(capture_dt);
            const Item* avatar = world.find_item(1);
            ASSERT_NE(avatar, nullptr);
            const Shape* shape = game->shape_cache().get(avatar->shape);
            ASSERT_NE(shape, nullptr);
            const std::uint16_t action = world.npc_u16(1, npc_field::action);
            started = started || action != standing;
            const bool shown = avatar->frame < shape->frames.size();
            EXPECT_TRUE(shown) << "tick " << tick << ", action " << action << ", frame " << avatar->frame;
            if (!shown) break;
        }
        // The key did start an action.
        EXPECT_TRUE(started);
    }
}

}  // namespace
}  // namespace halvrost::testing
