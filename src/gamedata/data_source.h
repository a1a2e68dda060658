#pragma once
// The sequel's data (Coldmere) for the moves import: found in a configured place or a few standard
// folders, as an installed folder or a disc image, and checked before it is handed over.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost {

// Reads a byte range of a file named relative to the source, "/" between parts
// ("STATIC/ANIM.DAT"): at most `length` bytes from `offset`, never past the end, empty from the end
// on. Fails with "no " + name + " in " + place, "cannot open " + path or "cannot read " + path.
struct Source {
    std::function<Bytes(std::string_view name, std::uint64_t offset, std::uint64_t length)> read;
};

// What a usable sequel data set gives. Moved, never copied.
struct DataSourceInfo {
    std::filesystem::path path;  // the folder or image it was read from
    Bytes anim_dat;              // STATIC/ANIM.DAT, whole
    Bytes wpnovlay_dat;          // STATIC/WPNOVLAY.DAT, whole
    Bytes first_shape;           // entry 1 of STATIC/SHAPES.FLX

    DataSourceInfo() = default;
    DataSourceInfo(DataSourceInfo&&) = default;
    DataSourceInfo& operator=(DataSourceInfo&&) = default;
    DataSourceInfo(const DataSourceInfo&) = delete;
    DataSourceInfo& operator=(const DataSourceInfo&) = delete;
};

// Each part of a name is matched below the folder without regard to case.
Source folder_source(std::filesystem::path folder);
// Opens the image now (failing as IsoImage does) and keeps it open while the Source lives.
Source image_source(const std::filesystem::path& image);

// The folder's entry whose name equals `name` apart from the case of a to z: the exact name
// first, else the first match in listing order. Empty when there is none or the folder cannot be
// listed.
std::filesystem::path find_child(const std::filesystem::path& folder, std::string_view name);
// Has STATIC/ANIM.DAT, in any case.
bool is_game_folder(const std::filesystem::path& folder);
// A disc image, or a file whose extension is .img in any case.
bool is_source_image_path(const std::filesystem::path& path);

// The three parts the import needs, checked; absent when a check fails or any read fails.
std::optional<DataSourceInfo> load_source_info(const Source& source, const std::filesystem::path& path);
// One place: an image file, a game folder, or a folder holding game folders and images.
std::optional<DataSourceInfo> try_source(const std::filesystem::path& path);
// The configured place first (an empty path is skipped), then the search folders in order.
std::optional<DataSourceInfo> find_coldmere_source(const std::filesystem::path& configured);

// The standard places, in search order: "coldmere" and "isos", each next to the executable (when
// its folder is known, i.e. not empty) before the one in the working folder.
std::vector<std::filesystem::path> standard_coldmere_folders(const std::filesystem::path& executable_folder);
void set_coldmere_search_folders(std::vector<std::filesystem::path> folders);
const std::vector<std::filesystem::path>& coldmere_search_folders();

// Whether the sequel's moves were imported; the options menu shows its Coldmere page then.
bool coldmere_moves_loaded();
void set_coldmere_moves_loaded(bool loaded);

}  // namespace halvrost
