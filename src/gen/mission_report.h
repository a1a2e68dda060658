#pragma once
// The report lines of a mission build: a summary, the floor line, one line per room and one per
// steam valve. Each line is at most 479 characters; longer ones are cut.

#include <cstdint>
#include <string>
#include <vector>

#include "gen/mission_build.h"

namespace halvrost::editor::gen {

inline constexpr std::size_t longest_report_line = 479;

// Appends the lines to the result's report. `similar` lists the maps the rooms came from,
// `left_behind` counts the items removed as unsupported.
void write_mission_report(MissionBuild& build, const std::vector<std::int32_t>& similar, std::int32_t left_behind,
                          const std::string& floor_line);

}  // namespace halvrost::editor::gen
