// The Game's key handling: the game key code, the order in which the code is offered and where it
// stops, the shell's own keys and the function keys with their questions and screens, and the
// movement keys moving the player on the sample data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "demo_game.h"
#include "game/game_key_code.h"
#include "game_fixture.h"
#include "gamedata/anim_dat.h"
#include "gamedata/config.h"
#include "platform/file_replace.h"
#include "sample-data/actor_anim_data.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/armed_arrival_data.h"
#include "sample-data/dialog_shapes_data.h"
#include "sample-data/inventory_data.h"
#include "ui/help_screen.h"
#include "ui/load_gump.h"
#include "ui/options_gump.h"
#include "ui/screen_keys.h"
#include "ui/save_slots.h"
#include "ui/shape_dialog.h"
#include "world/directions.h"
#include "world/effects/teleports.h"
#include "world/kernel/kernel.h"
#include "world/npc_record.h"
#include "world/player/key_modifiers.h"
#include "world/world_position.h"

namespace halvrost {
namespace {

using testing::GameFolder;

// PC scan codes and characters of the keys the tests press.
struct Key {
    std::uint8_t scan;
    std::uint8_t character;
    bool extended = false;
};
constexpr Key key_a{0x1E, 'a'};
constexpr Key key_x{0x2D, 'x'};
constexpr Key key_y{0x15, 'y'};
constexpr Key key_n{0x31, 'n'};
constexpr Key key_h{0x23, 'h'};
constexpr Key key_l{0x26, 'l'};
constexpr Key key_equals{0x0D, '='};
constexpr Key key_minus{0x0C, '-'};
constexpr Key key_escape{0x01, 27};
constexpr Key key_left_shift{0x2A, 0};
constexpr Key key_up{0x48, 0, true};
constexpr Key key_down{0x50, 0, true};
constexpr Key key_f1{0x3B, 0};
constexpr Key key_f2{0x3C, 0};
constexpr Key key_f4{0x3E, 0};
constexpr Key key_f5{0x3F, 0};
constexpr Key key_f6{0x40, 0};
constexpr Key key_f8{0x42, 0};
constexpr Key key_f9{0x43, 0};

constexpr std::uint16_t alt = key_mod::alt;
constexpr std::uint16_t ctrl = key_mod::ctrl;

void press(Game& game, Key key, std::uint16_t modifiers = 0) {
    game.key_event(key.scan, key.extended, true, modifiers, key.character);
}

void release(Game& game, Key key, std::uint16_t modifiers = 0) {
    game.key_event(key.scan, key.extended, false, modifiers, 0);
}

void tap(Game& game, Key key, std::uint16_t modifiers = 0) {
    press(game, key, modifiers);
    release(game, key, modifiers);
}

// Whether the open screen is a question or notice.
bool dialog_open(Game& game) { return dynamic_cast<const ShapeDialog*>(game.modal()) != nullptr; }

TEST(GameKeyCode, FollowsTheModifierRules) {
    struct Case {
        const char* name;
        GameKeyEvent event;
        std::uint16_t code;
    };
    const auto event = [](std::uint8_t scan, std::uint8_t character, std::uint16_t modifiers, std::uint8_t down = 1) {
        return GameKeyEvent{.character = character, .scan = scan, .modifiers = modifiers, .down = down, .repeat = 1};
    };
    const Case cases[] = {
        {"release", event(0x1E, 'a', 0, 0), 0},
        {"character", event(0x1E, 'a', 0), 'a'},
        {"no character", event(0x3B, 0, 0), 0x13B},
        {"lock bits are not held keys", event(0x3B, 0, key_mod::caps_lock | key_mod::num_lock), 0x13B},
        {"Alt", event(0x2D, 'x', alt), 0x22D},
        {"Ctrl", event(0x1E, 'a', ctrl), 0x41E},
        {"Ctrl wins over Alt", event(0x2D, 'x', ctrl | alt), 0x42D},
        {"Shift gives the character", event(0x1E, 'A', key_mod::left_shift), 'A'},
        {"Shift wins over Ctrl", event(0x1E, 'A', key_mod::right_shift | ctrl), 'A'},
        {"Shift without a character", event(0x3B, 0, key_mod::left_shift | alt), 0x83B},
        {"scan masked to 7 bits", event(0xBB, 0, 0), 0x13B},
    };
    for (const Case& c : cases) EXPECT_EQ(game_key_code(c.event), c.code) << c.name;
}

// A screen that records the codes and mouse events it is given.
class RecordingScreen final : public ModalGump {
public:
    void draw(Surface8&) override {}
    void key(std::uint16_t code) override { codes.push_back(code); }
    void mouse_down(std::int32_t x, std::int32_t y) override { presses.push_back({x, y}); }
    bool finished() const override { return finished_; }
    bool shows_world() const override { return true; }

    std::vector<std::uint16_t> codes;
    std::vector<std::pair<std::int32_t, std::int32_t>> presses;
    bool finished_ = false;
};

class GameKeys : public ::testing::Test {
protected:
    GameKeys() : game(folder.make_started_game()) {}

    RecordingScreen& open_recording_screen() {
        auto screen = std::make_unique<RecordingScreen>();
        RecordingScreen& kept = *screen;
        game->screen_opened();
        game->show_modal(std::move(screen), [this](ModalGump&) { game->screen_closed(); });
        return kept;
    }

