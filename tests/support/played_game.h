#pragma once
// One Game on a sample game folder played as a person plays it: key strokes, mouse and gamepad input
// through the main loop's entries, frames of play and drawing, saves and loads into a scratch
// folder, with cheats on as the cheat option gives them, and the World's invariants checked after
// every step. The Game is built once and put back to a fresh new game (or procedural run) for each
// run; a run that quit the game (or asked for the program's restart) gets a new Game, as the
// program would.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/game_loop_target.h"
#include "gamedata/bytes.h"
#include "gamedata/config.h"
#include "gamedata/surface8.h"
#include "support/play_step.h"
#include "support/temp_dir.h"
#include "ui/gamepad_input.h"

namespace halvrost::testing {

// The sample data folder that game_folder_variants() calls "main": the written data set itself.
inline constexpr std::string_view main_sample_folder = "main";
// The written data set's `generator/`, the level generator's kit, played as a data folder of its
// own.
inline constexpr std::string_view generator_kit_folder = "generator";

class PlayedGame {
public:
    // Copies a sample game folder into a fresh temporary folder and builds the Game over it, its
    // saves in a folder of their own: `folder` names the main folder, the generator kit's or one
    // of game_folder_variants(). The sample data set is written once per program.
    explicit PlayedGame(std::string_view folder = "complete");

    // A fresh new game (difficulty 2) on sample map `map`: map 1 at its start egg, another map with
    // the player set down on its first arrival egg, or its first loose item when it has none. The save and mods folders
    // are put back as at first (a procedural run finds its level ready) and the settings are those read at start.
    void restart(std::int32_t map = 1);
    // A fresh procedural run (difficulty 2) on a level generated from the folder's map 1 at the
    // first call and found ready from then on, with the settings read at start. False when the run
    // did not start (the folder's map 1 holds no rooms for a mission).
    bool restart_procedural();
    // A fresh new game (difficulty 2) at the arrival egg of the level that the editor's mission job
    // generates from the folder's map 1 with the README's seed, with the settings read at start.
    // The first call generates the level into a mod folder of its own and builds the Game over
    // it, which reads that mod folder from then on.
    void restart_editor_level();
    // Plays the steps of `bytes`, up to the end of the program when one quits the game; the first
    // invariant of the World that broke, with the step it broke at, or empty when every step kept
    // them.
    std::string play(ByteSpan bytes);
    // One step, then the check; the broken invariant described, or empty.
    std::string play_step(const PlayStep& step);
    // One step without the check, for players that check less often.
    void apply(const PlayStep& step);
    // The first invariant of the World that is broken, described, or empty.
    std::string check();
    // Lets go of every key, mouse button and controller input the steps left held.
    void let_go();

    Game& game() { return *game_; }
    // Frames of play since the PlayedGame was made.
    std::uint64_t ticks() const { return ticks_; }

private:
    void build_game();
    // A new game at the Game's start, with the cheats as the cheat option gives them.
    void start_new_game();
    // What every restart puts back: saves, settings, held keys and buttons, the controller.
    void reset_input_and_settings();
    void tick();
    void key(KeyStroke stroke);
    void mouse_button(std::uint8_t button, bool down);
    void start_screen_script(std::uint32_t screen);
    void place_player_on_map(std::int32_t map);
    void prepare_mission();

    TempDir dir_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<GameLoopTarget> target_;
    std::unique_ptr<GamepadInput> pad_;
    Config settings_read_;
    Surface8 frame_;
    std::uint32_t clock_ms_ = 0;
    std::uint64_t ticks_ = 0;
    bool level_generated_ = false;       // the mods folder holds the procedural run's generated level
    std::filesystem::path mod_folder_;   // the Game's mod folder: the editor's level's, or none
    std::int32_t editor_level_map_ = 0;  // the editor's level's map once generated
};

}  // namespace halvrost::testing
