// A saved game, loaded into one Game on the synthetic data the way a quick load in play does, then
// one tick; the input is a whole file or edits of the game's own quick save (saved_game_edits.h).
// Nothing may crash, leak or hang; a rejected file must leave the running game whole, and a loaded
// one must keep the world's invariants.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "saved_game_edits.h"
#include "game/game.h"
#include "gamedata/diagnostics.h"
#include "gamedata/file_io.h"
#include "sample-data/game_folder_data.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"
#include "ui/save_slots.h"
#include "world/world.h"

namespace {

using namespace halvrost;

constexpr int quick_slot = 13;
constexpr std::uint32_t capture_dt = 16'666;

Game& game() {
    static const testing::TempDir dir;
    static const std::unique_ptr<Game> made = [] {
        set_diagnostic_sink([](std::string_view) {});
        sample::write_game_files(dir / "sample");
        sample::write_game_folder(dir / "sample", dir / "data", sample::game_folder_variants()[0]);
        auto game = std::make_unique<Game>(dir / "data", "", "");
        game->new_game(2);
        game->tick(capture_dt);
        std::filesystem::create_directories(game->save_folder());
        return game;
    }();
    return *made;
}

// A plain write over the file in place: the safe replace of the game's own saves waits for the disk
// twice per file, and truncating first would free the file's blocks only to take them again.
void write_slot(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    {
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::resize_file(path, size);
}

// The quick save of the game as game() leaves it, for the edits; the slot's file is there from then on.
fuzz::EditedImage& saved_image() {
    static fuzz::EditedImage image = [] {
        Game& g = game();
        g.save(quick_slot);
        return fuzz::EditedImage(read_whole_file(save_slot_path(g.save_folder(), quick_slot)));
    }();
    return image;
}

// Writes the input's file into the quick slot.
void write_input(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    fuzz::EditedImage& image = saved_image();
    if (fuzz::is_raw_archive(data, size)) {
        write_slot(path, data + 1, size - 1);
        return;
    }
    image.apply(data, size);
    write_slot(path, image.bytes().data(), image.bytes().size());
    image.undo();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game& g = game();
    // A saved game without a player loads: the game that runs on after a rejected file may lack one.
    const bool had_player = g.world().find_item(item_id::player) != nullptr;
    write_input(save_slot_path(g.save_folder(), quick_slot), data, size);
    g.request_load(quick_slot, 0);
    g.tick(capture_dt);
    if (!g.world().check_invariants().empty()) std::abort();
    if (g.message_box()) {
        // Rejected: the game that ran before goes on.
        if ((g.world().find_item(item_id::player) != nullptr) != had_player) std::abort();
        g.close_message();
        // The kernel frees the message's closed process in the next tick. Without it the input
        // would end with more allocations than it began with, and libFuzzer runs such an input
        // a second time and then scans the whole heap for leaks.
        g.tick(capture_dt);
    }
    return 0;
}
