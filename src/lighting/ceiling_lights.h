#pragma once
// The program's ceiling lights: the folders the files are looked for in, the kinds read once, and
// each map's lights read once and cached. Main thread only.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "gamedata/json.h"
#include "lighting/ceiling_light_files.h"

namespace halvrost {

// The search folders the game names at start-up, in order: the mod folder's ceiling_lights (when
// a mod folder is given), the one next to the executable (when its path is known), and
// ceiling_lights in the working folder.
std::vector<std::filesystem::path> ceiling_light_folders(const std::filesystem::path& mod_folder,
                                                         const std::filesystem::path& executable);

// Sets the search folders and forgets the kinds and every cached map.
void set_light_folders(std::vector<std::filesystem::path> folders);

// The built-in kinds merged with kinds.json, read on first use after set_light_folders.
const std::vector<CeilingLightKind>& light_kinds();

// A map's lights, read once from "map%03d.json"; empty for a negative map or a missing file. The
// reference stays valid until the next set_light_folders.
const MapLights& map_lights(int map);

// The document of the first folder that holds `name` as a regular file. A file the JSON reader
// rejects reports "ceiling lights: <path>: <error>" and counts as missing; later folders are not
// searched for it.
std::optional<JsonValue> read_light_file(std::string_view name);

}  // namespace halvrost
