// The sample game folders as a newcomer starts playing them.
#include "demo_game.h"

#include "support/editor_level.h"

namespace halvrost::testing {

namespace {

// The same difficulty goes into each new-game and procedural request in restart.
constexpr int demo_difficulty = 2;
// A seed of the procedural mode whose level the generator lays out.
constexpr std::uint32_t procedural_seed = 4;

// walled is true for every start except the main folder's new game.
constexpr DemoFolderCase cases[] = {
    {"a new game of the main folder", DemoFolder::main, false},
    {"the procedural mode of game-folders/vastmark", DemoFolder::procedural, true},
    {"a level the editor generated from the generator kit", DemoFolder::editor_level, true},
    {"a new game of game-folders/vastmark", DemoFolder::vastmark_new_game, true},
    {"a new game of the generator kit", DemoFolder::kit_new_game, true},
};

}  // namespace

std::span<const DemoFolderCase> demo_folders() { return cases; }

// The main and vastmark folders are copied through GameFolder. The generator kit is read in place,
// with mods_ holding what gets written: the editor's mission or the kit's saves. The constructor
// ends in restart, so each DemoGame is already started.
DemoGame::DemoGame(DemoFolder folder) : folder_(folder) {
    switch (folder_) {
    case DemoFolder::main:
        copy_ = std::make_unique<GameFolder>("complete");
        game_ = copy_->make_game();
        break;
    case DemoFolder::procedural:
        copy_ = std::make_unique<GameFolder>("vastmark");
        game_ = copy_->make_game();
        // The procedural mode is requested from the title, so this game is put there first.
        game_->start_at_title();
        break;
    case DemoFolder::editor_level: {
        // The editor and the game read the kit in place; only the mod folder is written.
        const std::filesystem::path kit = sample_data_folder() / "generator", mod = mods_ / "mission";
        map_ = generate_editor_level(kit, mod);
        game_ = std::make_unique<Game>(kit, "", mod);
        break;
    }
    case DemoFolder::vastmark_new_game:
        copy_ = std::make_unique<GameFolder>("vastmark");
        game_ = copy_->make_game();
        break;
    case DemoFolder::kit_new_game:
        game_ = std::make_unique<Game>(sample_data_folder() / "generator", mods_ / "SAVEGAME", "");
        break;
    }
    restart();
}

void DemoGame::restart() {
    switch (folder_) {
    case DemoFolder::main:
    case DemoFolder::vastmark_new_game:
    case DemoFolder::kit_new_game: game_->request_new_game(demo_difficulty); break;
    case DemoFolder::procedural:
        // The seed is set before each request, so every restart lays out the same level.
        game_->set_next_vastmark_seed(procedural_seed);
        game_->request_vastmark(demo_difficulty);
        break;
    case DemoFolder::editor_level:
        // set_start comes before request_new_game, so the new game begins on the generated map at
        // the default arrival egg.
        game_->set_start(map_, static_cast<std::uint16_t>(default_arrival_egg));
        game_->request_new_game(demo_difficulty);
        break;
    }
    // One tick at capture_dt follows every request, so callers get a game that has already run one
    // step.
    game_->tick(capture_dt);
}

}  // namespace halvrost::testing
