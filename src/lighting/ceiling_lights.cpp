/*
 * Keeps the program's ceiling-light state: the search folders, the kinds built on first use, and
 * each map's lights cached by map number. read_light_file tries the folders in order and stops at
 * the first one that holds the file, even if that file fails to read or parse. set_light_folders
 * clears both caches, so the next light_kinds or map_lights call reads the files again. map_lights
 * resolves kind names through light_kinds, so it can trigger the kinds read.
 */
#include "lighting/ceiling_lights.h"

#include <cstdio>
#include <map>
#include <string>
#include <system_error>

#include "gamedata/diagnostics.h"
#include "gamedata/file_io.h"

namespace halvrost {

namespace {

struct CeilingLightState {
    // The kinds stay empty until the first light_kinds call. A std::map keeps a reference to a
    // cached map's lights valid while other maps are added.
    std::vector<std::filesystem::path> folders;
    std::optional<std::vector<CeilingLightKind>> kinds;
    std::map<int, MapLights> maps;
};

// Made on first use; a function-local static is safe even if two threads raced to make it.
CeilingLightState& state() {
    static CeilingLightState s;
    return s;
}

void report_unreadable(const std::filesystem::path& path, std::string_view error) {
    report_diagnostic("ceiling lights: " + path.string() + ": " + std::string(error));
}

}  // namespace

std::vector<std::filesystem::path> ceiling_light_folders(const std::filesystem::path& mod_folder,
                                                         const std::filesystem::path& executable) {
    std::vector<std::filesystem::path> folders;
    if (!mod_folder.empty()) folders.push_back(mod_folder / "ceiling_lights");
    if (!executable.empty()) folders.push_back(executable.parent_path() / "ceiling_lights");
    folders.emplace_back("ceiling_lights");
    return folders;
}

void set_light_folders(std::vector<std::filesystem::path> folders) {
    CeilingLightState& s = state();
    s.folders = std::move(folders);
    s.kinds.reset();
    s.maps.clear();
}

// The error_code form of is_regular_file means a path that cannot be examined is skipped rather
// than throwing.
std::optional<JsonValue> read_light_file(std::string_view name) {
    for (const std::filesystem::path& folder : state().folders) {
        const std::filesystem::path path = folder / name;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        Bytes bytes;
        try {
            bytes = read_whole_file(path);
        } catch (const FileError& failure) {
            report_unreadable(path, failure.what());
            // A read failure ends the search without trying later folders.
            return std::nullopt;
        }
        std::string message;
        std::optional<JsonValue> document = parse_json(ByteSpan(bytes), &message);
        if (!document) report_unreadable(path, message);
        return document;
    }
    return std::nullopt;
}

const std::vector<CeilingLightKind>& light_kinds() {
    CeilingLightState& s = state();
    if (!s.kinds) {
        std::vector<CeilingLightKind> kinds = built_in_light_kinds();
        if (const std::optional<JsonValue> document = read_light_file("kinds.json")) merge_light_kinds(kinds, *document);
        s.kinds = std::move(kinds);
    }
    return *s.kinds;
}

// A negative map or a missing file is cached as an empty list, so it is not looked up again until
// the folders change. Map 7 reads map007.json, and map 1234 reads map1234.json; the 32-byte buffer
// holds any int.
const MapLights& map_lights(int map) {
    CeilingLightState& s = state();
    if (const auto it = s.maps.find(map); it != s.maps.end()) return it->second;
    MapLights lights;
    if (map >= 0) {
        char name[32];
        std::snprintf(name, sizeof name, "map%03d.json", map);
        if (const std::optional<JsonValue> document = read_light_file(name))
            lights = build_map_lights(*document, light_kinds());
    }
    return s.maps.emplace(map, std::move(lights)).first->second;
}

void MapLights::add_lights(float ambient, std::vector<LightSource>& out) const { add_lights(ambient, light_kinds(), out); }

}  // namespace halvrost
