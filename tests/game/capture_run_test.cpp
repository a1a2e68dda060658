// The capture run on a Game of the sample data: the scripted keys and items, and the report and
// exit code when scripts faulted.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <utility>

#include "game/capture_rules.h"
#include "game/capture_run.h"
#include "game/program_messages.h"
#include "game_fixture.h"
#include "gamedata/file_io.h"
#include "png_reader.h"
#include "sample-data/usecode_data.h"
#include "usecode/uc_machine.h"
#include "world/npc_record.h"

namespace halvrost::testing {
namespace {

struct CaptureResult {
    int exit_code;
    std::string out;
    std::string err;
};

CaptureResult capture(Game& game, LaunchOptions options, const GameFolder& folder) {
    options.png_file = (folder.folder() / "capture.png").string();
    Surface8 frame(options.frame_width, options.frame_height, 0);
    RenderStats stats;
    std::ostringstream out, err;
    const int code = run_capture(game, options, frame, stats, out, err);
    EXPECT_TRUE(std::filesystem::exists(options.png_file));
    return {code, out.str(), err.str()};
}

// A capture of `frames` ticks with --turn and --walk as given.
LaunchOptions ticks(std::int32_t frames, std::int32_t turn = 0, bool walk = false) {
    LaunchOptions options;
    options.frames = frames;
    options.turn = turn;
    options.walk = walk;
    return options;
}

TEST(CaptureRun, ScriptedKeysStayDownFromTheirTick) {
    struct Case {
        const char* name;
        LaunchOptions options;
        bool up, left, right;
    };
    const Case cases[] = {
        {"walk", ticks(3, 0, true), true, false, false},
        {"turn left for the last three", ticks(10, -3), false, true, false},
        {"turn right longer than the run", ticks(3, 5), false, false, false},
        {"no ticks", ticks(0, 1), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolder folder;
        const auto game = folder.make_game();
        EXPECT_EQ(capture(*game, c.options, folder).exit_code, exit_ok);
        EXPECT_EQ(game->key_input().is_down(0x48, 1) != 0, c.up);
        EXPECT_EQ(game->key_input().is_down(0x4B, 1) != 0, c.left);
        EXPECT_EQ(game->key_input().is_down(0x4D, 1) != 0, c.right);
    }
}

// The scripted keys reach the player through the key handler: --walk moves the avatar and --fire
// makes it fire its weapon.
TEST(CaptureRun, WalkAndFireMoveAndFireThePlayer) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    const Item before = *game->world().find_item(1);
    LaunchOptions walk = ticks(40, 0, true);
    capture(*game, walk, folder);
    const Item& after = *game->world().find_item(1);
    EXPECT_NE(std::pair(after.x, after.y), std::pair(before.x, before.y));

    // A pistol with ten rounds: the first press draws it, the next one fires.
    const auto firing = folder.make_started_game();
    World& world = firing->world();
    const std::uint16_t pistol = world.create_item(814, 0);
    ASSERT_TRUE(world.set_inventory_slot(1, 1, pistol));
    world.find_item(pistol)->quality = 10;
    LaunchOptions fire = ticks(2 * fire_interval_ticks + 1);
    fire.fire = true;
    capture(*firing, fire, folder);
    EXPECT_TRUE(world.npc_in_combat(1));
    EXPECT_LT(world.find_item(pistol)->quality, 10);
}

TEST(CaptureRun, HitDealsItsDamageOnceBeforeTheTicks) {
    const GameFolder folder;
    const auto game = folder.make_game();
    place_actor(game->world(), 5, 1000, 1000);
    LaunchOptions hit = ticks(1);
    hit.hit_item = 5;
    capture(*game, hit, folder);
    EXPECT_EQ(game->world().npc_u16(5, npc_field::hit_points), 0);
}

TEST(CaptureRun, ScriptFaultsAreReportedWithExitCodeTwo) {
    const GameFolder folder;
    folder.use_script_fixture("FAULTS");
    const auto game = folder.make_game();
    game->world().populate_map(1);  // every chest gets its view event
    const std::size_t faults = game->usecode().faults.size();
    ASSERT_GT(faults, 0u);

    const CaptureResult result = capture(*game, ticks(2), folder);
    EXPECT_EQ(result.exit_code, exit_script_faults);
    const std::string count = std::to_string(faults);
    EXPECT_NE(result.out.find("usecode faults " + count + "  missing intrinsic calls " + count + "\n"),
              std::string::npos)
        << result.out;
    // One line for the one missing intrinsic, after the status line.
    EXPECT_NE(result.out.find("\n  missing intrinsic 0x1F4: " + count + " calls\n"), std::string::npos) << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 2);
    const std::regex fault_line("usecode fault: [^\n]+ \\(class 0x0004 ip 0x[0-9A-F]{4}\\)\n");
    EXPECT_EQ(static_cast<std::size_t>(
                  std::distance(std::sregex_iterator(result.err.begin(), result.err.end(), fault_line), {})),
              faults)
        << result.err;
}

// Scripts that fault in every frame: the first faults are listed line by line and the rest
// counted in one line, while the status line and the exit code count them all.
TEST(CaptureRun, FaultsPastTheKeptOnesAreCountedInOneLine) {
    const GameFolder folder;
    folder.use_script_fixture("REFAULTS");
    const auto game = folder.make_game();
    game->world().populate_map(1);

    const CaptureResult result = capture(*game, ticks(UCMachine::kept_faults), folder);
    const std::uint64_t faults = game->usecode().fault_count();
    ASSERT_GT(faults, UCMachine::kept_faults);
    EXPECT_EQ(result.exit_code, exit_script_faults);
    EXPECT_NE(result.out.find("usecode faults " + std::to_string(faults) + "  missing"), std::string::npos)
        << result.out;
    const std::regex fault_line("usecode fault: invalid opcode 0x04 \\(class 0x0004 ip 0x[0-9A-F]{4}\\)\n");
    EXPECT_EQ(static_cast<std::size_t>(
                  std::distance(std::sregex_iterator(result.err.begin(), result.err.end(), fault_line), {})),
              UCMachine::kept_faults);
    const std::string unlisted = "usecode faults not listed: " + std::to_string(faults - UCMachine::kept_faults) + "\n";
    EXPECT_TRUE(result.err.ends_with(unlisted));
}

TEST(CaptureRun, PerfDrawsTheOverlayIntoThePicture) {
    const auto top_left = [](bool perf) {
        const GameFolder folder;
        const auto game = folder.make_game();
        LaunchOptions options = ticks(1);
        options.perf = perf;
        EXPECT_EQ(capture(*game, options, folder).exit_code, exit_ok);
        return read_png(read_whole_file(folder.folder() / "capture.png"));
    };
    const PngContent plain = top_left(false), overlaid = top_left(true);
    ASSERT_EQ(overlaid.colour_type, 3);
    const auto at = [&](const PngContent& png, int x, int y) { return png.samples[y * png.width + x]; };
    // The sample palette's darkest usable entry is 0 and its brightest is 63 (white).
    for (int y = 3; y <= 3 * 12 + 8; ++y) EXPECT_EQ(at(overlaid, 2, y), 0) << "box row " << y;
    int text_pixels = 0, plain_text_pixels = 0;
    for (int y = 3; y <= 44; ++y) {
        for (int x = 2; x < 200; ++x) {
            text_pixels += at(overlaid, x, y) == 63;
            plain_text_pixels += at(plain, x, y) == 63;
        }
    }
    EXPECT_GT(text_pixels, plain_text_pixels);
}

}  // namespace
}  // namespace halvrost::testing
