// Game::tick: the fixed order of one pass of the game, from the requests left by screens and keys
// to the pointer area. The kernel runs in sub-steps on its 60 Hz clock (drive_kernel).
#include <algorithm>
#include <functional>
#include <utility>
#include <system_error>

#include "game/barrel_leak_step.h"
#include "game/game.h"
#include "gamedata/named_read.h"
#include "usecode/uc_machine.h"
#include "world/anim/animate_shapes.h"
#include "world/kernel/drive_kernel.h"
#include "world/kernel/kernel.h"
#include "world/map_records.h"
#include "world/player/aim_control.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Where the pointer goes while the mouse steers, and after the status bar comes or goes.
constexpr std::int32_t steer_x = 320, steer_y = 200;
// Where the pointer is put each time the status bar shows or hides.
constexpr std::int32_t centre_x = 320, centre_y = 240;
// The pointer's lowest row with and without the status bar.
constexpr std::int32_t bottom_with_bar = 439, bottom_without_bar = 479;

// Frames a script that holds back the autosave may keep it waiting while the player cannot act.
constexpr std::uint32_t autosave_hold_frames = 600;

// The kernel's frames for `dt`; a map that does not fit into the world names the map file in use
// (the data folder's or the mod's), which is what the user has to replace.
KernelDrive drive_kernel_naming_maps(Kernel& kernel, std::uint32_t dt, const std::function<bool()>& movie_playing,
                                     const DataPaths& paths) {
    // A MapReadError goes to throw_damaged_file with FIXED.DAT as the paths find it, so the report
    // names the file in force.
    try {
        return drive_kernel(kernel, dt, movie_playing);
    } catch (const MapReadError& failure) {
        throw_damaged_file(paths.find("STATIC/FIXED.DAT"), failure.what());
    }
}

// Stops at zero instead of wrapping: 5 left with a dt of 8 gives 0.
std::uint32_t count_down(std::uint32_t left, std::uint32_t dt) { return left > dt ? left - dt : 0; }

}  // namespace

// Options and requests come first, so a load or new game asked for is stepped in this same pass.
// While a movie plays, only the movie, audio, countdowns and laser sight advance; the kernel,
// mouse and world wait.
void Game::tick(std::uint32_t dt) {
    switch_imported_moves(imported_moves_, anim_dat_, weapon_overlays_, settings_.frontroll, settings_.crouchedsteps);
    apply_world_options();
    step_pad_aim();
    run_requests();
    autosave_icon_left_ = count_down(autosave_icon_left_, dt);
    display_notice_left_ = count_down(display_notice_left_, dt);
    step_laser_sight(dt);
    if (movie_) {
        update_movie(dt);
        audio_step(dt);
        return;
    }
    feed_mouse(dt);
    // Taken before the kernel frames of this pass run, and handed later to the credits step.
    const std::uint32_t frame_before = kernel_->tick();
    const KernelDrive drive = drive_kernel_naming_maps(*kernel_, dt, [this] { return movie_ != nullptr; },
                                                       paths_);
    // Skipped in the pass in which the kernel started a movie.
    if (!drive.movie_started) animate_scenery();
    step_effects();
    // The hold is settled before run_autosave_when_due tests its token.
    wait_for_autosave();
    run_autosave_when_due();
    finish_game_when_asked();
    // The world's take-all step waits while any menu, screen or message is open.
    if (!menu_or_screen_open()) world_->take_all_step();
    audio_step(dt);
    update_title_menu(frame_before);
    // The screen updates after the kernel; after_modal_event may close it and run its on-close
    // function within this pass.
    update_modal();
    // Last, so a status bar change made anywhere in the pass moves the pointer at once.
    update_pointer_area();
}

