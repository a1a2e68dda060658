// The world reset: the hooks, the bound intrinsics, what survives a reset and what it drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <typeinfo>

#include "game_fixture.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/type_flags_data.h"
#include "usecode/script_world_hooks.h"
#include "world/anim/actor_anim_process.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::GameFolder;
using testing::IdleScreen;

// Every slot, in declaration order, by its raw std::function target type.
std::vector<const std::type_info*> slot_types(const WorldHooks& h) {
    // The order must match the declaration order of WorldHooks, since the test below picks slots
    // by index; an empty slot's target_type is typeid(void).
    return {&h.script_event.target_type(),   &h.kill_item_processes.target_type(),
            &h.script_event_args.target_type(), &h.fire_frame.target_type(),
            &h.rumble.target_type(),           &h.rumble_for.target_type(),
            &h.restore_npc_activity.target_type(), &h.item_has_event.target_type(),
            &h.hatch_npc_egg.target_type(),    &h.start_egg_hatcher.target_type(),
            &h.npc_hit_reaction.target_type(), &h.drop_item.target_type(),
            &h.message.target_type(),          &h.aim_at_item.target_type(),
            &h.update_reticle.target_type(),   &h.stop_auto_fire.target_type(),
            &h.hit_item.target_type(),         &h.autosave.target_type(),
            &h.arm_autosave.target_type(),     &h.impact.target_type(),
            &h.flash.target_type(),            &h.wound.target_type(),
            &h.damage_scale.target_type(),     &h.item_hit.target_type(),
            &h.note_barrel.target_type(),      &h.class_event.target_type()};
}

TEST(GameReset, FillsTheGamesSlotsAndKeepsTheScriptHooks) {
    const GameFolder folder;
    const auto game = folder.make_game();
    // What the item intrinsics alone install, on a world of their own.
    Kernel kernel;
    UCMachine machine(kernel, UsecodeClasses());
    // A bare World with only the script hooks installed, as the baseline for what
    // install_script_hooks alone puts in each slot.
    World world({});
    install_script_hooks(machine, world);
    const auto script_only = slot_types(world.hooks);
    const auto installed = slot_types(game->world().hooks);
    // A new hook needs adding to slot_types, and this count and the list of script slots below
    // updated.
    ASSERT_EQ(installed.size(), 26u);
    for (std::size_t slot = 0; slot < installed.size(); ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_NE(*installed[slot], typeid(void));
        // Slots 0, 1, 2, 7 and 25 keep the script hooks' targets; every other slot holds a target
        // of the Game's own, and none is empty.
        const bool script_slot = slot <= 2 || slot == 7 || slot == 25;
        EXPECT_EQ(*installed[slot] == *script_only[slot], script_slot);
    }
}

TEST(GameReset, BindsTheGamesIntrinsics) {
    const GameFolder folder;
    const auto game = folder.make_game();
    // Each of these table entries must be bound; the ASSERT_LT keeps the index inside the table.
    for (const std::uint16_t number : {211, 254, 197, 301, 150, 149}) {
        SCOPED_TRACE(number);
        ASSERT_LT(number, game->usecode().intrinsics.size());
        EXPECT_TRUE(game->usecode().intrinsics[number]);
    }
}

// A reset keeps the intrinsics bound for each World for the next machine over it: whichever World
// a load reads into, every intrinsic is bound, acts on that World and starts its scripts through the
// machine that calls it (ASan catches a body that kept an earlier machine).
TEST(GameReset, IntrinsicsActOnTheLoadedWorldThroughTheCallingMachine) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    // Counts the non-empty entries of the intrinsic table.
    const auto bound = [&] {
        const auto& table = game->usecode().intrinsics;
        return std::count_if(table.begin(), table.end(), [](const Intrinsic& i) { return static_cast<bool>(i); });
    };
    const auto first_bound = bound();
    // Slot 1 holds the started game's difficulty of 2, and slot 2 the difficulty raised to 3.
    game->save(1);
    game->world().difficulty = 3;
    game->save(2);
    constexpr std::uint16_t difficulty = 41, use_event = 129;
    // Alternating slots makes each load replace a world that an earlier load already replaced.
    for (const int slot : {1, 2, 1, 2}) {
        SCOPED_TRACE(slot);
        game->load_slot(slot);
        // The machine is read after each load instead of being kept across loads.
        UCMachine& machine = game->usecode();
        // A caller over the current machine with no code, only so the intrinsics have a process to
        // act for.
        UCProcess caller(machine, 0, 0, 0, 0, ByteSpan());
        EXPECT_EQ(bound(), first_bound);
        EXPECT_TRUE(game->world().hooks.script_event);
        // Intrinsic 41 returns the loaded world's difficulty: 2 after slot 1, 3 after slot 2.
        EXPECT_EQ(machine.intrinsics[difficulty](machine, caller, {}), slot == 1 ? 2u : 3u);
        Bytes player;
        // The argument is the player's item as an immediate 32-bit pointer.
        append_u32(player, uc_pointer::immediate(item_id::player));
        machine.intrinsics[use_event](machine, caller, player);
    }
}

