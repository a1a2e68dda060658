// The generator job: biome levels generated from a seed, or every level of a VASTMARK.JSON rebuilt,
// into the mod folder, which is written only when every level came out.
#include <exception>
#include <optional>

#include "editor/editor_jobs.h"
#include "editor/job_output.h"
#include "gen/game_data.h"
#include "gen/level_front_ends.h"
#include "gen/mod_data.h"

namespace halvrost::editor {

namespace {

constexpr const char* generator_name = "Halvrost: Vastmark";

void print_biomes(const gen::GameData& data, std::ostream& out) {
    out << printed("%s, version %d. %zu biomes:\n", generator_name, gen::level_records_version, data.biomes.size());
    for (std::size_t i = 0; i < data.biomes.size(); ++i)
        out << printed("  %2zu  %s\n", i, data.biomes[i].describe().c_str());
}

std::vector<gen::GeneratedLevel> regenerate(gen::ModData& mod, const gen::GameData& data,
                                            const std::filesystem::path& folder, std::string& error) {
    const std::optional<gen::LevelRecords> records = gen::read_level_records(folder, &error);
    if (!records) return {};
    // Nothing to rebuild is a failure too, and says so rather than failing with an empty text.
    if (records->levels.empty()) error = std::string(gen::level_records_file) + " records no level";
    return gen::regenerate_levels(mod, data, *records, error);
}

}  // namespace

int run_generator_cli(const std::filesystem::path& data_folder, const std::filesystem::path& mod_folder,
                      std::uint32_t seed, std::int32_t level_count, std::int32_t biome,
                      const std::filesystem::path& regenerate_folder, const EditorJobStreams& streams) {
    try {  // the job's boundary, as main's (docs/errors.md)
        const gen::GameData data = gen::GameData::load(data_folder);
        print_biomes(data, streams.out);
        gen::ModData mod(data_folder, mod_folder);
        std::string error;
        const std::vector<gen::GeneratedLevel> levels =
            regenerate_folder.empty() ? gen::generate_levels(mod, data, seed, level_count, biome, error)
                                      : regenerate(mod, data, regenerate_folder, error);
        if (levels.empty()) {
            streams.err << "generation failed: " << error << '\n';
            return 1;
        }
        // The records go first: a run cut short between the two writes leaves new records beside
        // the old maps, from which --regenerate rebuilds the new maps, never new maps without records.
        gen::record_levels(mod, levels);
        mod.save();
        for (const gen::GeneratedLevel& level : levels) {
            streams.out << printed("map %d:\n", level.map);
            for (const std::string& line : level.result.report) streams.out << "  " << line << '\n';
        }
        streams.out << printed("written to %s (seeds in %s); play with:\n  halvrost-ashgrave %s --mod %s --map %d\n",
                               mod_folder.c_str(), std::string(gen::level_records_file).c_str(), data_folder.c_str(),
                               mod_folder.c_str(), levels.front().map);
        return 0;
    } catch (const std::exception& error) {
        streams.err << "error: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace halvrost::editor
