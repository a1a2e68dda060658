// The Game's own intrinsics as scripts call them, with well-formed and damaged argument bytes, the
// keypad's answer to the script that waits for it, and the weapon hand after scripts ended every
// process.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game_fixture.h"
#include "sample-data/screen_usecode_data.h"
#include "ui/computer_gump.h"
#include "ui/keypad_gump.h"
#include "ui/screen_keys.h"
#include "ui/shop_gump.h"
#include "usecode/uc_machine.h"
#include "world/effects/teleports.h"
#include "world/kernel/kernel.h"
#include "world/kernel/modal_process.h"
#include "world/kernel/process_types.h"
#include "world/player/weapon_rounds.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::GameFolder;
using testing::IdleScreen;

class GameIntrinsics : public ::testing::Test {
protected:
    // Each test gets a Game over a fresh copy of the "complete" variant, plus one script process
    // of class 0 at offset 0 with no arguments. The kernel owns that process; `script` keeps a raw
    // pointer to it so the intrinsics have a caller whose pid, group and call_result can be
    // inspected.
    GameIntrinsics() : game(folder.make_game()) {
        auto process = std::make_unique<UCProcess>(game->usecode(), 0, 0, 0, 0, ByteSpan());
        script = process.get();
        game->kernel().add_process(std::move(process));
    }

    // Invokes intrinsic `number` straight from the usecode table as if `script` had called it with
    // these raw argument bytes, and returns the intrinsic's own return value; at() throws for a
    // number that has no entry.
    std::uint32_t call(std::uint16_t number, Bytes args) {
        return game->usecode().intrinsics.at(number)(game->usecode(), *script, args);
    }

    // Types the digits and Enter on the open keypad.
    void enter_code(const char* digits) {
        // Dereferences the open modal without a check, so a keypad (or any screen) must already be
        // showing.
        ModalGump& keypad = *game->modal();
        // Each digit goes in as its character code: "12" sends 0x31 and then 0x32.
        for (const char* c = digits; *c != 0; ++c) keypad.key(static_cast<std::uint8_t>(*c));
        keypad.key(screen_key::enter);
    }

    // Declared before `game` so the folder exists when the constructor's initializer calls
    // make_game().
    GameFolder folder;
    std::unique_ptr<Game> game;
    UCProcess* script = nullptr;
};

