// The game tick: a new game's arrival, the kernel sub-steps, the requests and their order.
#include <gtest/gtest.h>

#include <memory>

#include "game/capture_rules.h"
#include "game_fixture.h"
#include "gamedata/config.h"
#include "sample-data/new_game_data.h"
#include "sample-data/usecode_data.h"
#include "ui/modal_gump.h"
#include "ui/shape_dialog.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"
#include "world/test_processes.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::capture_dt;
using testing::GameFolder;

TEST(GameTick, NewGameArrivesAtTheStartEggWithTheCameraOnThePlayer) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    const World& world = game->world();
    const Item* player = world.find_item(item_id::player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(world.map, sample::new_game::start_map);
    EXPECT_EQ(player->x, sample::new_game::egg_x);
    EXPECT_EQ(player->y, sample::new_game::egg_y);
    EXPECT_EQ(player->z, 0);
    EXPECT_EQ(world.camera_x, static_cast<std::uint32_t>(player->x));
    EXPECT_EQ(world.camera_y, static_cast<std::uint32_t>(player->y));
    EXPECT_EQ(world.npc_u16(item_id::player, npc_field::hit_points), 150);
    EXPECT_NE(world.find_in_inventory(sample::new_game::given_shape), 0);
    EXPECT_EQ(world.difficulty, 2);
    EXPECT_EQ(world.status_bar_shown, 1);
    EXPECT_EQ(world.check_invariants(), "");
}

TEST(GameTick, NewGameOutsideTheFourDifficultiesPlaysAtThree) {
    const GameFolder folder;
    const auto game = folder.make_game();
    for (const int asked : {0, 7, -1}) {
        game->new_game(asked);
        EXPECT_EQ(game->world().difficulty, 3) << asked;
    }
}

// Runs of the kernel frame, counted by a process of the kernel's own level.
int& count_frames(Kernel& kernel) {
    auto runs = std::make_shared<int>(0);
    testing::add_scripted(kernel).on_run = [runs](testing::ScriptedProcess&) { ++*runs; };
    return *runs;
}

