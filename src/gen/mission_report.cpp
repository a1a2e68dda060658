/*
 * Formats a mission build's report into result.report. The lines come in this order: a summary
 * from the build options and result counts, the caller's floor line, one line for each step, and
 * one for each steam valve. Each line goes through cut_line, which formats into a fixed buffer of
 * longest_report_line + 1 bytes, so longer text is cut off instead of growing.
 */
#include "gen/mission_report.h"

#include <algorithm>
#include <cstdio>

#include "gen/map_items.h"
#include "gen/npc_eggs.h"

namespace halvrost::editor::gen {

namespace {

template <typename... Args>
std::string cut_line(const char* format, Args... args) {
    char line[longest_report_line + 1];
    // snprintf writes at most sizeof line bytes including the terminator, so anything past 479
    // characters is dropped.
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

template <typename Records>
std::int32_t count_in_room(const Records& records, std::int32_t room) {
    return static_cast<std::int32_t>(
        std::ranges::count_if(records, [&](const auto& record) { return record.room == room; }));
}

std::string summary(const MissionBuild& build, const std::vector<std::int32_t>& similar, std::int32_t left_behind) {
    std::string maps;
    // Source maps are joined by single spaces; {3, 7} gives "3 7".
    for (std::int32_t map : similar) maps += (maps.empty() ? "" : " ") + std::to_string(map);
    const Result& r = build.result;
    const std::string& name = build.options.name;
    // An empty name gives "mission (seed ...", and a non-empty name gets one leading space.
    return cut_line(
        "mission%s%s (seed %u) from map %d (rooms of maps %s): %zu rooms, %zu locks, %zu items "
        "(%d left behind: on no floor, on no wall)",
        name.empty() ? "" : " ", name.c_str(), build.options.seed, build.options.source_map, maps.c_str(),
        r.rooms.size(), r.locks.size(), count_items(r.items), left_behind);
}

std::string step_line(const MissionBuild& build, std::int32_t p) {
    const RoomPiece& piece = build.piece(p);
    const Placement& at = build.placement(p);
    const std::int32_t x0 = piece.x0 + at.dx, x1 = piece.x1 + at.dx, y0 = piece.y0 + at.dy, y1 = piece.y1 + at.dy;
    const Result& r = build.result;
    // A place egg counts when it lies inside the room's level bounds, with the low edges inclusive
    // and the high edges exclusive.
    const std::int32_t eggs = static_cast<std::int32_t>(std::ranges::count_if(r.items, [&](const MapItem& item) {
        return item.shape == monster_egg_shape && item.frame == 0 && x0 <= item.x && item.x < x1 && y0 <= item.y &&
               item.y < y1;
    }));
    const std::int32_t cameras = count_in_room(r.cameras, p), guns = count_in_room(r.gun_panels, p);
    const std::string calling = cameras ? ", camera calling " + std::to_string(cameras) : "";
    const std::string armed = guns ? ", " + std::to_string(guns) + " gun(s) armed, a panel" : "";
    const MissionStep& step = build.steps[static_cast<std::size_t>(p)];
    // The guard count is the number of place eggs less the number of the room's camera records.
    return cut_line("  %d %-22s at (%d..%d, %d..%d): %s, %d guard(s)%s%s%s", p, step_role_name(step.role), x0, x1, y0,
                    y1, piece.describe().c_str(), eggs - cameras, calling.c_str(), armed.c_str(),
                    step.locked ? ", behind a card door" : "");
}

std::string steam_line(const Result& r, const SteamValve& valve) {
    // valve.passage indexes result.passages, so every valve must refer to a passage that is
    // already recorded.
    const Passage& passage = r.passages[static_cast<std::size_t>(valve.passage)];
    return cut_line("  steam at the door of rooms %d and %d, in room %d, its valve in room %d", passage.room_a,
                    passage.room_b, valve.room, valve.valve_room);
}

}  // namespace

void write_mission_report(MissionBuild& build, const std::vector<std::int32_t>& similar, std::int32_t left_behind,
                          const std::string& floor_line) {
    std::vector<std::string>& report = build.result.report;
    report.push_back(summary(build, similar, left_behind));
    report.push_back(floor_line);
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(build.steps.size()); ++p)
        report.push_back(step_line(build, p));
    for (const SteamValve& valve : build.result.steam_valves) report.push_back(steam_line(build.result, valve));
}

}  // namespace halvrost::editor::gen
