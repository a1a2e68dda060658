// A Game played step by step through the main loop's entries.
#include "support/played_game.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "game/launch_options.h"
#include "game/pad_step.h"
#include "gamedata/diagnostics.h"
#include "gamedata/type_flags.h"
#include "gen/level_records.h"
#include "sample-data/game_folder_data.h"
#include "sample-data/new_game_data.h"
#include "sample-data/sample_data.h"
#include "sample-data/screen_usecode_data.h"
#include "support/editor_level.h"
#include "support/sdl_pad_events.h"
#include "usecode/uc_machine.h"
#include "usecode/uc_process.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost::testing {

namespace {

constexpr std::uint32_t frame_us = 16'666, frame_ms = 16;
constexpr double frame_seconds = frame_us / 1e6;
constexpr int difficulty = 2;
constexpr int controller_axes = SDL_CONTROLLER_AXIS_MAX;
// The seed of every procedural run: its folder is ready in the mods folder, so the run takes it
// as it finds it instead of generating (seconds under the sanitizers) and plays the same each time.
constexpr std::uint32_t vastmark_seed = 1;
constexpr std::uint8_t arrival_egg_frame = 1;  // a teleport egg's frame 1 is an arrival

// The written sample data set, shared by every PlayedGame of the program.
const std::filesystem::path& written_sample_data() {
    static const TempDir dir;
    static const std::filesystem::path folder = [] {
        sample::write_sample_data(dir / "sample");
        return dir / "sample";
    }();
    return folder;
}

}  // namespace

PlayedGame::PlayedGame(std::string_view folder) : frame_(640, 480, 0) {
    set_diagnostic_sink([](std::string_view) {});
    const std::filesystem::path& sample = written_sample_data();
    if (folder == main_sample_folder) {
        std::filesystem::copy(sample, dir_ / "data", std::filesystem::copy_options::recursive);
    } else if (folder == generator_kit_folder) {
        std::filesystem::copy(sample / generator_kit_folder, dir_ / "data", std::filesystem::copy_options::recursive);
    } else {
        const auto variants = sample::game_folder_variants();
        const auto variant = std::ranges::find(variants, folder, &sample::GameFolderVariant::name);
        if (variant == variants.end()) throw std::invalid_argument("no sample game folder " + std::string(folder));
        sample::write_game_folder(sample, dir_ / "data", *variant);
    }
    build_game();
}

void PlayedGame::build_game() {
    target_.reset();
    game_.reset();
    game_ = std::make_unique<Game>(dir_ / "data", dir_ / "saves", mod_folder_);
    target_ = std::make_unique<GameLoopTarget>(*game_);
    settings_read_ = game_->settings();
}

void PlayedGame::restart(std::int32_t map) {
    if (game_->quit_requested() || game_->restart_requested()) build_game();
    prepare_mission();
    start_new_game();
    if (map != game_->start_map()) place_player_on_map(map);
}

void PlayedGame::restart_editor_level() {
    if (editor_level_map_ == 0) {
        mod_folder_ = dir_ / "editor-level";
        editor_level_map_ = generate_editor_level(dir_ / "data", mod_folder_);
        build_game();
    } else if (game_->quit_requested() || game_->restart_requested()) {
        build_game();
    }
    game_->set_start(editor_level_map_, static_cast<std::uint16_t>(default_arrival_egg));
    start_new_game();
}

void PlayedGame::start_new_game() {
    reset_input_and_settings();
    game_->request_new_game(difficulty);
    tick();
    // As the cheat option gives them: the cheat keys are reachable from the first step.
    game_->world().cheats = {};
    game_->world().cheats.enabled = 1;
}

bool PlayedGame::restart_procedural() {
    namespace fs = std::filesystem;
    if (game_->quit_requested() || game_->restart_requested()) build_game();
    // The folder prepare_mission leaves is cleared for the generator.
    if (!level_generated_) fs::remove_all(game_->mods_folder());
    reset_input_and_settings();
    game_->request_vastmark(difficulty);
    tick();
    level_generated_ = game_->vastmark_seed() != 0 && game_->world().find_item(item_id::player) != nullptr;
    return level_generated_;
}

void PlayedGame::reset_input_and_settings() {
    std::filesystem::remove_all(dir_ / "saves");
    std::filesystem::create_directories(dir_ / "saves");
    game_->set_save_folder(dir_ / "saves");
    game_->settings() = settings_read_;
    game_->settings_changed();
    let_go();
    game_->request_load(0, 0);
    game_->request_vastmark(0);
    game_->request_new_game(0);
    game_->set_next_vastmark_seed(vastmark_seed);
}

void PlayedGame::let_go() {
    game_->key_input().clear();
    for (const int button : {1, 2})
        if (game_->mouse_buttons() & (1 << (button - 1))) game_->mouse_button(button, false, 0, 0);
    pad_ = std::make_unique<GamepadInput>();
    pad_->set_trace(false);
}