    GameFolder folder;
    std::unique_ptr<Game> game;
};

TEST_F(GameKeys, AltXAsksToQuitAndYesQuits) {
    tap(*game, key_x, ctrl | alt);
    EXPECT_EQ(game->modal(), nullptr) << "Ctrl+Alt+X is 0x42D";
    // Alt+X is asked even while the item search runs.
    game->world().search_active = 1;
    press(*game, key_x, alt);
    ASSERT_TRUE(dialog_open(*game));
    EXPECT_EQ(game->kernel().level(), 2);
    EXPECT_TRUE(game->screen_open());
    release(*game, key_x, alt);
    tap(*game, key_y);
    EXPECT_TRUE(game->quit_requested());
    EXPECT_EQ(game->modal(), nullptr);
    EXPECT_EQ(game->kernel().level(), 1);
}

TEST_F(GameKeys, AnsweringNoEndsTheScreenSequence) {
    press(*game, key_x, alt);
    ASSERT_TRUE(dialog_open(*game));
    EXPECT_TRUE(game->mouse_pointer().visible);
    EXPECT_EQ(game->world().status_bar_shown, 0);
    game->world().script_flag = 1;
    tap(*game, key_n);
    EXPECT_EQ(game->modal(), nullptr);
    EXPECT_FALSE(game->quit_requested());
    EXPECT_FALSE(game->screen_open());
    EXPECT_FALSE(game->mouse_pointer().visible);
    EXPECT_EQ(game->world().status_bar_shown, 1);
    EXPECT_EQ(game->world().script_flag, 0);
    // Alt+X was still held when the screen closed; every key counts as released now.
    EXPECT_EQ(game->key_input().held(), 0);
    EXPECT_EQ(game->kernel().level(), 1);
}

TEST_F(GameKeys, AReleaseReachesOnlyTheFinishCheck) {
    RecordingScreen& screen = open_recording_screen();
    press(*game, key_a);
    release(*game, key_a);
    EXPECT_EQ(screen.codes, std::vector<std::uint16_t>{'a'});
    press(*game, key_f1);
    EXPECT_EQ(screen.codes, (std::vector<std::uint16_t>{'a', 0x13B})) << "F1 goes to the screen, not the help";
    screen.finished_ = true;
    release(*game, key_f1);
    EXPECT_EQ(game->modal(), nullptr) << "the release closes the finished screen";
    EXPECT_FALSE(game->screen_open());
    // Without a screen a release of a function key opens nothing.
    release(*game, key_x, alt);
    EXPECT_EQ(game->modal(), nullptr);
}

TEST_F(GameKeys, TheMessageBoxTakesEveryKeyFirst) {
    RecordingScreen& screen = open_recording_screen();
    game->show_message("DOOR LOCKED");
    EXPECT_EQ(game->kernel().level(), 3);
    release(*game, key_a);
    ASSERT_NE(game->message_box(), nullptr) << "a release does not close the box";
    tap(*game, key_a);
    EXPECT_EQ(game->message_box(), nullptr);
    EXPECT_EQ(game->kernel().level(), 2);
    EXPECT_TRUE(screen.codes.empty());
}

TEST_F(GameKeys, MusicVolumeKeysStayWithinTheirRange) {
    ASSERT_NE(game->audio(), nullptr);
    struct Case {
        Key key;
        std::int32_t before, after;
    };
    const Case cases[] = {
        {key_equals, 47, 48}, {key_equals, 48, 48}, {key_minus, 1, 0}, {key_minus, 0, 0}, {key_minus, 48, 47},
    };
    for (const Case& c : cases) {
        game->settings().musicvolume = c.before;
        game->audio()->mixer().set_music_volume(64);
        tap(*game, c.key, ctrl);
        EXPECT_EQ(game->settings().musicvolume, c.after) << c.before;
        EXPECT_EQ(game->audio()->mixer().music_volume(), c.after) << "set at the limit too";
    }
}

TEST_F(GameKeys, EscGivesControlBackToThePlayer) {
    World& world = game->world();
    testing::place_actor(world, 40, 3000, 3000);
    world.controlled_npc = 40;
    tap(*game, key_escape, ctrl | alt);
    EXPECT_EQ(world.controlled_npc, 40) << "not with Ctrl and Alt both held";
    tap(*game, key_escape);
    EXPECT_EQ(world.controlled_npc, 1);
}

TEST_F(GameKeys, ZCentresTheCameraOnTheControlledNpc) {
    World& world = game->world();
    testing::place_actor(world, 40, 3000, 3200);
    world.controlled_npc = 40;
    world.search_active = 1;
    tap(*game, Key{0x2C, 'z'});
    EXPECT_EQ(world.camera_x, 3000u);
    EXPECT_EQ(world.camera_y, 3200u);
    EXPECT_EQ(world.search_active, 0);
}

TEST_F(GameKeys, FunctionKeysWaitForTheScriptLockAndTheirConditions) {
    struct Case {
        const char* name;
        Key key;
        bool locked;
        bool opens;
    };
    const Case cases[] = {
        {"F4", key_f4, false, true},  {"F5", key_f5, false, true},    {"F8", key_f8, false, true},
        {"F9", key_f9, false, true},  {"F6 without slot 12", key_f6, false, false},
        {"F4 locked", key_f4, true, false}, {"F5 locked", key_f5, true, false}, {"F8 locked", key_f8, true, false},
        {"F9 locked", key_f9, true, false}, {"F1 locked", key_f1, true, true},  {"F2 locked", key_f2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->world().input_locked = c.locked ? 1 : 0;
        tap(*game, c.key);
        EXPECT_EQ(game->modal() != nullptr, c.opens);
        EXPECT_EQ(game->screen_open(), c.opens);
        if (game->modal()) {
            game->close_modal();
            EXPECT_FALSE(game->screen_open());
        }
        EXPECT_EQ(game->kernel().level(), 1);
    }
    game->world().input_locked = 0;
    game->save(12);
    tap(*game, key_f6);
    EXPECT_TRUE(dialog_open(*game)) << "F6 with slot 12";
}

TEST_F(GameKeys, QuickLoadAndAutosaveLoadAreRequestedForTheNextTick) {
    for (const auto& [key, slot] : {std::pair{key_f4, 13}, std::pair{key_f6, 12}}) {
        game->save(slot);
        tap(*game, key);
        tap(*game, key_y);
        EXPECT_EQ(game->pending_load_slot(), slot);
        EXPECT_EQ(game->pending_notice(), sample::dialog_gump::loaded_notice);
        game->tick(16666);
        ASSERT_TRUE(dialog_open(*game)) << "the notice after the load";
        tap(*game, Key{0x1C, 13});
        EXPECT_FALSE(game->screen_open());
    }
}

// The view belongs to the frame, not to the game read in: under the "GAME LOADED" notice the loaded
// world fills a frame larger than the screen layer as it did before F4, on every sample folder.
TEST(SampleDemo, AQuickLoadKeepsTheViewsSizeUnderItsNotice) {
    constexpr std::int32_t width = 800, height = 600;
    const auto load_under_notice = [&](Game& game) {
        Surface8 frame(width, height, 0);
        game.tick(testing::capture_dt);
        game.render(frame, nullptr);
        tap(game, key_f5);
        tap(game, key_y);
        tap(game, Key{0x1C, 13});
        tap(game, key_f4);
        tap(game, key_y);
        game.tick(testing::capture_dt);
        ASSERT_TRUE(dialog_open(game)) << "the notice after the load";
        game.render(frame, nullptr);
        EXPECT_EQ(game.world().view_max_x + 1, width);
        EXPECT_EQ(game.world().view_max_y + 1, height);
        // The world reaches the frame's left edge, not a 640 x 480 picture centred in black.
        bool left_edge_drawn = false;
        for (std::int32_t y = 0; y < height && !left_edge_drawn; ++y)
            left_edge_drawn = frame.pixels[static_cast<std::size_t>(y) * width] != 0;
        EXPECT_TRUE(left_edge_drawn);
    };
    {
        SCOPED_TRACE("the effects folder");
        const testing::GameFolder folder("effects");
        load_under_notice(*folder.make_started_game());
    }
    for (const testing::DemoFolderCase& where : testing::demo_folders()) {
        SCOPED_TRACE(where.name);
        testing::DemoGame demo(where.folder);
        load_under_notice(demo.game());
    }
}

// A game and the save made from it look the same: palette cycling runs after a new game's start, on
// the folders whose start neither fades in nor plays a movie, as after the quick load of its save.
TEST(SampleDemo, PaletteCyclingRunsAfterANewGameAsAfterTheQuickLoadOfItsSave) {
    constexpr std::size_t first_cycled = 3 * 1, past_cycled = 3 * 15;  // colours 1 to 14
    const auto cycling = [](Game& game) {
        const auto before = game.world().palette;
        for (int tick = 0; tick < 4; ++tick) game.tick(testing::capture_dt);
        return game.world().palette_override == 0 &&
               !std::equal(before.begin() + first_cycled, before.begin() + past_cycled,
                           game.world().palette.begin() + first_cycled);
    };
    constexpr Key enter{0x1C, 13};
    for (const testing::DemoFolderCase& where : testing::demo_folders()) {
        SCOPED_TRACE(where.name);
        testing::DemoGame demo(where.folder);
        Game& game = demo.game();
        for (int tick = 0; tick < 30; ++tick) game.tick(testing::capture_dt);
        EXPECT_TRUE(cycling(game)) << "after the new game";
        tap(game, key_f5);
        tap(game, key_y);
        tap(game, enter);
        tap(game, key_f4);
        tap(game, key_y);
        game.tick(testing::capture_dt);
        ASSERT_TRUE(dialog_open(game)) << "the notice after the load";
        tap(game, enter);
        EXPECT_TRUE(cycling(game)) << "after the load";
    }
}

TEST_F(GameKeys, QuickSaveShowsItsNoticeOrTheMessageBox) {
    tap(*game, key_f5);
    tap(*game, key_y);
    EXPECT_TRUE(std::filesystem::exists(save_slot_path(game->save_folder(), 13)));
    ASSERT_TRUE(dialog_open(*game)) << "the saved notice";
    EXPECT_TRUE(game->screen_open()) << "the notice goes on with the question's sequence";
    tap(*game, Key{0x1C, 13});
    EXPECT_FALSE(game->screen_open());

    // A save folder inside a file cannot be made.
    game->set_save_folder(folder.data() / "STATIC" / "GUMPS.FLX" / "SAVEGAME");
    tap(*game, key_f5);
    tap(*game, key_y);
    EXPECT_EQ(game->modal(), nullptr);
    ASSERT_NE(game->message_box(), nullptr);
    EXPECT_FALSE(game->screen_open());
    EXPECT_EQ(game->kernel().level(), 2) << "the box on its own level";
    tap(*game, key_a);
    EXPECT_EQ(game->message_box(), nullptr);
    EXPECT_EQ(game->kernel().level(), 1);
}

TEST_F(GameKeys, HelpAndOptionsOpenWithTheirPointersAndGiveThePaletteBack) {
    World& world = game->world();
    const auto saved = world.base_palette;
    tap(*game, key_f1);
    ASSERT_NE(dynamic_cast<const HelpScreen*>(game->modal()), nullptr);
    EXPECT_EQ(game->mouse_pointer().current_shape(), 39);
    EXPECT_EQ(world.palette_override, 1);
    EXPECT_TRUE(std::equal(world.palette.begin(), world.palette.end(), game->modal()->palette()));
    game->close_modal();
    EXPECT_EQ(world.palette, saved);
    EXPECT_EQ(world.palette_override, 0);
    EXPECT_FALSE(game->mouse_pointer().visible);

    tap(*game, key_f2);
    ASSERT_NE(dynamic_cast<const OptionsGump*>(game->modal()), nullptr);
    EXPECT_EQ(game->mouse_pointer().current_shape(), 37);
    EXPECT_TRUE(game->mouse_pointer().visible);
    EXPECT_EQ(world.palette_override, 1);
    game->close_modal();
    EXPECT_EQ(world.palette, saved);
    EXPECT_EQ(game->mouse_pointer().current_shape(), 36);
    EXPECT_FALSE(game->screen_open());
}

TEST_F(GameKeys, CapturesReachTheBindingPagesOfTheOptionsScreen) {
    tap(*game, key_f2);
    ModalGump* options = game->modal();
    ASSERT_NE(dynamic_cast<const OptionsGump*>(options), nullptr);
    for (int i = 0; i < 8; ++i) options->key(screen_key::down);  // to DONE
    // ENHANCEMENTS, then its CONTROLS page, the keyboard page and a capture on MOVE FORWARD.
    for (const std::uint16_t code : {screen_key::left, screen_key::enter, screen_key::enter, screen_key::enter,
                                     screen_key::enter})
        options->key(code);
    EXPECT_TRUE(game->wants_key_capture());
    EXPECT_FALSE(game->wants_pad_capture());
    game->key_capture(0x39);
    EXPECT_FALSE(game->wants_key_capture());
    EXPECT_EQ(game->settings().keymap[0], 0x39u);
    EXPECT_EQ(game->settings().keymap[4], 0u);
    // Back to CONTROLS, then the controller page and a capture on FIRE.
    for (const std::uint16_t code : {screen_key::escape, screen_key::down, screen_key::enter, screen_key::enter})
        options->key(code);
    EXPECT_TRUE(game->wants_pad_capture());
    game->pad_code(2);
    EXPECT_EQ(game->settings().padmap[2], 1);
    EXPECT_FALSE(game->wants_pad_capture());
}

TEST_F(GameKeys, TheLoadAndSaveScreensActOnTheChosenSlot) {
    constexpr Key down{0x50, 0, true};
    constexpr Key enter{0x1C, 13};
    game->set_slot_name(3, "BEFORE");
    game->save(3);
    tap(*game, key_f8);
    const auto* load = dynamic_cast<const LoadGump*>(game->modal());
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->menu().mode(), save_menu_mode::load);
    tap(*game, down);
    tap(*game, down);
    tap(*game, enter);
    EXPECT_EQ(game->modal(), nullptr);
    EXPECT_EQ(game->pending_load_slot(), 3) << "for the next tick";
    EXPECT_FALSE(game->screen_open());
    EXPECT_EQ(game->world().palette, game->world().base_palette);

    // The save list starts on the row chosen last.
    tap(*game, key_f9);
    const auto* save = dynamic_cast<const LoadGump*>(game->modal());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->menu().mode(), save_menu_mode::save);
    EXPECT_EQ(save->menu().selection(), 2);
    tap(*game, down);
    tap(*game, down);
    tap(*game, enter);
    for (const char c : {'N', 'E', 'W'}) tap(*game, Key{0x10, static_cast<std::uint8_t>(c)});
    tap(*game, enter);
    EXPECT_EQ(game->modal(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(save_slot_path(game->save_folder(), 5)));
    EXPECT_EQ(game->slot_names()[4], "NEW");
    EXPECT_FALSE(game->screen_open());
}

TEST_F(GameKeys, FlashlightFlipsOncePerPressWithLightingOn) {
    Config& settings = game->settings();
    const std::filesystem::path settings_file = folder.folder() / "written.cfg";
    game->set_settings_path(settings_file);
    for (const bool lighting : {true, false}) {
        SCOPED_TRACE(lighting);
        settings.lighting = lighting;
        settings.flashlight = true;
        press(*game, key_l);
        game->key_input().auto_repeat(game->kernel().tick() + 100);
        game->key_input().auto_repeat(game->kernel().tick() + 200);
        release(*game, key_l);
        EXPECT_EQ(settings.flashlight, !lighting);
        tap(*game, key_l, ctrl);
        EXPECT_EQ(settings.flashlight, !lighting) << "not with Ctrl";
        if (lighting) {
            EXPECT_FALSE(read_config(settings_file).flashlight) << "the settings file follows";
        }
    }
}

TEST_F(GameKeys, ToggledRunningHoldsLeftShiftForLaterKeys) {
    // The action the player takes for Up, with the run toggle as given.
    const auto action_for_up = [&](bool toggled) {
        game->reset_world();
        game->new_game(2);
        game->tick(16666);
        game->settings().togglerun = true;
        if (toggled) tap(*game, key_left_shift);
        EXPECT_EQ(game->run_toggled(), toggled);
        press(*game, key_up);
        game->tick(16666);
        const std::uint16_t action = game->world().npc_u16(1, npc_field::action);
        release(*game, key_up);
        return action;
    };
    const std::uint16_t walking = action_for_up(false);
    const std::uint16_t running = action_for_up(true);
    EXPECT_NE(walking, running);
    game->settings().togglerun = false;
    tap(*game, key_a);
    EXPECT_FALSE(game->run_toggled()) << "the setting off clears it";
}

WorldPosition player_position(Game& game) {
    const Item* player = game.world().find_item(item_id::player);
    return player ? WorldPosition{player->x, player->y, player->z} : WorldPosition{};
}

// How far apart two points are along x or y, whichever is farther.
std::int32_t axis_distance(WorldPosition a, WorldPosition b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// On every sample folder a newcomer plays: each key moves the player while it is held, Up along
// its facing and Down the other way, and the player stands still soon after it is let go.
TEST(SampleDemo, HeldMovementKeysMoveThePlayerWhoStopsSoonAfterTheyAreLetGo) {
    constexpr int second = 60;  // ticks
    // The farthest the player may get in a second, along x or y.
    constexpr std::int32_t walking = 300, running = 600;
    // Where a key takes the player, from its facing in 16 steps; keypad keys turn it first.
    constexpr int ahead = 0, behind = 8, any_way = -1;
    struct Case {
        const char* name;
        Key key;
        std::uint16_t modifiers;
        std::int32_t most;
        int heading;
    };
    const Case cases[] = {
        {"Up walks", key_up, 0, walking, ahead},
        {"Up with Shift and Caps Lock walks", key_up, key_mod::left_shift | key_mod::caps_lock, walking, ahead},
        {"keypad 8 with Num Lock walks on", Key{0x48, 0}, key_mod::num_lock, walking, ahead},
        {"Up with Shift runs", key_up, key_mod::left_shift, running, ahead},
        {"Up with Caps Lock runs", key_up, key_mod::caps_lock, running, ahead},
        {"Down steps back", key_down, 0, walking, behind},
        // Without Num Lock the keypad turns the player toward its direction first.
        {"keypad 7", Key{0x47, 0}, 0, walking, any_way},
        {"keypad 8", Key{0x48, 0}, 0, walking, any_way},
        {"keypad 9", Key{0x49, 0}, 0, walking, any_way},
        {"keypad 4", Key{0x4B, 0}, 0, walking, any_way},
        {"keypad 6", Key{0x4D, 0}, 0, walking, any_way},
        {"keypad 1", Key{0x4F, 0}, 0, walking, any_way},
        {"keypad 2", Key{0x50, 0}, 0, walking, any_way},
        {"keypad 3", Key{0x51, 0}, 0, walking, any_way},
    };
    for (const testing::DemoFolderCase& where : testing::demo_folders()) {
        SCOPED_TRACE(where.name);
        testing::DemoGame demo(where.folder);
        Game& game = demo.game();
        const auto tick_for = [&](int ticks) {
            for (int i = 0; i < ticks; ++i) game.tick(testing::capture_dt);
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            demo.restart();
            const WorldPosition arrival = player_position(game);
            const int facing = game.world().npcs[item_id::player][npc_field::direction] & 0xF;
            press(game, c.key, c.modifiers);
            tick_for(second);
            const WorldPosition held = player_position(game);
            EXPECT_GT(axis_distance(held, arrival), 0);
            EXPECT_LE(axis_distance(held, arrival), c.most);
            if (c.heading != any_way) {
                EXPECT_EQ(direction_16(arrival.x, arrival.y, held.x, held.y), (facing + c.heading) % 16);
            }

            release(game, c.key, c.modifiers);
            tick_for(second / 2);
            EXPECT_FALSE(game.kernel().is_animating(item_id::player));
            const WorldPosition stopped = player_position(game);
            EXPECT_LE(axis_distance(stopped, held), c.most / 2);
            tick_for(second);
            EXPECT_EQ(player_position(game), stopped);
        }
    }
}

// A step back with Down held for some ticks, then a walk with Up: each move plays out to its stand,
// and the walk starts from the middle of its frames whatever the step back ended on.
TEST(SampleDemo, AStepBackThenAWalkForwardEndWhereTheirFramesTakeThePlayer) {
    struct Trace {
        const char* name;
        int back, forward;    // ticks each key is held
        std::int32_t behind;  // where the player ends behind its arrival, along its facing
    };
    const Trace traces[] = {
        {"a tap back, then a walk", 1, 17, -32},
        {"a step back, then a tap forward", 13, 1, 16},
        {"a step back, then a walk", 13, 17, 0},
        {"a long step back, then a walk", 29, 21, 16},
    };
    testing::DemoGame demo(testing::DemoFolder::main);
    Game& game = demo.game();
    const auto hold = [&](Key key, int ticks) {
        press(game, key);
        for (int i = 0; i < ticks; ++i) game.tick(testing::capture_dt);
        release(game, key);
        game.tick(testing::capture_dt);
        for (int i = 0; i < 120 && game.kernel().is_animating(item_id::player); ++i) game.tick(testing::capture_dt);
    };
    for (const Trace& trace : traces) {
        SCOPED_TRACE(trace.name);
        demo.restart();
        const WorldPosition arrival = player_position(game);
        const int facing = game.world().npcs[item_id::player][npc_field::direction] & 0xF;
        hold(key_down, trace.back);
        hold(key_up, trace.forward);
        EXPECT_FALSE(game.kernel().is_animating(item_id::player));
        const WorldPosition end = player_position(game);
        const std::int32_t distance = axis_distance(end, arrival);
        const bool behind = direction_16(arrival.x, arrival.y, end.x, end.y) == (facing + 8) % 16;
        EXPECT_EQ(behind || distance == 0 ? distance : -distance, trace.behind);
    }
}

// As the README and the first help page say: standing at ease the player turns a step for each tap
// of Left; after a step back or a run it stands ready to fire, where a tap of Left moves its aim a
// few degrees and leaves its facing; a walk forward with Up puts it at ease again.
TEST(SampleDemo, LeftTurnsAtEaseAndMovesTheAimAfterAStepBackOrARun) {
    constexpr Key key_left{0x4B, 0, true};
    struct Before {
        const char* name;
        Key key;
        std::uint16_t modifiers;
    };
    const Before befores[] = {{"a step back", key_down, 0}, {"a run", key_up, key_mod::left_shift}};
    testing::DemoGame demo(testing::DemoFolder::main);
    Game& game = demo.game();
    World& world = demo.world();
    const auto facing = [&] { return world.npcs[item_id::player][npc_field::direction] & 0xF; };
    const auto settle = [&] {
        game.tick(testing::capture_dt);
        for (int i = 0; i < 120 && game.kernel().is_animating(item_id::player); ++i) game.tick(testing::capture_dt);
    };
    const auto hold = [&](Key key, std::uint16_t modifiers, int ticks) {
        press(game, key, modifiers);
        for (int i = 0; i < ticks; ++i) game.tick(testing::capture_dt);
        release(game, key, modifiers);
        settle();
    };
    // Whether a tap of Left turned the player.
    const auto left_turns = [&] {
        const int before = facing();
        tap(game, key_left);
        settle();
        return facing() != before;
    };
    EXPECT_TRUE(left_turns()) << "at ease";
    for (const Before& before : befores) {
        SCOPED_TRACE(before.name);
        hold(before.key, before.modifiers, 20);
        EXPECT_NE(world.aiming, 0);
        const std::int32_t aim = world.aim_angle;
        EXPECT_FALSE(left_turns());
        EXPECT_NE(world.aim_angle, aim);
        hold(key_up, 0, 10);
        EXPECT_TRUE(left_turns()) << "after a walk forward";
    }
}

// The camera keeps 16 bits, which wrap when it follows the player placed near the map's low edges:
// the player goes on walking and turning there.
TEST_F(GameKeys, ThePlayerPlaysAtTheMapsLowEdges) {
    constexpr int second = 60;  // ticks
    constexpr std::int32_t marks_room = 22;
    struct Place {
        const char* name;
        std::int32_t x, y;
    };
    const Place places[] = {
        {"x 161", 161, 1354}, {"x 150", 150, 1354}, {"x 128", 128, 1354}, {"y 100", 2000, 100}, {"y 60", 2000, 60},
    };
    struct Press {
        const char* name;
        Key key;
        bool walks;  // else it turns
    };
    const Press presses[] = {
        {"Up walks", key_up, true},
        {"Left turns", Key{0x4B, 0, true}, false},
        {"Right turns", Key{0x4D, 0, true}, false},
    };
    game->set_start(marks_room, map_entry_egg);
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        game->new_game(2);
        game->tick(testing::capture_dt);
        game->world().move_item(item_id::player, place.x, place.y, 0);
        for (const Press& press_key : presses) {
            SCOPED_TRACE(press_key.name);
            const WorldPosition before = player_position(*game);
            const std::uint8_t facing = game->world().npc_direction(item_id::player);
            press(*game, press_key.key);
            for (int tick = 0; tick < second; ++tick) game->tick(testing::capture_dt);
            release(*game, press_key.key);
            for (int tick = 0; tick < second / 2; ++tick) game->tick(testing::capture_dt);
            if (press_key.walks) {
                EXPECT_NE(player_position(*game), before);
            } else {
                EXPECT_NE(game->world().npc_direction(item_id::player), facing);
            }
        }
    }
}

// Past the map's high edges the camera's 16 bits read above 32,767: the fast area goes on holding
// the player there, who walks and runs every way, into an edge until it stops and away from it.
TEST_F(GameKeys, ThePlayerPlaysAtTheMapsHighEdges) {
    constexpr int held_ticks = 30, settle_ticks = 15;
    constexpr std::int32_t marks_room = 22;
    constexpr std::int32_t edge = 32767, near_edge = 32400, inland = 4500;
    struct Place {
        const char* name;
        std::int32_t x, y;
    };
    const Place places[] = {
        {"x near the edge", near_edge, inland},
        {"x at the edge", edge, inland},
        {"y near the edge", inland, near_edge},
        {"y at the edge", inland, edge},
        {"both near the edges", near_edge + 200, near_edge + 200},
        {"both at the edges", edge, edge},
    };
    struct Way {
        const char* name;
        std::uint8_t direction;
        int step_x, step_y;  // the signs of a step that way
    };
    const Way ways[] = {
        {"toward lower y", 0, 0, -1},  {"toward higher x, lower y", 2, 1, -1},
        {"toward higher x", 4, 1, 0},  {"toward higher x and y", 6, 1, 1},
        {"toward higher y", 8, 0, 1},  {"toward lower x, higher y", 10, -1, 1},
        {"toward lower x", 12, -1, 0}, {"toward lower x and y", 14, -1, -1},
    };
    struct Gait {
        const char* name;
        std::uint16_t modifiers;
    };
    const Gait gaits[] = {{"walking", 0}, {"running", key_mod::left_shift}};
    const auto in_fast_area = [this](WorldPosition at) {
        return game->world().fast_area.contains(at.x >> cell_shift, at.y >> cell_shift);
    };
    // Sets the player down at the place facing that way and holds Up: the fast area holds it all
    // along; it moves, unless a step that way leaves the map, where it walks into the edge and stops.
    const auto walk = [&](const Place& place, const Way& way, const Gait& gait) {
        game->world().move_item(item_id::player, place.x, place.y, 0);
        game->world().npc_record(item_id::player)[npc_field::direction] = way.direction;
        for (int tick = 0; tick < settle_ticks; ++tick) game->tick(testing::capture_dt);
        const WorldPosition before = player_position(*game);
        press(*game, key_up, gait.modifiers);
        for (int tick = 0; tick < held_ticks; ++tick) {
            game->tick(testing::capture_dt);
            ASSERT_TRUE(in_fast_area(player_position(*game))) << "tick " << tick;
        }
        release(*game, key_up, gait.modifiers);
        for (int tick = 0; tick < settle_ticks; ++tick) game->tick(testing::capture_dt);
        const WorldPosition after = player_position(*game);
        EXPECT_TRUE(in_fast_area(after));
        EXPECT_LE(after.x, edge);
        EXPECT_LE(after.y, edge);
        const bool into_the_edge = (way.step_x > 0 && place.x == edge) || (way.step_y > 0 && place.y == edge);
        if (!into_the_edge) {
            EXPECT_NE(after, before);
        }
    };
    game->set_start(marks_room, map_entry_egg);
    game->new_game(2);
    game->tick(testing::capture_dt);
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "the camera follows smoothly" : "the camera re-frames");
        game->settings().followplayer = smooth;
        for (const Place& place : places) {
            SCOPED_TRACE(place.name);
            for (const Way& way : ways) {
                SCOPED_TRACE(way.name);
                for (const Gait& gait : gaits) {
                    SCOPED_TRACE(gait.name);
                    walk(place, way, gait);
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
}

// A game whose avatar dashes (34) and stops after a run (39) over `frames` frames of 4 ticks: loops
// short enough for two frames played at once to jump the half where they stop.
std::unique_ptr<Game> game_with_run_loops(const GameFolder& folder, unsigned frames) {
    sample::SampleAnimTable table = sample::sample_anim_actions();
    const sample::FrameTouch shown = [](sample::AnimFrameFields& f, unsigned, unsigned k) { f.frame = k % 2; };
    for (const unsigned loop : {34u, 39u})
        table[{sample::actor_shape::avatar, loop}] = sample::uniform_action(
            {.frames = frames, .flags1 = anim_flag::looping | anim_flag::repeating, .flags2 = 4}, 0, shown);
    replace_file(folder.data() / "STATIC" / "ANIM.DAT", sample::anim_dat_file(table));
    return folder.make_started_game();
}

TEST(GameRunStop, ThePlayerStopsAfterARunOrADoubleTapAndWalksAgain) {
    constexpr std::uint16_t shift = key_mod::left_shift;
    const auto tick_for = [](Game& game, int ticks) {
        for (int i = 0; i < ticks; ++i) game.tick(testing::capture_dt);
    };
    for (const unsigned frames : {4u, 5u}) {
        const GameFolder folder;
        const std::unique_ptr<Game> game = game_with_run_loops(folder, frames);
        for (const std::int32_t frameskip : {0, 2, 3})
            for (const bool double_tap : {false, true}) {
                SCOPED_TRACE(::testing::Message() << frames << " frames, frameskip " << frameskip
                                                  << (double_tap ? ", double tap" : ", let go"));
                game->reset_world();
                game->new_game(2);
                game->settings().frameskip = frameskip;
                game->settings_changed();
                tick_for(*game, 1);
                press(*game, key_up, shift);
                if (double_tap) {
                    // While the dash plays: each release queues a stop after the run behind it.
                    tick_for(*game, 2);
                    release(*game, key_up, shift);
                    tick_for(*game, 1);
                    press(*game, key_up, shift);
                    tick_for(*game, 1);
                } else {
                    // The held key has turned the dash into a run (3) by now.
                    tick_for(*game, 20);
                }
                release(*game, key_up, shift);
                for (int i = 0; i < 120 && game->kernel().is_animating(item_id::player); ++i) tick_for(*game, 1);
                EXPECT_FALSE(game->kernel().is_animating(item_id::player));

                const WorldPosition stopped = player_position(*game);
                press(*game, key_up);
                tick_for(*game, 6);
                EXPECT_GT(axis_distance(player_position(*game), stopped), 0) << "Up walks again";
                release(*game, key_up);
            }
    }
}

constexpr std::uint16_t credits_shape = 1261;

constexpr Key key_enter{0x1C, 13};

// A new item of the shape at the player's feet, which S marks; its id.
std::uint16_t mark_at_feet(Game& game, std::uint16_t shape) {
    constexpr Key key_s{0x1F, 's'};
    World& world = game.world();
    const Item& player = *world.find_item(item_id::player);
    const std::uint16_t item = world.create_item(shape, 0);
    world.place_held(player.x, player.y, player.z);
    tap(game, key_s);
    EXPECT_EQ(world.search_current(), item);
    return item;
}

// S marks a pile of credits of that amount at the player's feet and Enter takes it; the pile's id.
std::uint16_t take_credits_pile(Game& game, std::uint16_t amount) {
    const std::uint16_t pile = mark_at_feet(game, credits_shape);
    game.world().find_item(pile)->quality = amount;
    tap(game, key_enter);
    return pile;
}

// The sample's loose pickups are taken by each of the search's take keys, not used where they lie.
// The weapon hand sees Space and Insert first: from a plain stand Space readies the weapon and
// Insert makes a move, and the new action ends the search. Once the weapon is ready both reach it.
TEST_F(GameKeys, EachTakeKeyTakesTheMarkedPickup) {
    constexpr Key key_space{0x39, ' '}, key_insert{0x52, 0, true};
    struct Case {
        const char* name;
        std::uint16_t shape;
        Key key;
        bool weapon_ready = false;
    };
    const Case cases[] = {
        {"the pistol by Enter", sample::armed_arrival::pistol, key_enter},
        {"a clip by Enter", sample::inventory_shape::clip, key_enter},
        {"the pistol by Enter, the weapon ready", sample::armed_arrival::pistol, key_enter, true},
        {"the pistol by Space, the weapon ready", sample::armed_arrival::pistol, key_space, true},
        {"the pistol by Insert, the weapon ready", sample::armed_arrival::pistol, key_insert, true},
        {"a grenade by Space, the weapon ready", sample::inventory_shape::grenade, key_space, true},
        {"a medical kit by Insert, the weapon ready", sample::inventory_shape::medical_kit, key_insert, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.weapon_ready && !game->world().npc_combat_action(item_id::player)) {
            tap(*game, key_space);
            for (int i = 0; i < 120 && game->kernel().is_animating(item_id::player); ++i)
                game->tick(testing::capture_dt);
            ASSERT_TRUE(game->world().npc_combat_action(item_id::player));
        }
        const std::uint16_t pickup = mark_at_feet(*game, c.shape);
        tap(*game, c.key);
        World& world = game->world();
        EXPECT_EQ(world.search_active, 0);
        EXPECT_EQ(world.find_in_inventory(c.shape), pickup);
        EXPECT_EQ(world.check_invariants(), "");
        world.destroy_item(pickup);  // the next copy is not refused as a second one
    }
}

// The purse stops at its largest amount instead of wrapping round; the pile is taken whole.
TEST_F(GameKeys, PickedUpCreditsStopAtTheLargestPurse) {
    struct Case {
        const char* name;
        std::uint16_t held, picked, purse;
    };
    const Case cases[] = {
        {"1,200 and 700", 1200, 700, 1900},
        {"1,200 and 65,000", 1200, 65000, 65535},
        {"59,999 and 10,000", 59999, 10000, 65535},
        {"65,535 and 1", 65535, 1, 65535},
    };
    World& world = game->world();
    ASSERT_TRUE(world.give_item(world.create_item(credits_shape, 0), false));
    const std::uint16_t purse = world.find_in_inventory(credits_shape);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.find_item(purse)->quality = c.held;
        const std::uint16_t pile = take_credits_pile(*game, c.picked);
        EXPECT_EQ(world.find_item(pile), nullptr);
        EXPECT_EQ(world.find_item(purse)->quality, c.purse);
    }
}

// The notice of a credits pile shows the amount taken, however large; each pile taken while it
// shows counts one more, up to the largest count.
TEST_F(GameKeys, ACreditsNoticeCountsTheWholePile) {
    struct Case {
        const char* name;
        bool fresh;  // no notice showing before
        std::uint16_t picked, count;
    };
    const Case cases[] = {
        {"a first pile of 65,000", true, 65000, 65000},
        {"another pile while it shows", false, 535, 65001},
        {"a first pile of 65,535", true, 65535, 65535},
        {"another pile at the largest count", false, 1, 65535},
    };
    World& world = game->world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fresh) world.pickup_notices = {};
        take_credits_pile(*game, c.picked);
        ASSERT_NE(world.pickup_notices[0].text, nullptr);
        EXPECT_EQ(world.pickup_notices[0].count, c.count);
        EXPECT_EQ(world.pickup_notices[1].text, nullptr);
    }
}

TEST_F(GameKeys, CheatModeFromTheStartOptionTakesTheCheatKeys) {
    // What -tamsek sets before the first content; a new game keeps it.
    game->world().cheats.enabled = 1;
    game->new_game(2);
    tap(*game, Key{0x29, '~', false}, key_mod::left_shift);
    EXPECT_EQ(game->world().cheats.active, 1);
    ASSERT_NE(game->message_box(), nullptr);
}

TEST_F(GameKeys, CheatKeysReachTheWorldInTheirPlace) {
    World& world = game->world();
    // The cheat sequence by scan codes, typed as ordinary keys.
    for (const std::uint8_t scan : {10, 11, 12, 13, 14, 15, 16, 19, 23}) tap(*game, Key{scan, 0});
    EXPECT_EQ(world.cheats.enabled, 1);
    game->close_message();
    tap(*game, key_h);
    EXPECT_EQ(world.cheats.hack_mover, 1);
    EXPECT_TRUE(game->mouse_pointer().visible);
    EXPECT_EQ(game->mouse_pointer().current_shape(), 36);
    game->close_message();
    tap(*game, key_h);
    EXPECT_EQ(world.cheats.hack_mover, 0);
    EXPECT_FALSE(game->mouse_pointer().visible);
    game->close_message();
    // While the item search runs, H goes to the search instead.
    world.search_active = 1;
    tap(*game, key_h);
    EXPECT_EQ(world.cheats.hack_mover, 0);
}

}  // namespace
}  // namespace halvrost
