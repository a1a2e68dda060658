/*
 * Turns mission steps into a level that passes the walk check by building and checking repeatedly.
 * The data-only entry makes a cache and a scratch grid for a single call. The cache entry wraps
 * build_mission and check_walkable as the two stages. The stages entry runs the attempts and adds
 * each check's offending room to an exclusion set that every later build receives.
 */
#include "gen/mission_layout.h"

#include <string>

#include "gen/build_mission.h"
#include "gen/room_piece_cache.h"
#include "gen/walk_check.h"

namespace halvrost::editor::gen {

namespace {

std::vector<MissionStep> with_fallback_parents(std::vector<MissionStep> steps) {
    // Steps with a negative fallback keep their own parent.
    for (MissionStep& step : steps)
        if (step.fallback_parent >= 0) step.parent = step.fallback_parent;
    return steps;
}

Result no_layout(const std::vector<std::string>& problems) {
    Result failed;
    // Each failed attempt appends one problem, so the last entry is the final attempt's.
    failed.report.push_back("no layout of the mission can be walked through: " + problems.back());
    for (const std::string& problem : problems) failed.report.push_back(std::string(tried_prefix) + problem);
    return failed;
}

}  // namespace

std::uint32_t attempt_seed(std::uint32_t seed, std::int32_t attempt) {
    // Unsigned arithmetic wraps. Example: seed 10, attempt 2 gives 10 + 2 x 7919 = 15848.
    return seed + attempt_seed_step * static_cast<std::uint32_t>(attempt);
}

Result lay_out_mission(const GameData& data, const std::vector<MissionStep>& steps, const MissionOptions& options) {
    RoomPieceCache cache(data);
    std::vector<std::uint8_t> occupancy;  // one grid for every attempt
    return lay_out_mission(cache, steps, options, occupancy);
}

Result lay_out_mission(RoomPieceCache& cache, const std::vector<MissionStep>& steps, const MissionOptions& options,
                       std::vector<std::uint8_t>& occupancy) {
    const GameData& data = cache.data();
    // The lambdas hold cache and occupancy by reference, so the stages are valid only during this
    // call.
    const LayoutStages stages{
        [&](const std::vector<MissionStep>& attempt_steps, const MissionOptions& attempt,
            const PieceExclusions& exclusions) {
            return build_mission(cache, attempt_steps, attempt, exclusions, occupancy);
        },
        [&](const Result& level, std::int32_t* choice) { return check_walkable(level, data, choice); }};
    return lay_out_mission(steps, options, stages);
}

Result lay_out_mission(const std::vector<MissionStep>& steps, const MissionOptions& options,
                       const LayoutStages& stages) {
    PieceExclusions exclusions;
    std::vector<std::string> problems;
    const std::vector<MissionStep> fallback_steps = with_fallback_parents(steps);
    for (std::int32_t i = 0; i < options.budget.attempts; ++i) {
        MissionOptions attempt = options;
        attempt.seed = attempt_seed(options.seed, i);
        Result result = stages.build(steps, attempt, exclusions);
        // The fallback rerun keeps the same seed and exclusions.
        if (result.rooms.empty()) result = stages.build(fallback_steps, attempt, exclusions);
        if (result.rooms.empty()) {
            problems.push_back(result.report.empty() ? "no layout" : result.report.front());
            continue;
        }
        std::int32_t choice = -1;
        std::string problem = stages.check(result, &choice);
        // The room to avoid is keyed by its source as (z, x0, y0); a choice of -1 or past the room
        // count adds nothing.
        if (choice >= 0 && static_cast<std::size_t>(choice) < result.rooms.size()) {
            const Point3& source = result.rooms[static_cast<std::size_t>(choice)].source;  // x0, y0, z
            exclusions.insert({source[2], source[0], source[1]});
        }
        if (problem.empty()) {
            for (const std::string& earlier : problems)
                result.report.push_back(std::string(drawn_again_prefix) + earlier);
            return result;
        }
        problems.push_back(std::move(problem));
    }
    return no_layout(problems);
}

}  // namespace halvrost::editor::gen
