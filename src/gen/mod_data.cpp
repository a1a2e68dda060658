/*
 * Keeps the entries of the map archive and the glob archive in memory and edits them by entry
 * number. The constructor reads each archive from whichever folder source_file picks for it. Every
 * store goes through store_entry, which grows the list with empty entries and reports whether the
 * bytes changed; only a change sets that archive's flag. save runs the mod-folder check before it
 * creates anything, writes only flagged archives into the mod folder and clears the flags once
 * every write has returned.
 */
#include "gen/mod_data.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "gen/glob_items.h"
#include "gen/map_items.h"
#include "gen/mod_folder_guard.h"

namespace halvrost::editor::gen {

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t last_glob = 65535;
// These paths are relative to both the data folder and the mod folder; save creates static_folder
// under the mod folder before it writes either archive there.
const fs::path maps_file = "STATIC/FIXED.DAT";
const fs::path globs_file = "STATIC/GLOB.FLX";
const fs::path static_folder = "STATIC";

// Puts the bytes in element `number`, growing the list to it first; true when they differ from
// what the element held.
bool store_entry(FlexEntries& entries, std::size_t number, Bytes bytes) {
    if (entries.size() <= number) entries.resize(number + 1);
    // Comparing before the move keeps a store of identical bytes from marking the archive changed.
    if (entries[number] == bytes) return false;
    entries[number] = std::move(bytes);
    return true;
}

ByteSpan entry_or_empty(const FlexEntries& entries, std::int32_t number) {
    // A negative or past-the-end number gives an empty span, so lookups of unknown entries never
    // throw.
    if (number < 0 || static_cast<std::size_t>(number) >= entries.size()) return {};
    return entries[static_cast<std::size_t>(number)];
}

void check_glob_number(std::int32_t number) {
    if (number == 0) throw std::runtime_error("glob 0 means no glob");
    if (number < 0 || number > last_glob) throw std::runtime_error("glob numbers are 16-bit");
}

// Absence, including a file where a folder should be, or a name too long to exist, is no error.
bool exists_or_throw(const fs::path& path) {
    std::error_code ec;
    const bool found = fs::exists(path, ec);
    if (ec && ec != std::errc::filename_too_long) throw fs::filesystem_error("exists", path, ec);
    return found;
}

}  // namespace

ModData::ModData(fs::path data_folder, fs::path mod_folder)
    : data_folder_(std::move(data_folder)), mod_folder_(std::move(mod_folder)) {
    // Each archive is looked up on its own, so a mod that holds only FIXED.DAT still reads
    // GLOB.FLX from the data folder; both flags start false, so nothing is written until a store
    // changes bytes.
    maps_ = read_flex_entries(source_file(maps_file));
    globs_ = read_flex_entries(source_file(globs_file));
}

fs::path ModData::source_file(const fs::path& name) const {
    if (!mod_folder_.empty()) {
        fs::path in_mod = mod_folder_ / name;
        if (exists_or_throw(in_mod)) return in_mod;
    }
    return data_folder_ / name;
}

void ModData::save() {
    // Runs first, so a refused mod folder gets no STATIC folder and no files.
    check_mod_folder(data_folder_, mod_folder_);
    const fs::path folder = mod_folder_ / static_folder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw fs::filesystem_error("create_directories", folder, ec);
    if (maps_changed_) write_flex_entries(maps_, mod_folder_ / maps_file);
    if (globs_changed_) write_flex_entries(globs_, mod_folder_ / globs_file);
    // The flags are cleared only after both writes return: if the glob write throws, the maps flag
    // stays set too, and the next save writes both again.
    maps_changed_ = false;
    globs_changed_ = false;
}

void ModData::set_map(std::int32_t number, const std::vector<MapItem>& items) {
    // The number is checked before the store, so a rejected number leaves the list and the flag
    // untouched.
    if (number < 1 || number > last_map) throw std::runtime_error("map numbers go from 1 to 255");
    if (store_entry(maps_, static_cast<std::size_t>(number), encode_map_items(items))) maps_changed_ = true;
}

std::vector<MapItem> ModData::map_items(std::int32_t number) const {
    return parse_map_items(entry_or_empty(maps_, number));
}

bool ModData::has_map(std::int32_t number) const { return !entry_or_empty(maps_, number).empty(); }

std::int32_t ModData::first_free_map() const {
    // The loop stops at the list's end, so a list of 10 entries with 1 to 9 filled gives 0 even
    // though 10 to 255 are unused; entry 0 is never offered.
    for (std::size_t n = 1; n < maps_.size() && n <= last_map; ++n)
        if (maps_[n].empty()) return static_cast<std::int32_t>(n);
    return 0;
}

std::vector<std::int32_t> ModData::free_maps(std::size_t count) const {
    std::vector<std::int32_t> free;
    for (std::size_t n = 1; n < maps_.size() && n <= last_map && free.size() < count; ++n)
        if (maps_[n].empty()) free.push_back(static_cast<std::int32_t>(n));
    return free;
}

std::vector<std::int32_t> ModData::map_numbers() const {
    std::vector<std::int32_t> numbers;
    // Starts at 0 and has no cap at last_map, unlike the free-map searches.
    for (std::size_t n = 0; n < maps_.size(); ++n)
        if (!maps_[n].empty()) numbers.push_back(static_cast<std::int32_t>(n));
    return numbers;
}

void ModData::set_glob(std::int32_t number, const std::vector<GlobItem>& items) {
    check_glob_number(number);
    if (items.size() > most_glob_items) throw GlobTooLarge("a glob holds at most 65535 pieces");
    if (store_entry(globs_, static_cast<std::size_t>(number), encode_glob_items(items))) globs_changed_ = true;
}

std::int32_t ModData::add_glob(const std::vector<GlobItem>& items) {
    // An archive without even entry 0 still starts its globs at 1.
    std::size_t number = 1;
    while (number < globs_.size() && !globs_[number].empty()) ++number;
    if (number > static_cast<std::size_t>(last_glob)) throw std::runtime_error("glob numbers are 16-bit");
    set_glob(static_cast<std::int32_t>(number), items);
    return static_cast<std::int32_t>(number);
}

std::vector<GlobItem> ModData::glob_items(std::int32_t number) const {
    return parse_glob_items(entry_or_empty(globs_, number));
}

std::vector<std::int32_t> ModData::glob_numbers() const {
    std::vector<std::int32_t> numbers;
    for (std::size_t n = 1; n < globs_.size() && n <= static_cast<std::size_t>(last_glob); ++n)
        if (!globs_[n].empty()) numbers.push_back(static_cast<std::int32_t>(n));
    return numbers;
}

}  // namespace halvrost::editor::gen
