#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "support/played_game.h"
#include "ui/computer_gump.h"
#include "ui/keypad_gump.h"
#include "ui/save_slots.h"
#include "ui/shop_gump.h"
#include "world/kernel/kernel.h"
#include "world/player/key_modifiers.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::PlayStep;
using Kind = PlayStep::Kind;

constexpr std::uint8_t scan_y = 0x15, scan_x = 0x2D, scan_f4 = 0x3E, scan_f5 = 0x3F;
constexpr int quick_save_slot = 13;

PlayStep tap(std::uint8_t scan, std::uint8_t ascii = 0, std::uint16_t mods = 0) {
    return {.kind = Kind::tap, .stroke = {.ascii = ascii, .scan = scan, .mods = mods, .down = 1}};
}
PlayStep ticks(std::uint32_t count) { return {.kind = Kind::ticks, .count = count}; }
PlayStep screen_script(std::uint32_t function) { return {.kind = Kind::script_screen, .count = function}; }
PlayStep mouse_move(std::int32_t x, std::int32_t y) { return {.kind = Kind::mouse_move, .x = x, .y = y}; }
PlayStep left_button(bool down) { return {.kind = Kind::mouse_button, .button = 1, .down = down}; }
PlayStep pad_button(int button, bool down) {
    return {.kind = Kind::pad_button, .button = static_cast<std::uint8_t>(button), .down = down};
}

template <typename Screen>
bool shows(Game& game) {
    return dynamic_cast<Screen*>(game.modal()) != nullptr;
}

bool quick_saved(Game& game) { return std::filesystem::exists(save_slot_path(game.save_folder(), quick_save_slot)); }

struct PlayCase {
    const char* name;
    std::vector<PlayStep> steps;
    std::function<bool(Game&)> reached;
};

class PlayedGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { played = std::make_unique<testing::PlayedGame>(); }
    static void TearDownTestSuite() { played.reset(); }
    static std::unique_ptr<testing::PlayedGame> played;
};
std::unique_ptr<testing::PlayedGame> PlayedGameTest::played;

// The steps reach the screens, saves and loads, menus and the controller's keys of the running
// Game, each from a fresh restart, with the World's invariants kept all along.
TEST_F(PlayedGameTest, StepsReachTheGamesScreensAndSaves) {
    const PlayCase cases[] = {
        {"the terminal", {screen_script(1), ticks(1)}, shows<ComputerGump>},
        {"the keypad", {screen_script(2), ticks(1)}, shows<KeypadGump>},
        {"the shop", {screen_script(3), ticks(1)}, shows<ShopGump>},
        {"the in-game menu", {tap(pc_scan::escape, 27), ticks(1)}, [](Game& g) { return g.title_menu() != nullptr; }},
        {"the controller's Start", {pad_button(SDL_CONTROLLER_BUTTON_START, true), ticks(1)},
         [](Game& g) { return g.title_menu() != nullptr; }},
        {"a quick save", {tap(scan_f5), tap(scan_y, 'y'), ticks(2)}, quick_saved},
        {"a quick load of it",
         {tap(scan_f5), tap(scan_y, 'y'), ticks(2), tap(pc_scan::escape, 27), tap(scan_f4), tap(scan_y, 'y'), ticks(2)},
         [](Game& g) { return quick_saved(g) && g.modal() != nullptr && g.world().find_item(item_id::player); }},
        {"a procedural run from the menu's title list, its level found ready",
         {tap(pc_scan::escape, 27), ticks(1), mouse_move(537, 226), left_button(true), left_button(false), ticks(1),
          tap(pc_scan::return_key, 13), ticks(2)},
         [](Game& g) { return g.vastmark_seed() != 0 && g.world().find_item(item_id::player); }},
        {"the quit question answered",
         {tap(scan_x, 'x', key_mod::alt | key_mod::left_alt), tap(scan_y, 'y'), ticks(1)},
         [](Game& g) { return g.quit_requested(); }},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        played->restart();
        EXPECT_FALSE(quick_saved(played->game()));
        for (const PlayStep& step : c.steps) ASSERT_EQ(played->play_step(step), "");
        EXPECT_TRUE(c.reached(played->game()));
    }
}

// A screen's script is started only in play, as a player's use of its item is: under an open
// screen its process would hold up the screen's modal level, and repeated it would stack levels
// past the kernel's last.
TEST_F(PlayedGameTest, AScreenScriptUnderAnOpenScreenIsNotStarted) {
    played->restart();
    const std::uint8_t in_play = played->game().kernel().level();
    for (int round = 0; round < 40; ++round) {
        for (const PlayStep& step : {screen_script(1), ticks(1), screen_script(2), tap(pc_scan::escape, 27), ticks(1)})
            ASSERT_EQ(played->play_step(step), "");
        // The menu's level and one screen's at most, however many rounds.
        ASSERT_LE(played->game().kernel().level(), in_play + 2) << "round " << round;
    }
}

// A run that quit the game is followed by a new Game, as a new start of the program.
TEST_F(PlayedGameTest, ARestartAfterQuittingPlaysAgain) {
    played->restart();
    for (const PlayStep& step : {tap(scan_x, 'x', key_mod::alt | key_mod::left_alt), tap(scan_y, 'y'), ticks(1)})
        played->play_step(step);
    ASSERT_TRUE(played->game().quit_requested());
    played->restart();
    EXPECT_FALSE(played->game().quit_requested());
    EXPECT_TRUE(played->game().world().find_item(item_id::player));
}

}  // namespace
}  // namespace halvrost
