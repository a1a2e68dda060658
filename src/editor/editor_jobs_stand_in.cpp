// Stands in for the jobs without a window until they are built: each refuses with exit code 1, so a
// script that asked for one never mistakes it for a success.
#include "editor/editor_jobs.h"

namespace halvrost::editor {

namespace {

int not_built(const char* job, const EditorJobStreams& streams) {
    streams.err << "error: the " << job << " job is not available in this build\n";
    return 1;
}

}  // namespace

int run_pieces_job(const std::filesystem::path&, std::int32_t, const EditorJobStreams& streams) {
    return not_built("room-pieces", streams);
}

int run_mission_job(const std::filesystem::path&, const std::filesystem::path&, std::uint32_t, std::int32_t,
                    const EditorJobStreams& streams) {
    return not_built("mission", streams);
}

int run_generator_cli(const std::filesystem::path&, const std::filesystem::path&, std::uint32_t, std::int32_t,
                      std::int32_t, const std::filesystem::path&, const EditorJobStreams& streams) {
    return not_built("generator", streams);
}

}  // namespace halvrost::editor
