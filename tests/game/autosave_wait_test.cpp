// The autosave after a keypad's right code waits for the script that the code let through.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/capture_rules.h"
#include "game_fixture.h"
#include "ui/save_slots.h"
#include "ui/screen_keys.h"
#include "usecode/uc_machine.h"
#include "usecode/uc_process.h"
#include "world/kernel/kernel.h"

namespace halvrost {
namespace {

using testing::capture_dt;
using testing::GameFolder;

TEST(AutosaveWait, TheAutosaveWaitsWhileTheLetThroughScriptRuns) {
    const GameFolder folder;
    const auto game = folder.make_started_game(true);
    // A script that stands still: suspended, it neither runs nor ends by itself.
    auto process = std::make_unique<UCProcess>(game->usecode(), 0, 0, 0, 0, ByteSpan());
    UCProcess& script = *process;
    game->kernel().add_process(std::move(process));
    script.suspended = true;

    game->screen_opened();
    game->show_keypad(script.pid, 1234);
    ModalGump* keypad = game->modal();
    ASSERT_NE(keypad, nullptr);
    for (const char digit : std::string("1234")) keypad->key(static_cast<std::uint16_t>(digit));
    keypad->key(screen_key::enter);
    ASSERT_TRUE(keypad->finished());
    game->close_modal();
    ASSERT_NE(game->autosave_wait_token(), 0);
    const std::uint32_t due = game->autosave_due();
    const std::filesystem::path autosave_file = save_slot_path(game->save_folder(), 12);

    while (game->kernel().tick() < due + 10) game->tick(capture_dt);
    EXPECT_FALSE(std::filesystem::exists(autosave_file));
    EXPECT_TRUE(game->autosave_armed());

    script.terminate(0);
    game->tick(capture_dt);
    EXPECT_EQ(game->autosave_wait_token(), 0);
    EXPECT_TRUE(std::filesystem::exists(autosave_file));
}

}  // namespace
}  // namespace halvrost
