// Game::reset_world: a fresh kernel and script machine and a World as new, wired to the Game, with
// the seven standing processes; and begin_play, which ends a new game and a load alike.
#include <memory>
#include <utility>

#include "game/game.h"
#include "game/player_carry_over.h"
#include "game/shell_processes.h"
#include "render/frame_box_of.h"
#include "usecode/audio_intrinsics.h"
#include "usecode/item_intrinsics.h"
#include "usecode/npc_intrinsics.h"
#include "usecode/script_world_hooks.h"
#include "usecode/uc_machine.h"
#include "usecode/world_intrinsics.h"
#include "world/kernel/kernel.h"
#include "world/palette_cycle.h"
#include "world/pickup_notices.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint8_t play_level = 1;  // the kernel's modal level while no screen is open

}  // namespace

void Game::reset_world() { reset_world(make_world()); }

void Game::reset_world(std::unique_ptr<World> world) {
    if (audio_) {
        audio_->sound_manager()->stop_all();
        audio_->sound_sources().clear();
    }
    // The old machine's bindings stay with the old World, which becomes the spare.
    KeptBindings kept = std::exchange(spare_bindings_, {});
    if (usecode_) spare_bindings_ = {world_.get(), usecode_->take_bindings()};
    // The machine and the old World go before the kernel whose processes may still refer to them;
    // no process destructor touches either.
    usecode_.reset();
    if (world_)
        keep_spare(std::exchange(world_, std::move(world)));
    else
        world_ = std::move(world);
    kernel_ = std::make_unique<Kernel>();
    usecode_ = std::make_unique<UCMachine>(*kernel_, usecode_classes_);
    usecode_->remap = intrinsic_remap_;
    bind_intrinsics(std::move(kept));
    add_standing_processes();
    world_->install_hooks([this](WorldHooks& hooks) {
        install_hooks(hooks);
        clear_effects();
    });
    drop_screens();
}

void Game::begin_play() {
    world_->status_bar_shown = 1;
    update_pointer_area();
    world_->palette_override = 0;
}

std::unique_ptr<World> Game::make_world() {
    std::unique_ptr<World> world = spare_world_ ? std::move(spare_world_) : std::make_unique<World>(*blank_world_);
    world->frameskip = settings_.frameskip;
    // The view is the frame's: a World read in or begun anew keeps the size the running one was drawn
    // at, which a screen put up at once (the loaded notice) must not shrink to the default.
    if (world_) world->size_view(world_->view_max_x + 1, world_->view_max_y + 1);
    restore_carry_over(*world, world_ ? take_carry_over(*world_) : PlayerCarryOver{});
    world->damage_table = damage_bytes_;
    world->palette = game_palette_;
    world->base_palette = game_palette_;
    world->glob_archive = &glob_archive_;
    world->map_archive = &fixed_archive_;
    world->loaded_trig = &trig_table_;
    world->audio = audio_.get();
    world->frame_box = [this](std::uint16_t shape, std::uint16_t frame) {
        return frame_box_of(shape_cache_, shape, frame);
    };
    return world;
}

void Game::keep_spare(std::unique_ptr<World> world) {
    *world = *blank_world_;
    spare_world_ = std::move(world);
}

void Game::bind_intrinsics(KeptBindings kept) {
    if (kept.world != world_.get()) {
        register_intrinsics();
        bind_game_intrinsics();
        return;
    }
    usecode_->set_bindings(std::move(kept.bindings));
    install_script_hooks(*usecode_, *world_);
}

void Game::register_intrinsics() {
    register_item_intrinsics(*usecode_, *world_);
    register_world_intrinsics(*usecode_, *world_, &anim_dat_);
    register_audio_intrinsics(*usecode_, *world_);
    register_npc_intrinsics(*usecode_, *world_, anim_dat_, &npc_types_);
    register_movie_intrinsics(*usecode_, [this](const std::string& name, MovieKind kind, UCProcess& caller) {
        return start_movie_from_script(name, kind, caller);
    });
}

void Game::add_standing_processes() {
    kernel_->add_process(std::make_unique<PaletteCycleProcess>(*world_));
    kernel_->add_process(std::make_unique<PickupListProcess>(*world_));
    control_context_ = std::make_unique<MovementControl>(*kernel_, *world_, anim_dat_, key_input_);
    key_input_.hook = [this](const GameKeyEvent& event) { handle_key(event); };
    auto key_daemon = std::make_unique<KeyDaemon>(key_input_);
    key_daemon_ = key_daemon.get();
    kernel_->add_process(std::move(key_daemon));
    add_weapon_hand();
    mouse_control_ = std::make_unique<MouseControl>(
        *kernel_, *world_, anim_dat_, key_input_, [this](const GameKeyEvent& event) { to_weapon_hand(event); },
        MouseControl::Screen{
            .pick = [this](std::int32_t x, std::int32_t y) { return pick_item(x, y); },
            .view_origin = [this] { return view_origin(); },
        });
    mouse_input_.reset();
    kernel_->add_process(std::make_unique<MouseDaemon>(mouse_input_));
    kernel_->add_process(std::make_unique<GameClock>([this] { on_game_clock(); }));
    kernel_->add_process(std::make_unique<DumbTimer>(*world_, anim_dat_));
}

void Game::add_weapon_hand() {
    combat_pid_ =
        kernel_->add_process(std::make_unique<CombatControl>(*world_, anim_dat_, key_input_, *control_context_));
}

CombatControl* Game::combat_control() const {
    auto* hand = dynamic_cast<CombatControl*>(kernel_->get_process(combat_pid_));
    return hand && !hand->terminated ? hand : nullptr;
}

void Game::to_weapon_hand(const GameKeyEvent& event) {
    if (!combat_control() && kernel_->level() == play_level) add_weapon_hand();
    if (CombatControl* hand = combat_control()) hand->key_event(event);
}

void Game::clear_effects() {
    impact_marks_.clear();
    casings_.clear();
    barrel_leaks_.clear();
    glass_debris_.clear();
    glass_debris_.set_window_frames([this](std::uint16_t shape) -> const ShapeFrame* {
        const Shape* found = shape_cache_.get(shape);
        return found && !found->frames.empty() ? &found->frames.front() : nullptr;
    });
}

void Game::drop_screens() {
    // Their processes died with the old kernel; their on-close functions are not called.
    message_box_.reset();
    message_pid_ = 0;
    modal_.reset();
    on_close_ = nullptr;
    modal_pid_ = 0;
    if (title_menu_) key_input_.set_repeat_delay(KeyInput::play_repeat_delay);
    title_menu_.reset();
    menu_pid_ = 0;
    menu_palette_set_ = 0;
    screen_open_ = 0;
    autosave_armed_ = 0;
    autosave_wait_token_ = 0;
    movie_wait_token_ = 0;
}

void Game::on_game_clock() {
    if (menu_or_screen_open()) return;
    ++clock_ticks_;
    scenery_due_ = 1;
}

}  // namespace halvrost
