#pragma once
// Games on fresh copies of the sample data's minimal data folders: the whole sample data set is
// written once per test program, and each test copies the variant it needs into a folder of its own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "game/capture_rules.h"
#include "game/game.h"
#include "sample-data/game_folder_data.h"
#include "sample-data/map_data.h"
#include "support/temp_dir.h"
#include "ui/modal_gump.h"
#include "world/world.h"

namespace halvrost::testing {

// One frame of a capture run, the step the tests tick the game by.
inline constexpr std::uint32_t capture_dt = capture_tick_microseconds;

// The written sample data set; lives until the program ends.
const std::filesystem::path& sample_data_folder();

// The variant of that name (see game_folder_variants).
const sample::GameFolderVariant& game_variant(std::string_view name);

// Rewrites entry `map` of the map file at `fixed` (a FIXED.DAT) with the records; the other entries
// stay as they are.
void replace_map(const std::filesystem::path& fixed, std::uint32_t map, const std::vector<sample::MapItemRecord>& records);

// The first NPC egg of a map's records: the first record with a content record after it; end when
// there is none. The content record after it holds the NPC's type in its npc byte.
std::vector<sample::MapItemRecord>::iterator first_npc_egg(std::vector<sample::MapItemRecord>& records);

// An NPC of the avatar's shape, id `id`, with 100 hit points at (x, y, 0); in combat when asked.
void place_actor(World& world, std::uint16_t id, std::int32_t x, std::int32_t y, bool in_combat = false);

// A screen that draws nothing and finishes with a result when told, for tests of the hosting.
class IdleScreen final : public ModalGump {
public:
    void draw(Surface8&) override {}
    void key(std::uint16_t) override {}
    bool finished() const override { return finished_; }
    std::int32_t result() const override { return result_; }
    bool shows_world() const override { return true; }
    void finish(std::int32_t result) {
        finished_ = true;
        result_ = result;
    }

private:
    bool finished_ = false;
    std::int32_t result_ = 0;
};

// A fresh copy of a variant's data folder at folder() / "data".
class GameFolder {
public:
    explicit GameFolder(const sample::GameFolderVariant& variant);
    explicit GameFolder(std::string_view variant = "complete") : GameFolder(game_variant(variant)) {}

    const std::filesystem::path& folder() const { return dir_.path(); }
    std::filesystem::path data() const { return dir_ / "data"; }
    // Copies the sample movie FLICS/<name>.AVI, and its subtitles <name>.TXT when it has any, into
    // the copy.
    void add_movie(std::string_view name) const;
    // Puts the sample's script fixture USECODE/fixtures/<name>.FLX in place of the copy's
    // USECODE/EUSECODE.FLX.
    void use_script_fixture(std::string_view name) const;
    // A Game over the copy, without a save-folder override or a mod folder.
    std::unique_ptr<Game> make_game() const;
    // The same with a new game at difficulty 2 after its first capture tick: the player stands at
    // the start egg. `autosave` sets the setting first (the sample's settings file has it off).
    std::unique_ptr<Game> make_started_game(bool autosave = false) const;

private:
    TempDir dir_;
};

}  // namespace halvrost::testing