void Game::step_laser_sight(std::uint32_t dt) {
    LaserSight::Aim aim;
    // Aim is computed only when the sight is wanted and nothing covers the world; otherwise a
    // default Aim goes to update.
    if (settings_.lasersight && !original_display_ && !screen_up() && !screen_open_) aim = laser_sight_.aim(*world_, anim_dat_);
    laser_sight_.set_green(settings_.lasercolor == 1);
    // dt is divided by a million: 16,667 gives 0.016667.
    laser_sight_.update(aim, dt / 1'000'000.0);
}

void Game::apply_world_options() {
    World& world = *world_;
    // Front rolls and crouched steps need both the setting and imported moves; if either is
    // missing, they are set to 0.
    world.front_roll_enabled = settings_.frontroll && imported_moves_.imported ? 1 : 0;
    world.crouched_steps_enabled = settings_.crouchedsteps && imported_moves_.imported ? 1 : 0;
    world.smooth_follow = settings_.followplayer ? 1 : 0;
    // While following is off, the target and trail are cleared on every pass.
    if (!settings_.followplayer) {
        world.follow_target = {};
        world.trail.clear();
    }
    world.precise_aim = settings_.preciseaim ? 1 : 0;
    world.remainsloot = settings_.remainsloot ? 1 : 0;
    world.fixoriginalbugs = settings_.fixoriginalbugs ? 1 : 0;
}

void Game::step_pad_aim() {
    World& world = *world_;
    const std::uint16_t controlled = world.controlled_npc;
    // Controlled NPC 1 may aim only while player_busy is 0; any other NPC need only be alive.
    // Otherwise the world's aim is cleared on each pass.
    const bool may_aim = pad_aim_active_ && controlled != 0 && !screen_up() && !world.npc_dead(controlled) &&
                         (controlled != 1 || world.player_busy == 0);
    if (may_aim)
        update_aim(*kernel_, world, anim_dat_, pad_aim_angle_, settings_.drawonaim);
    else
        world.clear_aim();
}

void Game::run_requests() {
    // Each request is read and zeroed through exchange, so it runs once. A slot whose file is
    // absent is dropped silently, and an error from exists counts as absent.
    if (const std::int32_t slot = std::exchange(pending_load_slot_, 0); slot != 0) {
        std::error_code error;
        if (std::filesystem::exists(save_slot_path(save_folder_, slot), error)) load_slot_with_report(slot);
    }
    // Shown whether or not the slot's file existed.
    if (const std::int32_t notice = std::exchange(pending_notice_, 0); notice != 0) {
        screen_opened();
        notify(notice);
    }
    // Procedural data is left first, so the new game starts on the folders and start map in force
    // outside that mode.
    if (const std::int32_t difficulty = std::exchange(pending_new_game_, 0); difficulty != 0) {
        leave_procedural_data();
        new_game(difficulty);
    }
    if (const std::int32_t difficulty = std::exchange(pending_vastmark_, 0); difficulty != 0) {
        // A failed run reopens the menu, or waits for the message box to close.
        if (!run_vastmark(difficulty)) menu_after_vastmark_failure();
    }
}

void Game::feed_mouse(std::uint32_t dt) {
    bool fed = false;
    // Every queued event is popped; while a screen is up, events are thrown away, not kept.
    while (const auto event = mouse_input_.pop_event()) {
        if (screen_up()) continue;  // dropped
        world_->mouse_speed = settings_.mousespeed;
        fed = true;
        // When handle_event returns true, the pointer is put back at steer_x, steer_y.
        if (mouse_control_->handle_event(*event)) mouse_pointer_.move_to(steer_x, steer_y);
    }
    if (!screen_up()) {
        // Releases made under a screen never reached the mouse control.
        mouse_control_->end_released_holds(mouse_buttons_);
        // The control's ongoing action continues only in a pass that brought no event.
        if (!fed) mouse_control_->continue_action();
    }
    if (!menu_or_screen_open()) world_->camera_follow(dt);
}