TEST(GameReset, KeepsTheReticleAndCheatsButClearsTheCheatToggle) {
    const GameFolder folder;
    const auto game = folder.make_game();
    World& before = game->world();
    before.reticle_on = 0;
    before.cheats.enabled = 1;
    before.cheats.active = 1;
    before.cheats.code_entered = 1;
    before.cheats.hack_mover = 1;
    before.cheats.pos = 5;
    before.cheats.cd_transfer_display = 1;
    before.cheats.flag_f = 1;
    before.cheats.value = 77;
    // Two resets show the values survive repeated resets, not just the first.
    for (int reset = 1; reset <= 2; ++reset) {
        SCOPED_TRACE(reset);
        game->reset_world();
        const World& after = game->world();
        EXPECT_EQ(after.reticle_on, 0);
        EXPECT_EQ(after.cheats.enabled, 1);
        EXPECT_EQ(after.cheats.active, 1);
        EXPECT_EQ(after.cheats.code_entered, 1);
        // Of all these fields, a reset clears only hack_mover.
        EXPECT_EQ(after.cheats.hack_mover, 0);
        EXPECT_EQ(after.cheats.pos, 5);
        EXPECT_EQ(after.cheats.cd_transfer_display, 1);
        EXPECT_EQ(after.cheats.flag_f, 1);
        EXPECT_EQ(after.cheats.value, 77);
        // Each reset leaves the same seven live processes, so nothing piles up over resets.
        EXPECT_EQ(game->kernel().live_count(), 7u);
    }
}

// The machine and the World go before the kernel: a script that waits on the open screen's process
// is destroyed with the old kernel without touching either (checked by ASan).
TEST(GameReset, DropsTheScreenWithoutItsOnCloseAndTheWaitingScript) {
    const GameFolder folder;
    const auto game = folder.make_game();
    int closed = 0;
    game->screen_opened();
    game->show_modal(std::make_unique<IdleScreen>(),
                     [&](ModalGump&) { ++closed; });
    const std::uint16_t modal_pid = game->modal_pid();
    ASSERT_NE(modal_pid, 0);
    auto script = std::make_unique<UCProcess>(game->usecode(), 0, 0, 0, 0, ByteSpan());
    UCProcess& waiting = *script;
    // The kernel takes ownership; waiting still refers to the process the kernel now holds.
    game->kernel().add_process(std::move(script));
    // The script waits on the screen's process, so the reset must drop that script together with
    // the screen.
    ASSERT_TRUE(waiting.wait_for(modal_pid, false));

    game->reset_world();
    // The reset drops the screen without calling its close function.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(game->modal(), nullptr);
    EXPECT_EQ(game->modal_pid(), 0);
    EXPECT_FALSE(game->screen_open());
    EXPECT_EQ(game->kernel().live_count(), 7u);
    EXPECT_EQ(game->kernel().level(), 1);

    // The same state left to the Game's destructor.
    game->show_modal(std::make_unique<IdleScreen>(),
                     [&](ModalGump&) { ++closed; });
    auto again = std::make_unique<UCProcess>(game->usecode(), 0, 0, 0, 0, ByteSpan());
    UCProcess& still_waiting = *again;
    game->kernel().add_process(std::move(again));
    ASSERT_TRUE(still_waiting.wait_for(game->modal_pid(), false));
}

