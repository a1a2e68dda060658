// Games on fresh copies of the sample data's minimal data folders.
#include "game_fixture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/capture_rules.h"
#include "gamedata/data_files.h"
#include "sample-data/sample_data.h"

namespace halvrost::testing {

const std::filesystem::path& sample_data_folder() {
    // Function-local statics are initialised once per process, so the sample data is written on
    // the first call only. The comma expression runs the write and yields true.
    static const TempDir dir;
    static const bool written = (sample::write_sample_data(dir.path()), true);
    (void)written;
    return dir.path();
}

const sample::GameFolderVariant& game_variant(std::string_view name) {
    const auto variants = sample::game_folder_variants();
    const auto found = std::find_if(variants.begin(), variants.end(), [&](const auto& v) { return v.name == name; });
    // An unknown name throws, naming the variant asked for.
    if (found == variants.end()) throw std::invalid_argument("no game folder variant " + std::string(name));
    return *found;
}

void replace_map(const std::filesystem::path& fixed, std::uint32_t map, const std::vector<sample::MapItemRecord>& records) {
    const FlexArchive archive = open_flex_archive(fixed);
    // The new archive keeps the old entry count. Entries without data stay empty, every other
    // entry is copied, and then entry map is replaced by the given records and the file is
    // rewritten in place.
    FlexWriter writer(archive.count());
    for (std::size_t n = 0; n < archive.count(); ++n)
        if (const ByteSpan entry = archive.entry(n); entry.data()) writer.set_entry(n, entry);
    writer.set_entry(map, sample::map_entry(records));
    write_flex_archive(writer, fixed);
}

std::vector<sample::MapItemRecord>::iterator first_npc_egg(std::vector<sample::MapItemRecord>& records) {
    // Gives the first record that is not contained and is followed by a contained one; end() when
    // there is none.
    return std::adjacent_find(records.begin(), records.end(), [](const auto& item, const auto& next) {
        return (next.flags & sample::map_contained_flag) && !(item.flags & sample::map_contained_flag);
    });
}

void place_actor(World& world, std::uint16_t id, std::int32_t x, std::int32_t y, bool in_combat) {
    // The id also serves as the NPC number, cast to 8 bits, so ids above 255 wrap.
    world.insert_item(Item{.id = id, .shape = 1, .npc = static_cast<std::uint8_t>(id)});
    world.move_item(id, x, y, 0);
    // Every placed actor starts with 100 hit points, and the in-combat bit is set only on request.
    world.set_npc_u16(id, npc_field::hit_points, 100);
    if (in_combat) world.npcs[id][npc_field::state] |= npc_state::in_combat;
}

GameFolder::GameFolder(const sample::GameFolderVariant& variant) {
    // Every variant is written from the one shared copy of the sample data.
    sample::write_game_folder(sample_data_folder(), data(), variant);
}

void GameFolder::add_movie(std::string_view name) const {
    const std::filesystem::path from = sample_data_folder() / "FLICS", to = data() / "FLICS";
    std::filesystem::create_directories(to);
    // Each extension is copied only if the sample has it. copy_file without overwrite fails if the
    // target already exists, so adding one movie twice throws.
    for (const char* extension : {".AVI", ".TXT"}) {
        const std::string file = std::string(name) + extension;
        if (std::filesystem::exists(from / file)) std::filesystem::copy_file(from / file, to / file);
    }
}

void GameFolder::use_script_fixture(std::string_view name) const {
    // Overwrites the folder's EUSECODE.FLX with the named fixture.
    std::filesystem::copy_file(sample_data_folder() / "USECODE/fixtures" / (std::string(name) + ".FLX"),
                               data() / "USECODE/EUSECODE.FLX", std::filesystem::copy_options::overwrite_existing);
}

// Empty save and mod paths, the same as the data-folder case in the construction tests.
std::unique_ptr<Game> GameFolder::make_game() const { return std::make_unique<Game>(data(), "", ""); }

std::unique_ptr<Game> GameFolder::make_started_game(bool autosave) const {
    auto game = make_game();
    // Autosave is set before new_game(2) so that the new game already runs under it; then one
    // capture tick advances it.
    game->settings().autosave = autosave;
    game->new_game(2);
    game->tick(capture_tick_microseconds);
    return game;
}

}  // namespace halvrost::testing