// The procedural run's folder as the generator leaves it: the shipped archives as its own and
// the record of its one level, made from map 1 with the run's seed.
void PlayedGame::prepare_mission() {
    namespace fs = std::filesystem;
    level_generated_ = false;
    fs::remove_all(game_->mods_folder());
    const fs::path mission = game_->mods_folder() / ("mission-" + std::to_string(vastmark_seed));
    fs::create_directories(mission / "STATIC");
    for (const char* name : {"GLOB.FLX", "FIXED.DAT"})
        fs::copy_file(dir_ / "data" / "STATIC" / name, mission / "STATIC" / name);
    editor::gen::LevelRecords records;
    records.levels.push_back({.map = sample::new_game::start_map, .seed = vastmark_seed, .source_map = 1});
    std::ofstream(mission / editor::gen::level_records_file, std::ios::binary) << records.to_json();
}

// A map without the start egg: the player arrives at the map's first arrival egg, as a teleport
// there would set it down, or on a map without one at its first loose item.
void PlayedGame::place_player_on_map(std::int32_t map) {
    World& world = game_->world();
    world.teleport_item(item_id::player, 0, 0, 0, map);
    const Item* spot = nullptr;
    for (std::uint32_t id = item_id::first_item; id <= item_id::last; ++id) {
        const Item* item = world.find_item(static_cast<std::uint16_t>(id));
        if (!item || !world.cell_grid().linked(item->id)) continue;
        if (!spot) spot = item;
        if (world.shape_family(item->shape) == family::teleport_egg && item->frame == arrival_egg_frame) {
            spot = item;
            break;
        }
    }
    if (spot) world.teleport_item(item_id::player, spot->x, spot->y, spot->z, map);
    tick();
}

std::string PlayedGame::play(ByteSpan bytes) {
    std::size_t pos = 0;
    std::size_t number = 0;
    while (!game_->quit_requested()) {
        const auto step = read_play_step(bytes, pos);
        if (!step) break;
        if (std::string broken = play_step(*step); !broken.empty())
            return "step " + std::to_string(number) + ": " + broken;
        ++number;
    }
    return {};
}

std::string PlayedGame::play_step(const PlayStep& step) {
    apply(step);
    return check();
}

void PlayedGame::apply(const PlayStep& step) {
    using Kind = PlayStep::Kind;
    switch (step.kind) {
        case Kind::key: key(step.stroke); break;
        case Kind::tap:
            key(step.stroke);
            key({.scan = step.stroke.scan, .mods = step.stroke.mods, .ext = step.stroke.ext, .down = 0});
            break;
        case Kind::mouse_move: target_->mouse_move(step.x, step.y); break;
        case Kind::mouse_button: mouse_button(step.button, step.down); break;
        case Kind::pad_button: pad_->handle_event(pad_button_event(step.button, step.down)); break;
        case Kind::pad_axis: pad_->handle_event(pad_axis_event(step.button % controller_axes, step.value)); break;
        case Kind::ticks:
            for (std::uint32_t n = 0; n < step.count; ++n) tick();
            break;
        case Kind::script_screen: start_screen_script(step.count); break;
        case Kind::draw: game_->render(frame_, nullptr); break;
    }
}

std::string PlayedGame::check() { return game_->world().check_invariants(); }

// One pass of the main loop without its window: the gamepad, then the tick.
void PlayedGame::tick() {
    clock_ms_ += frame_ms;
    pad_step(*pad_, *target_, *game_, {.now_ms = clock_ms_, .seconds = frame_seconds}, nullptr);
    game_->tick(frame_us);
    ++ticks_;
}

// A binding screen takes a press as its binding code, as the main loop gives it.
void PlayedGame::key(KeyStroke stroke) {
    if (stroke.down && stroke.scan != pc_scan::escape && stroke.scan != 0 && target_->wants_key_capture())
        target_->key_capture(binding::key_code(stroke));
    else
        target_->key_event(stroke);
}

void PlayedGame::mouse_button(std::uint8_t button, bool down) {
    const LayerPoint at = target_->pointer();
    if (down && target_->wants_key_capture())
        target_->key_capture(static_cast<std::uint16_t>(binding::mouse_base + button));
    else
        target_->mouse_button(button, down, at.x, at.y);
}

// The use script of the terminal, keypad or shop item, started as a script starts it, on whichever
// map is current; only in play, as a player can use an item only then (a process added under an
// open screen would hold up its modal level).
void PlayedGame::start_screen_script(std::uint32_t screen) {
    namespace script = sample::screen_script;
    if (!target_->in_play()) return;
    UCMachine& machine = game_->usecode();
    const std::uint16_t item_class = script::item_shapes.at(screen - 1);
    const std::uint32_t offset = machine.classes().function_offset(item_class, script::use_event);
    game_->kernel().add_process(
        std::make_unique<UCProcess>(machine, item_class, static_cast<std::uint16_t>(offset), 0, 0, ByteSpan()));
}

}  // namespace halvrost::testing
