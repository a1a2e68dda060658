// The generate dialog's work without the dialog: the fresh seed of each opening, the generator's game
// data read once, and one biome level generated onto the first free map.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "editor/editor_app.h"
#include "editor/localised_text.h"
#include "gamedata/bytes.h"
#include "gen/biome_level.h"
#include "gen/generate_mission.h"
#include "gen/level_front_ends.h"
#include "gen/room_graph.h"

namespace halvrost::editor {

namespace {

namespace text {
constexpr LocalisedText generation_failed{"Génération impossible : ", "Generation failed: "};
constexpr LocalisedText generated_on{"Niveau généré sur la carte ", "Level generated on map "};
}  // namespace text

constexpr std::uint32_t seed_range = 100000;

std::string generation_failed(std::string_view why) {
    return std::string(in_language(text::generation_failed)) + std::string(why);
}

}  // namespace

void EditorApp::request_generate_dialog() {
    generate_requested = true;
    gen_seed = static_cast<std::int32_t>(ticks() % seed_range) + 1;
}

bool EditorApp::load_gen_data() {
    if (gen_data) return true;
    // A failed read is reported in the status rather than ending the editor, which would lose its
    // unsaved edits.
    try {
        gen_data = std::make_shared<const gen::GameData>(gen::GameData::load(mod_data.data_folder()));
        return true;
    } catch (const std::runtime_error& error) {
        set_status(generation_failed(error.what()));
        return false;
    } catch (const ReadPastEnd& error) {
        set_status(generation_failed(error.what()));
        return false;
    }
}

void EditorApp::generate_level_dialog() {
    const std::int32_t n = free_map_slot();
    if (n == 0 || !load_gen_data()) return;
    const std::size_t recorded = mod_level_records().levels.size();
    if (!records_refusal.empty()) {
        set_status(generation_failed(records_refusal));
        return;
    }
    const gen::BiomeOptions options{.seed = gen_seed,
                                    .biome = gen_biome,
                                    .rooms = gen_rooms,
                                    .locks = gen_locks,
                                    .storeys = gen_storeys,
                                    .guards = gen_guards ? -1 : 0,
                                    .map = n,
                                    .next_map = n,  // the exit leads back to the level's own start
                                    .arrival_egg = gen::mission_arrival_egg,
                                    .first_card = gen::first_card_after(recorded)};
    const gen::Result level = gen::generate_biome_level(gen_data->biomes, options);
    const std::string problem = gen::check_room_graph(level);
    if (!problem.empty() || level.items.empty()) {
        set_status(generation_failed(problem));
        return;
    }
    // A record that the next save would refuse to write leaves the mod as it was.
    gen::LevelRecords records = mod_level_records();
    records.put(gen::make_level_record(options, level, gen_data->biomes));
    if (const std::string refusal = records.too_large_for(mod_data.mod_folder()); !refusal.empty()) {
        set_status(generation_failed(refusal));
        return;
    }
    mod_data.set_map(n, level.items);
    mod_level_records() = std::move(records);
    records_changed = true;
    clear_arrival_cache();
    open_map(n);
    set_status(std::string(in_language(text::generated_on)) + std::to_string(n) + " (" +
               (level.report.empty() ? std::string() : level.report.front()) + ")");
}

}  // namespace halvrost::editor