TEST(GameTick, KernelRunsInSubStepsOnItsClock) {
    struct Case {
        std::uint32_t advance_first;  // sets the remainder B before the tick (60 per microsecond)
        std::uint32_t dt;
        int frames;
        std::uint64_t remainder;
        std::uint32_t frame_count;
    };
    const Case cases[] = {
        {0, capture_dt, 1, 999'960, 0},
        {0, 0, 1, 0, 0},
        // Three boundary frames (C = 16,667, 16,667, 16,666), then 50,000 µs in one piece.
        {0, 100'000, 4, 0, 6},
        {0, 33'334, 2, 40, 2},
        {10'000, capture_dt, 1, 599'960, 1},
        // A long stall: still at most four frames.
        {0, 1'000'000, 4, 0, 60},
    };
    const GameFolder folder;
    const auto game = folder.make_game();
    for (const Case& c : cases) {
        game->reset_world();
        Kernel& kernel = game->kernel();
        const int& frames = count_frames(kernel);
        kernel.advance_clock(c.advance_first);
        game->tick(c.dt);
        EXPECT_EQ(frames, c.frames) << c.advance_first << " " << c.dt;
        EXPECT_EQ(kernel.remainder(), c.remainder) << c.advance_first << " " << c.dt;
        EXPECT_EQ(kernel.tick(), c.frame_count) << c.advance_first << " " << c.dt;
    }
}

TEST(GameTick, CaptureTicksAdvanceTheFrameCountByTheirTime) {
    const GameFolder folder;
    const auto game = folder.make_game();
    for (int i = 0; i < 60; ++i) game->tick(capture_dt);
    EXPECT_EQ(game->kernel().tick(), 59u);  // floor(60 x 999,960 / 1,000,000)
}

TEST(GameTick, EachTickStepsTheSoundWithoutADevice) {
    const GameFolder folder;
    for (const bool device : {false, true}) {
        const auto game = folder.make_game();
        game->set_audio_device_open(device);
        game->capture_sound(true);
        for (int i = 0; i < 60; ++i) game->tick(capture_dt);
        EXPECT_EQ(game->captured_samples().size(), device ? 0u : 22'049u) << device;
    }
}

TEST(GameTick, AScreenOpenedInAFrameStopsTheSubSteps) {
    const GameFolder folder;
    const auto game = folder.make_game();
    testing::add_scripted(game->kernel()).on_run = [&](testing::ScriptedProcess& self) {
        if (self.runs == 1) game->show_message("stop");
    };
    game->tick(100'000);
    EXPECT_EQ(game->kernel().tick(), 1u);
    EXPECT_NE(game->message_box(), nullptr);
}

// A mod's script file whose scripts pile up endless loops: every kernel frame's script work stays
// within the machine's bound, however many loops there are, and a script that yields still comes
// round to its turn.
TEST(GameTick, PilingEndlessScriptsKeepEachFrameWithinItsBound) {
    const GameFolder folder;
    folder.use_script_fixture("LOOPS");
    const auto game = folder.make_game();
    UCMachine& machine = game->usecode();
    machine.step_budget = 200;  // a small bound, for a quick test
    game->world().populate_map(1);
    const std::uint64_t frame_bound = UCMachine::frame_budgets * machine.step_budget;
    const auto counted = [&] {
        return machine.globals[sample::loops_counter_global] | machine.globals[sample::loops_counter_global + 1] << 8;
    };
    const int counted_before = counted();
    const std::uint64_t scripts_before = game->kernel().live_count();
    for (int tick = 0; tick < 30; ++tick) {
        const std::uint64_t executed = machine.executed, frames = game->kernel().frames_begun();
        game->tick(capture_dt);
        const std::uint64_t frames_run = game->kernel().frames_begun() - frames;
        ASSERT_LE(machine.executed - executed, frames_run * frame_bound) << "tick " << tick;
    }
    EXPECT_GT(game->kernel().live_count(), scripts_before + UCMachine::frame_budgets);  // the loops piled up
    EXPECT_GE(counted() - counted_before, 5);
    EXPECT_TRUE(machine.faults.empty());
}

TEST(GameTick, AMissingSlotStillShowsTheNoticeOnce) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    game->request_load(13, 78);
    game->tick(capture_dt);
    EXPECT_NE(dynamic_cast<ShapeDialog*>(game->modal()), nullptr);
    EXPECT_TRUE(game->screen_open());
    EXPECT_EQ(game->pending_load_slot(), 0);
    EXPECT_EQ(game->pending_notice(), 0);
    EXPECT_NE(game->world().find_item(item_id::player), nullptr);  // the game goes on
}

TEST(GameTick, RequestsRunOnceLoadBeforeNewGame) {
    const GameFolder folder;
    const auto game = folder.make_game();
    game->new_game(1);
    game->tick(capture_dt);
    game->save(5);
    // Both run: the load first, so the new game's difficulty wins.
    game->request_load(5, 0);
    game->request_new_game(4);
    game->tick(capture_dt);
    EXPECT_EQ(game->world().difficulty, 4);
    EXPECT_EQ(game->pending_load_slot(), 0);
    EXPECT_EQ(game->pending_new_game(), 0);
    // Single-shot: the next tick starts nothing again.
    game->world().difficulty = 2;
    game->tick(capture_dt);
    EXPECT_EQ(game->world().difficulty, 2);
}

TEST(GameTick, WorldOptionsFollowTheSettings) {
    const GameFolder folder;
    const auto game = folder.make_game();
    Config& settings = game->settings();
    World& world = game->world();
    for (const bool on : {true, false}) {
        settings.followplayer = settings.preciseaim = settings.remainsloot = settings.fixoriginalbugs = on;
        settings.frontroll = settings.crouchedsteps = true;
        world.follow_target.valid = 1;
        game->tick(capture_dt);
        EXPECT_EQ(world.smooth_follow, on);
        EXPECT_EQ(world.precise_aim, on);
        EXPECT_EQ(world.remainsloot, on);
        EXPECT_EQ(world.fixoriginalbugs, on);
        EXPECT_EQ(world.follow_target.valid, on);  // cleared when following is off
        // No imported moves: their switches stay off whatever the settings say.
        EXPECT_EQ(world.front_roll_enabled, 0);
        EXPECT_EQ(world.crouched_steps_enabled, 0);
    }
}

TEST(GameTick, TakeAllMovesOnOneEntryPerTickWhileNothingIsUp) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    World& world = game->world();
    const Item* player = world.find_item(item_id::player);
    ASSERT_NE(player, nullptr);
    for (const std::int32_t dx : {8, 16, 24}) {
        world.search_items.push_back(world.create_item(sample::new_game::carried_shape, 0));
        world.place_held(player->x + dx, player->y, player->z);
    }
    world.search_index = 0;
    world.search_active = world.search_take_all = 1;

    game->tick(capture_dt);
    EXPECT_EQ(world.search_index, 1);
    EXPECT_EQ(world.search_current(), world.search_items[1]);  // the entry the reticle marks
    game->open_menu(false);
    game->tick(capture_dt);
    EXPECT_EQ(world.search_index, 1);  // a menu holds the search where it is
}

// A screen that finishes on its first update, showing a palette of its own until then.
class FadingScreen final : public ModalGump {
public:
    void draw(Surface8&) override {}
    void key(std::uint16_t) override {}
    void update(std::uint32_t) override { ++updates; }
    bool finished() const override { return updates >= finish_after; }
    bool shows_world() const override { return true; }
    const std::uint8_t* palette() const override { return colours.data(); }

    int updates = 0;
    int finish_after = 2;
    Palette colours{};
};

TEST(GameTick, TheOpenScreenIsUpdatedAndClosedWhenFinished) {
    const GameFolder folder;
    const auto game = folder.make_game();
    auto screen = std::make_unique<FadingScreen>();
    screen->colours.fill(9);
    bool closed = false;
    game->show_modal(std::move(screen), [&](ModalGump&) { closed = true; });
    game->mouse_input().button_down(0, 100, 100, 1);
    game->tick(capture_dt);
    EXPECT_EQ(game->world().palette[0], 9);  // its palette is in effect
    EXPECT_EQ(game->mouse_input().queued(), 0u);  // the mouse goes to no one while it is up
    EXPECT_FALSE(closed);
    game->tick(capture_dt);
    EXPECT_TRUE(closed);
    EXPECT_EQ(game->modal(), nullptr);
}

}  // namespace
}  // namespace halvrost
