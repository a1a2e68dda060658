/*
 * Tests the scripted keys of a capture run and the save-to step. For the keys, keys_before_run and
 * keys_before_tick are checked against fire, turn and walk settings, and turn_start_tick is
 * checked on its own. For the saves, save_to_file hands a callback an empty work folder and a
 * description, copies the SAVEGAME.1 it wrote to the destination, and removes the folder whether
 * the copy works, fails or a signal comes.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "game/capture_rules.h"
#include "game/save_to.h"
#include "gamedata/file_io.h"
#include "support/child_work.h"
#include "support/error_text.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using Events = std::vector<ScriptedKeyEvent>;

// The tick numbers before which a key event of `key` goes out, over the whole run.
std::vector<std::int32_t> ticks_with(const LaunchOptions& options, ScriptedKey key) {
    // Asks keys_before_tick about every tick in turn, so the cost grows with options.frames;
    // releases are left out.
    std::vector<std::int32_t> ticks;
    for (std::int32_t tick = 0; tick < options.frames; ++tick) {
        for (const ScriptedKeyEvent& event : keys_before_tick(options, tick)) {
            if (event.key == key && event.down) ticks.push_back(tick);
        }
    }
    return ticks;
}

// Over 81 frames the presses fall on ticks 0, 40 and 80, and each one goes down and up before the
// same tick; only the down event carries a character, 32.
TEST(CaptureRules, FirePressesAndReleasesSpaceEvery40Ticks) {
    LaunchOptions options;
    options.fire = true;
    options.frames = 81;
    EXPECT_EQ(ticks_with(options, scripted_key::space), (std::vector<std::int32_t>{0, 40, 80}));
    const Events at_zero = keys_before_tick(options, 0);
    EXPECT_EQ(at_zero, (Events{{scripted_key::space, true}, {scripted_key::space, false}}));
    EXPECT_EQ(at_zero[0].character(), 32);
    EXPECT_EQ(at_zero[1].character(), 0);
    options.fire = false;
    EXPECT_TRUE(ticks_with(options, scripted_key::space).empty());
}

TEST(CaptureRules, TurnHoldsItsKeyForTheLastTicks) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t turn, frames;
        std::optional<std::int32_t> start;
        ScriptedKey key = scripted_key::right;
    };
    // A turn starts at frames minus its size, with left for negative turns: -3 over 10 starts at
    // 7. A turn longer than the run, a zero turn or zero frames gives no start. In the last two
    // cases, negating lowest has no int32 value and no start is expected, while -highest over
    // highest starts at 0.
    const Case cases[] = {
        {5, 3, std::nullopt},
        {-3, 10, 7, scripted_key::left},
        {3, 3, 0},
        {1, 10, 9},
        {0, 10, std::nullopt},
        {4, 0, std::nullopt},
        {lowest, highest, std::nullopt, scripted_key::left},
        {-highest, highest, 0, scripted_key::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.turn) + " over " + std::to_string(c.frames));
        EXPECT_EQ(turn_start_tick(c.turn, c.frames), c.start);
        // Huge frame counts skip the replay below, which would ask about every tick.
        if (!c.start || c.frames > 100) continue;
        LaunchOptions options;
        options.turn = c.turn;
        options.frames = c.frames;
        EXPECT_EQ(ticks_with(options, c.key), std::vector<std::int32_t>{*c.start});
        EXPECT_EQ(keys_before_tick(options, *c.start), (Events{{c.key, true}}));  // never released
    }
}

TEST(CaptureRules, WalkHoldsUpFromTheStartAndZeroTicksPressNothingElse) {
    LaunchOptions options;
    // With the default frame count no tick is asked about, so fire and turn add nothing here; only
    // walk's up key, sent before the run, shows.
    EXPECT_TRUE(keys_before_run(options).empty());
    options.walk = true;
    options.fire = true;
    options.turn = 2;
    EXPECT_EQ(keys_before_run(options), (Events{{scripted_key::up, true}}));
    EXPECT_TRUE(ticks_with(options, scripted_key::space).empty());  // 0 ticks
    EXPECT_TRUE(ticks_with(options, scripted_key::right).empty());
}

TEST(CaptureRules, SaveToNamesTheSlotAfterTheFileStemAndCopiesTheSlot) {
    testing::TempDir dir;
    // The stem of "first.run.sav" is "first.run", so only the last extension is dropped; the
    // file's old text must be replaced.
    const fs::path destination = dir / "runs" / "first.run.sav";
    fs::create_directory(dir / "runs");
    std::ofstream(destination) << "older";
    fs::path work;
    std::string description;
    save_to_file(destination, [&](const fs::path& folder, const std::string& text) {
        work = folder;
        description = text;
        EXPECT_TRUE(fs::is_empty(folder));
        std::ofstream(folder / "SAVEGAME.1") << "slot one";
    });
    EXPECT_EQ(description, "first.run");
    EXPECT_EQ(save_to_description("plain"), "plain");
    // The work folder's name carries the prefix, and the folder is gone once the copy is made.
    EXPECT_NE(work.filename().string().find(save_to_folder_prefix), std::string::npos);
    EXPECT_FALSE(fs::exists(work));
    const Bytes copied = read_whole_file(destination);
    EXPECT_EQ(std::string(copied.begin(), copied.end()), "slot one");
}

// The callback writes no slot, so the copy fails with the work folder's path in the message; the
// folder is still removed and no output is made.
TEST(CaptureRules, SaveToFailsWhenTheSaveWroteNoSlotAndStillCleansUp) {
    testing::TempDir dir;
    fs::path work;
    const std::string error = testing::error_text([&] {
        save_to_file(dir / "out.sav", [&](const fs::path& folder, const std::string&) { work = folder; });
    });
    EXPECT_EQ(error, "cannot open " + (work / "SAVEGAME.1").string());
    EXPECT_FALSE(fs::exists(work));
    EXPECT_FALSE(fs::exists(dir / "out.sav"));
}

// Ctrl+C, SIGTERM or a closed terminal while the save is being written into the work folder: the
// signal waits until the folder is gone, and then ends the run before the output is written. Each
// case runs in a child of the test, which the signal ends.
TEST(CaptureRules, SaveToEndedByASignalDuringTheSaveLeavesNoWorkFolder) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        testing::TempDir dir;
        // The save notes its work folder, then the signal comes while it writes.
        const auto save = [&](const fs::path& folder, const std::string&) {
            // The child notes its work folder in a file, which is the only way the parent can
            // learn that path.
            testing::write_text(dir / "work", folder.string());
            ::raise(signal);
            std::ofstream(folder / "SAVEGAME.1") << "slot one";
        };
        const testing::ChildWork run = testing::run_child_work([] { return std::string(); },
                                                               [&] {
                                                                   save_to_file(dir / "out.sav", save);
                                                                   return std::string("went on");
                                                               });
        ASSERT_TRUE(run.ran) << run.why_not;
        // The child ended by the signal; had save_to_file returned, the result would have been
        // "went on".
        EXPECT_EQ(run.result, "the work ended by signal " + std::to_string(signal));
        ASSERT_TRUE(fs::exists(dir / "work"));
        EXPECT_FALSE(fs::exists(testing::read_text(dir / "work")));
        EXPECT_FALSE(fs::exists(dir / "out.sav"));
    }
}

}  // namespace
}  // namespace halvrost
