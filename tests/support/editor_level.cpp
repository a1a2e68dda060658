// The editor's mission job as the README runs it.
#include "support/editor_level.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "editor/editor_jobs.h"

namespace halvrost::testing {

namespace {
// The data folder's map that the mission is generated from.
constexpr std::int32_t mission_source_map = 1;
}  // namespace

std::int32_t generate_editor_level(const std::filesystem::path& data, const std::filesystem::path& mod) {
    std::ostringstream out, err;
    if (editor::run_mission_job(data, mod, readme_mission_seed, mission_source_map, {out, err}) != 0)
        throw std::runtime_error("the mission job failed: " + err.str());
    const std::string printed = out.str();
    const std::string map_option = "--map ";
    // rfind takes the last "--map " printed, so an earlier mention does not count. stoi reads the
    // digits after it and stops at the first non-digit, e.g. "... --map 12 --x" gives 12.
    const std::size_t map = printed.rfind(map_option);
    if (map == std::string::npos) throw std::runtime_error("the mission job names no map: " + printed);
    return std::stoi(printed.substr(map + map_option.size()));
}

}  // namespace halvrost::testing
