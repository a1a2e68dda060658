#pragma once
// The map data of one mod folder while it is written: STATIC/FIXED.DAT (maps) and STATIC/GLOB.FLX
// (globs) as entry byte lists, each read from the mod folder when it has its own copy, else from the
// game's data folder, and written only into the mod folder. A store that changes bytes marks its
// archive changed; `save` writes only the changed ones.
//
// Failure texts (std::runtime_error unless named): "map numbers go from 1 to 255", "glob 0 means no
// glob", "glob numbers are 16-bit", "no mod folder: the original data are never overwritten";
// GlobTooLarge "a glob holds at most 65535 pieces"; std::filesystem::filesystem_error naming
// "exists" or "create_directories" and the path. A failed store leaves the lists and flags as they
// were.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "gen/flex_entries.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

// A glob of more pieces than its 16-bit count numbers (most_glob_items), which would be stored
// with the count's low 16 bits and lose its pieces.
class GlobTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ModData {
public:
    // The highest map number a map archive can store.
    static constexpr std::int32_t last_map = 255;

    // Reads both archives through source_file; fails as FlexArchive::open fails when one is missing
    // or damaged. An empty mod folder means none.
    ModData(std::filesystem::path data_folder, std::filesystem::path mod_folder);

    // mod folder / name when there is a mod folder and that path exists, else data folder / name.
    // Absence (a missing file or folder on the way, a name too long to exist) is no error; any other
    // error of the existence test throws.
    std::filesystem::path source_file(const std::filesystem::path& name) const;

    // Creates mod folder / STATIC and writes the changed archives there, then clears both flags.
    // Refuses, before writing anything, as check_mod_folder refuses (gen/mod_folder_guard.h):
    // without a mod folder, or when any place it writes really lies in the data folder. A failed
    // write keeps the flags, so a later save tries again.
    void save();

    // Stores a tree as map `number` (1 to 255), growing the list with empty maps as needed.
    void set_map(std::int32_t number, const std::vector<MapItem>& items);
    // The tree of a map, with fresh ids on every call; empty past the end of the list.
    std::vector<MapItem> map_items(std::int32_t number) const;
    bool has_map(std::int32_t number) const;
    // The first empty map from 1 that lies below both 256 and the list's length; 0 when none.
    std::int32_t first_free_map() const;
    // The empty maps from 1 that lie below both 256 and the list's length, ascending, at most `count`.
    std::vector<std::int32_t> free_maps(std::size_t count) const;
    // Every map number whose entry is not empty, ascending (0 included when it is filled).
    std::vector<std::int32_t> map_numbers() const;
    // The number of FIXED.DAT entries, empty ones included.
    std::size_t map_count() const { return maps_.size(); }

    // Stores a glob of at most most_glob_items pieces as number 1 to 65535.
    void set_glob(std::int32_t number, const std::vector<GlobItem>& items);
    // Stores a glob under the first empty number from 1 (or one past the list) and returns it.
    std::int32_t add_glob(const std::vector<GlobItem>& items);
    std::vector<GlobItem> glob_items(std::int32_t number) const;
    // Every glob number from 1 whose entry is not empty, ascending.
    std::vector<std::int32_t> glob_numbers() const;

    const std::filesystem::path& data_folder() const { return data_folder_; }
    const std::filesystem::path& mod_folder() const { return mod_folder_; }
    bool maps_changed() const { return maps_changed_; }
    bool globs_changed() const { return globs_changed_; }
    // Makes the next save write the whole map archive, changed or not.
    void mark_maps_changed() { maps_changed_ = true; }

private:
    std::filesystem::path data_folder_;
    std::filesystem::path mod_folder_;
    FlexEntries maps_;
    FlexEntries globs_;
    bool maps_changed_ = false;
    bool globs_changed_ = false;
};

}  // namespace halvrost::editor::gen
