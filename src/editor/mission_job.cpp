// The mission job: one mission level from a seed and a source map, saved into the mod folder.
#include <exception>

#include "editor/editor_jobs.h"
#include "editor/job_output.h"
#include "gen/game_data.h"
#include "gen/generate_mission.h"
#include "gen/mod_data.h"

namespace halvrost::editor {

int run_mission_job(const std::filesystem::path& data_folder, const std::filesystem::path& mod_folder,
                    std::uint32_t seed, std::int32_t source_map, const EditorJobStreams& streams) {
    try {  // the job's boundary, as main's (docs/errors.md)
        const gen::GameData data = gen::GameData::load(data_folder);
        gen::ModData mod(data_folder, mod_folder);
        std::string error;
        const std::vector<gen::GeneratedLevel> levels = gen::generate_mission_level(mod, data, seed, source_map, error);
        if (levels.empty()) {
            streams.err << "mission failed: " << error << '\n';
            return 1;
        }
        mod.save();
        for (const std::string& line : levels.front().result.report) streams.out << line << '\n';
        streams.out << printed("written to %s; play with:\n  halvrost-ashgrave %s --mod %s --map %d\n",
                               mod_folder.c_str(), data_folder.c_str(), mod_folder.c_str(), levels.front().map);
        return 0;
    } catch (const std::exception& error) {
        streams.err << "error: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace halvrost::editor