// Packs each value as two little-endian bytes: words({1234}) gives {0xD2, 0x04}, and words({text,
// 0xFFFD}) gives four bytes.
Bytes words(std::initializer_list<std::uint16_t> values) {
    Bytes out;
    for (const std::uint16_t v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return out;
}

TEST_F(GameIntrinsics, ScreensOpenOnlyForWellFormedArguments) {
    const std::uint16_t text = game->usecode().heap.new_string("ACCESS GRANTED");
    struct Case {
        const char* name;
        std::uint16_t number;
        Bytes args;
        bool screen_before;
        bool opens;
    };
    // Each refused case changes one thing from its accepted row: too few bytes, a wrong trailing
    // marker word, a string id one past the one just allocated, or a screen already open.
    const Case cases[] = {
        {"terminal", 254, words({text, 0xFFFD}), false, true},
        {"terminal, 3 bytes", 254, Bytes{static_cast<std::uint8_t>(text), 0, 0xFD}, false, false},
        {"terminal, no marker", 254, words({text, 0xFFFC}), false, false},
        {"terminal, unknown string", 254, words({static_cast<std::uint16_t>(text + 1), 0xFFFD}), false, false},
        {"terminal over a screen", 254, words({text, 0xFFFD}), true, false},
        {"keypad", 197, words({1234}), false, true},
        {"keypad, 1 byte", 197, Bytes{0x12}, false, false},
        {"keypad over a screen", 197, words({1234}), true, false},
        {"shop", 301, words({0xFFFE}), false, true},
        {"shop, no bytes", 301, Bytes{}, false, false},
        {"shop over a screen", 301, words({3}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (game->modal()) game->close_modal();
        // An IdleScreen fills the modal slot so the intrinsic meets an open screen.
        if (c.screen_before) game->show_modal(std::make_unique<IdleScreen>(), nullptr);
        // Kept so a refused call can be shown to leave the very same screen, or none, in place.
        const ModalGump* before = game->modal();

        // The intrinsic returns 0 whether or not it opened anything, so the outcome shows only
        // through the modal.
        EXPECT_EQ(call(c.number, c.args), 0u);
        if (!c.opens) {
            EXPECT_EQ(game->modal(), before);
            continue;
        }
        EXPECT_TRUE(game->screen_open());
        EXPECT_EQ(game->kernel().level(), 2);
        if (c.number == 254) {
            const auto* terminal = dynamic_cast<const ComputerGump*>(game->modal());
            ASSERT_NE(terminal, nullptr);
            EXPECT_EQ(terminal->text(), "ACCESS GRANTED");
        } else if (c.number == 197) {
            ASSERT_NE(dynamic_cast<const KeypadGump*>(game->modal()), nullptr);
            enter_code("1234");
            EXPECT_EQ(game->modal()->result(), 1234);
        } else {
            const auto* shop = dynamic_cast<const ShopGump*>(game->modal());
            ASSERT_NE(shop, nullptr);
            // The marker word 0xFFFE, read as a signed 16-bit value, is -2.
            EXPECT_EQ(shop->list(), -2);
        }
    }
}

TEST_F(GameIntrinsics, KeysAndTheEndOfTheGame) {
    // Scan codes 30 and 31 with 'a' and 's'. Intrinsic 150 counts the two queued keys, and after
    // 211 it counts none. Intrinsic 149 is what sets game_finished.
    game->key_input().key(30, 0, true, 0, 'a', 0);
    game->key_input().key(31, 0, true, 0, 's', 0);
    EXPECT_EQ(call(150, {}), 2u);
    EXPECT_EQ(call(211, {}), 0u);
    EXPECT_EQ(call(150, {}), 0u);
    EXPECT_FALSE(game->game_finished());
    EXPECT_EQ(call(149, {}), 0u);
    EXPECT_TRUE(game->game_finished());
}

TEST_F(GameIntrinsics, KeypadAnswersTheWaitingScript) {
    struct Case {
        const char* name;
        std::int32_t entered;
        std::uint32_t written;
        bool autosave;
    };
    game->settings().autosave = true;
    // The cases run in order on one game with autosave on. Cancelling with Escape writes 0xFFFF,
    // and only the right code arms the autosave.
    for (const Case c : {Case{"right code", 1234, 1234, true}, Case{"wrong code", 1111, 1111, false},
                         Case{"cancelled", -1, 0xFFFF, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(call(197, words({1234})), 0u);
        ASSERT_NE(dynamic_cast<KeypadGump*>(game->modal()), nullptr);
        if (c.entered < 0) game->modal()->key(screen_key::escape);
        else enter_code(std::to_string(c.entered).c_str());
        // Cleared just before closing, so the check proves close_modal wrote the value rather than
        // finding a leftover.
        script->call_result = 0;
        game->close_modal();
        EXPECT_EQ(script->call_result, c.written);
        EXPECT_FALSE(game->screen_open());
        EXPECT_EQ(game->autosave_armed(), c.autosave);
        if (c.autosave) {
            // The autosave is due 60 ticks after the current kernel tick and waits on the token of
            // the script's group, which must be nonzero.
            EXPECT_EQ(game->autosave_due(), game->kernel().tick() + 60);
            EXPECT_EQ(game->autosave_wait_token(), static_cast<std::int32_t>(script->group));
            EXPECT_NE(script->group, 0u);
        }
        // Between cases the world is reset and a new script process is registered, so `script` is
        // refreshed before the next call.
        game->reset_world();
        auto process = std::make_unique<UCProcess>(game->usecode(), 0, 0, 0, 0, ByteSpan());
        script = process.get();
        game->kernel().add_process(std::move(process));
    }
}

// Pids are reused: a pid that no longer holds a script gets nothing written.
TEST_F(GameIntrinsics, KeypadSkipsAPidReusedByAnotherProcess) {
    game->settings().autosave = true;
    // The pid is remembered; once the script is terminated and deleted, the asserted add_process
    // result shows the ModalProcess receives that same pid.
    const std::uint16_t pid = script->pid;
    ASSERT_EQ(call(197, words({1234})), 0u);
    script->terminate(0);
    game->kernel().delete_terminated();
    ASSERT_EQ(game->kernel().add_process(std::make_unique<ModalProcess>()), pid);
    enter_code("1234");
    game->close_modal();
    // The right code still arms the autosave, but with wait token 0 because the pid no longer
    // names a script.
    EXPECT_TRUE(game->autosave_armed());
    EXPECT_EQ(game->autosave_wait_token(), 0);
}

TEST_F(GameIntrinsics, TheShopOffersTheScriptsListOrTheCheatList) {
    struct Case {
        const char* name;
        bool cheat;
        bool stuff_file;
        std::int32_t list;
        std::size_t entries;
    };
    // The removal of STUFF.DAT lasts for the rest of the folder's life, so that case must stay
    // last. Cheat mode replaces the script's list 3 with list 0.
    const Case cases[] = {
        {"the script's list", false, true, 3, 9},
        {"cheat mode", true, true, 0, 2},
        {"no STUFF.DAT", false, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on every pass, so the last case runs with cheats off again after the cheat case.
        game->world().cheats.enabled = c.cheat ? 1 : 0;
        if (!c.stuff_file) std::filesystem::remove(folder.data() / "STATIC" / "STUFF.DAT");
        ASSERT_EQ(call(301, words({3})), 0u);
        const auto* shop = dynamic_cast<const ShopGump*>(game->modal());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->list(), c.list);
        EXPECT_EQ(shop->entries().size(), c.entries);
        // Escape finishes the shop, and close_modal then ends the screen sequence.
        game->modal()->key(screen_key::escape);
        ASSERT_TRUE(game->modal()->finished());
        game->close_modal();
        EXPECT_FALSE(game->screen_open());
    }
}

// The clips draw the World's random numbers; with "noshop" none is drawn.
TEST_F(GameIntrinsics, TheShopsGreetingDrawsRandomNumbersOnlyWithClips) {
    for (const bool noshop : {true, false}) {
        SCOPED_TRACE(noshop ? "noshop" : "clips");
        game->settings().noshop = noshop;
        // Marked as visited on each pass before the shop opens.
        game->set_shop_visited(1);
        ASSERT_EQ(call(301, words({3})), 0u);
        // Sampled after the shop opens and before its first update, so only the greeting's draws
        // can change it.
        const std::uint32_t state = game->world().random_state;
        game->modal()->update(game->kernel().tick());
        EXPECT_EQ(game->world().random_state == state, noshop);
        EXPECT_EQ(dynamic_cast<const ShopGump&>(*game->modal()).state(), shop_state::browsing);
        game->close_modal();
    }
}

// The use script of each sample screen item opens its screen through the intrinsic; the frame stops
// right after. Only the terminal, which is read rather than clicked, hides the pointer.
TEST_F(GameIntrinsics, ScriptsOpenTheScreensThroughTheirIntrinsics) {
    namespace script = sample::screen_script;
    struct Case {
        std::uint16_t item_class;
        bool pointer_shown;
    };
    for (const auto [item_class, pointer_shown] : {Case{script::terminal_shape, false}, Case{script::keypad_shape, true},
                                                   Case{script::shop_shape, true}}) {
        SCOPED_TRACE(item_class);
        // Finds the class's function for the use event; 0 means the class has none.
        const std::uint32_t offset = game->usecode().classes().function_offset(item_class, script::use_event);
        ASSERT_NE(offset, 0u);
        game->kernel().add_process(std::make_unique<UCProcess>(game->usecode(), item_class,
                                                               static_cast<std::uint16_t>(offset), 0, 0, ByteSpan()));
        // A single kernel frame runs the use script until it opens its screen.
        game->kernel().run_frame();
        ASSERT_NE(game->modal(), nullptr);
        EXPECT_EQ(game->mouse_pointer().visible, pointer_shown);
        if (item_class == script::terminal_shape) {
            const auto& terminal = dynamic_cast<const ComputerGump&>(*game->modal());
            EXPECT_EQ(terminal.text(), "WELCOME TO THE^TERMINAL^*ACCESS\x01^GRANTED\nSUPERCALIFRAGILISTICEXPIA^END");
        } else if (item_class == script::keypad_shape) {
            // The keypad's result must equal the sample's keypad code.
            enter_code("91234");
            EXPECT_EQ(game->modal()->result(), script::keypad_code);
        } else {
            EXPECT_EQ(dynamic_cast<const ShopGump&>(*game->modal()).list(), script::shop_list);
        }
        game->modal()->key(screen_key::escape);
        game->close_modal();
    }
}

// A map switch (the way one level leads to the next) and the kill intrinsic for item 0 and any type
// end every process of the world, the weapon hand among them; Space still draws and then fires the
// pistol that the marks room hands out on arrival.
TEST(GameWeaponHand, SpaceFiresAfterAScriptEndedEveryProcess) {
    // Scan code 0x39 is Space.
    constexpr std::uint16_t marks_room = 22;
    constexpr std::uint8_t space = 0x39;
    struct Case {
        const char* name;
        std::int32_t start_map;
        std::uint16_t intrinsic;
        Bytes args;
    };
    // Intrinsic 204 takes the target map number; intrinsic 110 takes item 0 and the "any" process
    // type.
    const Case cases[] = {
        {"a map switch into the marks room", 1, 204, words({marks_room})},
        {"every process of the marks room killed", marks_room, 110, words({0, process_type::any})},
    };
    const GameFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a new game on the shared folder, starts at the map-entry egg of its
        // start map, and runs one capture tick before the script acts.
        const auto game = folder.make_game();
        game->set_start(c.start_map, map_entry_egg);
        game->new_game(2);
        game->tick(testing::capture_dt);
        auto process = std::make_unique<UCProcess>(game->usecode(), 0, 0, 0, 0, ByteSpan());
        UCProcess& script = *process;
        game->kernel().add_process(std::move(process));
        // The intrinsic is called directly from a fresh script process; its return value is not
        // checked.
        game->usecode().intrinsics.at(c.intrinsic)(game->usecode(), script, c.args);
        // Ten ticks pass before the pistol's rounds are read, and there must be some to spend.
        for (int tick = 0; tick < 10; ++tick) game->tick(testing::capture_dt);
        const std::uint32_t rounds = weapon_rounds(game->world(), item_id::player);
        ASSERT_GT(rounds, 0u);
        // Each press and release of Space is followed by 40 ticks so its action can play out: the
        // first readies the pistol and the second fires it.
        for (int press = 0; press < 2; ++press) {
            game->key_event(space, false, true, 0, ' ');
            game->key_event(space, false, false, 0, 0);
            for (int tick = 0; tick < 40; ++tick) game->tick(testing::capture_dt);
        }
        EXPECT_EQ(game->world().map, marks_room);
        // Fewer rounds than before shows that a shot was fired after every process had ended.
        EXPECT_LT(weapon_rounds(game->world(), item_id::player), rounds);
    }
}

}  // namespace
}  // namespace halvrost