void Game::animate_scenery() {
    // scenery_due_ stays set while a menu or screen is open, so the animation runs on the first
    // free pass.
    if (!scenery_due_ || menu_or_screen_open()) return;
    scenery_due_ = 0;
    // animate_shapes gets the clock and the tick of the last run, which is then moved up to now; a
    // shape missing from the cache counts 0 frames.
    animate_shapes(*world_, clock_ticks_, scenery_ticks_, [this](std::uint16_t shape) -> std::uint32_t {
        const Shape* found = shape_cache_.get(shape);
        return found ? static_cast<std::uint32_t>(found->frames.size()) : 0;
    });
    scenery_ticks_ = clock_ticks_;
}

void Game::step_effects() {
    const std::uint32_t frame = kernel_->tick();
    if (settings_.barrelleaks) step_barrel_leaks(*kernel_, *world_, anim_dat_, barrel_leaks_);
    // Turning debris off clears the leftover pieces; clear runs only while some remain.
    if (settings_.glassdebris)
        glass_debris_.step(*world_, frame);
    else if (!glass_debris_.empty())
        glass_debris_.clear();
}

void Game::wait_for_autosave() {
    // The token names a kernel process group. The hold ends when no live process of that group
    // remains or the deadline passes. While a screen is open or the player cannot act, the
    // deadline moves to at least 600 frames ahead: at tick 1,000 it becomes 1,600 unless it is
    // already later.
    const std::int32_t token = autosave_wait_token_;
    if (token == 0) return;
    const auto& processes = kernel_->processes();
    const bool waiting = std::any_of(processes.begin(), processes.end(), [&](const auto& process) {
        return process && !process->terminated && process->group == static_cast<std::uint32_t>(token);
    });
    if (menu_or_screen_open() || !world_->player_can_act())
        autosave_wait_deadline_ = std::max(autosave_wait_deadline_, kernel_->tick() + autosave_hold_frames);
    if (!waiting || kernel_->tick() >= autosave_wait_deadline_) autosave_wait_token_ = 0;
}

void Game::run_autosave_when_due() {
    // Saves once per arming: only after the due tick, with no hold and the player able to act;
    // until then it is retried on each pass.
    if (!autosave_armed_ || kernel_->tick() < autosave_due_ || autosave_wait_token_ != 0) return;
    if (menu_or_screen_open() || !world_->player_can_act()) return;
    autosave_armed_ = 0;
    autosave();
}

void Game::finish_game_when_asked() {
    // Waits until nothing modal is open, then stops the music and opens the menu on the credits as
    // a title sequence.
    if (!game_finished_ || menu_or_screen_open()) return;
    game_finished_ = 0;
    if (audio_) {
        audio_->music_tracks()->stop();
        audio_->music_tracks()->stop_all();
    }
    open_menu(true);
    title_sequence_ = 1;
    title_menu_->open_entry(menu_selection::credits);
}

void Game::update_title_menu(std::uint32_t frame_before) {
    if (!title_menu_) return;
    // The menu's step then sees what the fetch brought.
    poll_online();
    title_menu_->update(kernel_->tick());
    update_credits(frame_before);
}

void Game::update_modal() {
    if (!modal_) return;
    modal_->update(kernel_->tick());
    after_modal_event();
}

void Game::update_pointer_area() {
    // Only a change of status_bar_shown acts, so the pointer is recentred once per show or hide.
    // Its bottom row becomes 439 with the bar and 479 without it.
    if (world_->status_bar_shown == status_bar_seen_) return;
    status_bar_seen_ = world_->status_bar_shown;
    mouse_pointer_.set_bottom(status_bar_seen_ ? bottom_with_bar : bottom_without_bar);
    mouse_pointer_.move_to(centre_x, centre_y);
}

void Game::audio_step(std::uint32_t dt) {
    // Without audio, a null mixer is passed.
    step_sound_without_device(audio_ ? &audio_->mixer() : nullptr, audio_device_open_, device_free_sound_, dt);
}

}  // namespace halvrost
