#pragma once
// The sample game folders as a newcomer starts playing them after the README: a new game of the
// main folder, the procedural mode (VASTMARK on the title menu) of game-folders/vastmark, a level
// the editor's mission job generated from the generator kit, started at its arrival egg, and a new
// game of game-folders/vastmark and of the generator kit itself, on the kit's map 1. Tests that
// play the demo run over all of them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "game/game.h"
#include "game_fixture.h"
#include "support/temp_dir.h"

namespace halvrost::testing {

enum class DemoFolder { main, procedural, editor_level, vastmark_new_game, kit_new_game };

struct DemoFolderCase {
    const char* name;
    DemoFolder folder;
    bool walled;  // the player arrives in a room whose walls stand in every direction
};

// Every way of starting, named for the test traces.
std::span<const DemoFolderCase> demo_folders();

// A Game on a demo folder (a fresh copy of it, or the kit read in place: with a fresh mod folder for
// the editor's level, saving into a fresh folder for a new game), started there: the player stands
// at the arrival egg.
class DemoGame {
public:
    explicit DemoGame(DemoFolder folder);

    Game& game() { return *game_; }
    World& world() { return game_->world(); }
    // A fresh start, as at first.
    void restart();

private:
    DemoFolder folder_;
    std::unique_ptr<GameFolder> copy_;  // the main folder's or game-folders/vastmark
    TempDir mods_;                      // the editor's level's mod folder, or the kit's saves
    std::int32_t map_ = 0;              // the editor's level's map
    std::unique_ptr<Game> game_;
};

}  // namespace halvrost::testing
