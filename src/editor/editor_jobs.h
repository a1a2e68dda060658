#pragma once
// The editor program's jobs without a window: each prints to standard output and gives the
// program's exit code.

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace halvrost::editor {

struct EditorJobStreams {
    std::ostream& out;
    std::ostream& err;
};

// The rooms of one shipped map, printed as set pieces.
int run_pieces_job(const std::filesystem::path& data_folder, std::int32_t map, const EditorJobStreams& streams);

// One mission level from `seed` and the source map, stored into the mod folder.
int run_mission_job(const std::filesystem::path& data_folder, const std::filesystem::path& mod_folder,
                    std::uint32_t seed, std::int32_t source_map, const EditorJobStreams& streams);

// Biome levels generated from `seed`, or rebuilt from regenerate_folder/VASTMARK.JSON when that
// folder is not empty, into the mod folder.
int run_generator_cli(const std::filesystem::path& data_folder, const std::filesystem::path& mod_folder,
                      std::uint32_t seed, std::int32_t level_count, std::int32_t biome,
                      const std::filesystem::path& regenerate_folder, const EditorJobStreams& streams);

}  // namespace halvrost::editor