// Each effect hears of the world's events only while its setting is on.
TEST(GameReset, EffectHooksFollowTheirSettings) {
    const GameFolder folder;
    const auto game = folder.make_game();
    Config& settings = game->settings();
    // An item id for the barrel, inserted directly rather than created.
    constexpr std::uint16_t barrel = 300;
    // crate_top is the height of the crate's top, where the blood-mark victim is put to stand.
    constexpr std::int32_t crate_x = 1000, crate_y = 1000, crate_top = 16;
    const auto put_crate = [](World& world, std::int32_t z) {
        const std::uint16_t id = world.create_item(sample::collision_shape::crate, 0);
        world.move_item(id, crate_x, crate_y, z);
        return id;
    };
    // Any number of marks counts as 1, so every case compares against 0 or 1.
    const auto marked = [](Game& g) { return g.impact_marks().marks().empty() ? 0u : 1u; };
    // setting points into the Game's settings, raise fires one hook, count reads that effect's
    // result.
    struct Case {
        const char* name;
        bool* setting;
        std::function<void(WorldHooks&)> raise;
        std::function<std::uint32_t(Game&)> count;
    };
    const Case cases[] = {
        {"impact marks", &settings.impactmarks,
         [&](WorldHooks& h) { h.impact(put_crate(game->world(), 0), crate_x, crate_y, 8, 1); }, marked},
        {"barrel leaks", &settings.barrelleaks,
         [&game](WorldHooks& h) {
             // The impact lands at (1990, 1990), ten units from the barrel on each axis.
             game->world().insert_item(Item{.id = barrel, .shape = sample::leak_shape::upright, .x = 2000, .y = 2000});
             h.impact(barrel, 1990, 1990, 10, 1);
         },
         [](Game& g) { return static_cast<std::uint32_t>(g.barrel_leaks().barrels().size()); }},
        {"blood marks", &settings.bloodmarks,
         [&](WorldHooks& h) {
             // A killed victim standing on a crate bleeds a pool onto it.
             put_crate(game->world(), 0);
             testing::place_actor(game->world(), 2, crate_x, crate_y);
             // The actor is first placed at ground level, then lifted onto the crate's top.
             game->world().move_item(2, crate_x, crate_y, crate_top);
             h.wound(Wound{.item = 2, .weapon = 1, .from_x = crate_x + 40, .from_y = crate_y, .lost = 5, .fatal = 1,
                           .bleeds = 1});
         },
         marked},
        {"glass debris", &settings.glassdebris,
         [&](WorldHooks& h) {
             const std::uint16_t pane = game->world().create_item(glass_shape::pane, 0);
             game->world().move_item(pane, crate_x, crate_y, 0);
             h.item_hit(ItemHit{.item = pane, .weapon = 1, .from_x = crate_x + 50, .hit_x = crate_x, .hit_y = crate_y});
         },
         [](Game& g) { return static_cast<std::uint32_t>(g.glass_debris().broken_windows().size()); }},
        {"autosave", &settings.autosave, [](WorldHooks& h) { h.arm_autosave(); },
         [](Game& g) { return g.autosave_armed() ? 1u : 0u; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool on : {false, true}) {
            // Resetting first clears the previous run's effects; the setting is changed after the
            // reset, so the hooks read it when they fire.
            game->reset_world();
            *c.setting = on;
            c.raise(game->world().hooks);
            EXPECT_EQ(c.count(*game), on ? 1u : 0u);
        }
    }
    // The last run armed the autosave with its setting on, which schedules it 60 frames past the
    // kernel's current tick.
    EXPECT_EQ(game->autosave_due(), game->kernel().tick() + 60);
    // Item 1 is no barrel, so its damage of 40 passes unchanged.
    EXPECT_EQ(game->world().hooks.damage_scale(1, 40, 2), 40);
    // Plain shots do 3/5 of their damage to a barrel while the leaks are on.
    game->world().insert_item(Item{.id = barrel, .shape = sample::leak_shape::upright, .x = 2000, .y = 2000});
    for (const bool on : {false, true}) {
        settings.barrelleaks = on;
        // With leaks on, 10 becomes 10 x 3 / 5 = 6.
        EXPECT_EQ(game->world().hooks.damage_scale(barrel, 10, 1), on ? 6 : 10);
    }
}

// The world's messages open one message box at a time, on a modal level of its own; a reset drops it.
TEST(GameReset, MessagesOpenOneMessageBox) {
    const GameFolder folder;
    const auto game = folder.make_game();
    // The first message raises the kernel from level 1 to 2.
    game->world().hooks.message("DOOR LOCKED");
    MessageDialog* box = game->message_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(game->kernel().level(), 2);
    EXPECT_TRUE(game->screen_up());
    game->world().hooks.message("ANOTHER");
    // A second message while the box is up keeps the same box and adds no level.
    EXPECT_EQ(game->message_box(), box);
    EXPECT_EQ(game->kernel().level(), 2);
    game->close_message();
    EXPECT_EQ(game->message_box(), nullptr);
    EXPECT_EQ(game->kernel().level(), 1);
    // A box opened just before a reset does not outlive it.
    game->world().hooks.message("AGAIN");
    game->reset_world();
    EXPECT_EQ(game->message_box(), nullptr);
}

// After a hard landing the player staggers (action 59), then stands or takes the combat stance.
TEST(GameReset, HardLandingStaggersThenStands) {
    const GameFolder folder;
    const auto game = folder.make_game();
    for (const bool in_combat : {false, true}) {
        SCOPED_TRACE(in_combat);
        game->reset_world();
        World& world = game->world();
        // The last argument sets whether the actor is in combat, which picks the action that
        // follows the stagger.
        testing::place_actor(world, 1, 2000, 2000, in_combat);
        world.hooks.npc_hit_reaction(1);
        std::vector<std::uint16_t> actions;
        for (const auto& process : game->kernel().processes())
            if (const auto* anim = dynamic_cast<const ActorAnimProcess*>(process.get()); anim && !anim->terminated)
                actions.push_back(anim->action);
        EXPECT_EQ(actions, (std::vector<std::uint16_t>{59, static_cast<std::uint16_t>(in_combat ? 4 : 0)}));
    }
}

// The world's call to restore an NPC's activity spares the NPC under the player's control.
TEST(GameReset, RestoringActivitySparesTheControlledNpc) {
    const GameFolder folder;
    const auto game = folder.make_game();
    for (const bool controlled : {false, true}) {
        SCOPED_TRACE(controlled);
        game->reset_world();
        World& world = game->world();
        // The NPC starts in combat; restoring its activity takes it out unless it is the
        // controlled NPC.
        testing::place_actor(world, 5, 2000, 2000, true);
        if (controlled) world.controlled_npc = 5;
        world.hooks.restore_npc_activity(5);
        EXPECT_EQ(world.npc_in_combat(5), controlled);
    }
}

// The mouse control picks the item drawn under a point of the 640 x 480 layer.
TEST(GameReset, MouseControlPicksTheItemUnderThePointer) {
    const GameFolder folder;
    const auto game = folder.make_game();
    World& world = game->world();
    // The crate is created by its shape, then place_held puts it at (1000, 1000, 0).
    const std::uint16_t crate = world.create_item(1040, 0);
    world.place_held(1000, 1000, 0);
    // (1000, 1000, 0) is drawn at (0, 500) before the view origin moves it to (320, 240).
    world.set_view_center(1000, 1000, 0, -320, 260);
    EXPECT_EQ(game->view_origin(), std::make_pair(-320, 260));
    int hits = 0;
    // Every other pixel of the layer is sampled, so hits counts sampled points, not pixels.
    for (std::int32_t y = 0; y < 480; y += 2) {
        for (std::int32_t x = 0; x < 640; x += 2) {
            const std::uint16_t picked = game->pick_item(x, y);
            if (picked == 0) continue;
            ++hits;
            EXPECT_EQ(picked, crate) << x << ", " << y;
            // Every hit must lie within 64 pixels of (320, 240) on both axes.
            EXPECT_LT(std::abs(x - 320), 64);
            EXPECT_LT(std::abs(y - 240), 64);
        }
    }
    EXPECT_GT(hits, 0);
}

TEST(GameReset, GameClockCountsOnlyWithoutAScreen) {
    const GameFolder folder;
    const auto game = folder.make_game();
    game->kernel().advance_clock(100'000);
    const std::uint32_t ticks = game->clock_ticks();
    EXPECT_GT(ticks, 0u);
    // A null close function is accepted.
    game->show_modal(std::make_unique<IdleScreen>(), nullptr);
    game->kernel().advance_clock(100'000);
    // While the screen is up, the clock advances but the game's tick count stays put.
    EXPECT_EQ(game->clock_ticks(), ticks);
    game->close_modal();
    game->kernel().advance_clock(100'000);
    EXPECT_GT(game->clock_ticks(), ticks);
}

}  // namespace
}  // namespace halvrost
