// VASTMARK.JSON in a folder: reading, saving and merging new levels.
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "gamedata/file_io.h"
#include "gen/level_records.h"
#include "gen/mod_data.h"
#include "gen/mod_folder_guard.h"

namespace halvrost::editor::gen {

namespace fs = std::filesystem;

namespace {

// `is` is "is" for a file on disk and "would be" for text about to be written.
std::string size_refusal(const fs::path& path, std::string_view is, std::uintmax_t size) {
    return path.string() + " " + std::string(is) + " " + std::to_string(size) +
           " bytes, larger than a record file may be (" + std::to_string(level_records_file_bound()) + " bytes)";
}

void check_records_size(const fs::path& path, std::uintmax_t size) {
    if (size > level_records_file_bound()) throw LevelRecordsTooLarge(size_refusal(path, "is", size));
}

// The whole file, bytes as they are; nothing when it is not a regular file that can be read. Its
// size is checked before it is read, and no more than one byte past the bound is read.
std::optional<std::string> read_text(const fs::path& path) {
    // The error_code overloads keep a missing or unstatable file from throwing, so the caller
    // reports it as "no VASTMARK.JSON".
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    // The size is checked before the file is opened, so an oversized file throws without a byte
    // being read.
    check_records_size(path, size);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The buffer is one byte past the bound, so a file that grew after file_size overfills it and
    // fails the second check. A short read only sets eof and fail, so only bad() counts as a
    // failure.
    std::string text(level_records_file_bound() + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    check_records_size(path, text.size());
    return text;
}

}  // namespace

std::optional<LevelRecords> read_level_records(const fs::path& folder, std::string* error) {
    const std::optional<std::string> text = read_text(folder / level_records_file);
    if (!text) {
        if (error != nullptr) *error = "no " + std::string(level_records_file);
        return std::nullopt;
    }
    std::optional<LevelRecords> records = parse_level_records(*text, error);
    if (!records && error != nullptr) *error = std::string(level_records_file) + ": " + *error;
    return records;
}

void LevelRecords::save(const ModData& mod) const {
    // All refusals come before create_directories, so a refused save leaves the disk untouched.
    check_mod_folder(mod.data_folder(), mod.mod_folder());
    const fs::path& folder = mod.mod_folder();
    if (const std::string refusal = too_large_for(folder); !refusal.empty()) throw LevelRecordsTooLarge(refusal);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw fs::filesystem_error("create_directories", folder, ec);
    const std::string text = to_json();
    write_file_replacing(folder / level_records_file,
                         ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string LevelRecords::too_large_for(const fs::path& folder) const {
    const std::uintmax_t size = to_json().size();
    return size > level_records_file_bound() ? size_refusal(folder / level_records_file, "would be", size) : "";
}

void record_levels(const ModData& mod, const std::vector<GeneratedLevel>& levels) {
    // No error text is asked for, because a missing or damaged file just starts an empty record.
    // An oversized file still throws here, before anything is written.
    LevelRecords records = read_level_records(mod.mod_folder()).value_or(LevelRecords{});
    // The version is raised to the current one even when the kept records were read from an older
    // file.
    records.version = level_records_version;
    // Levels are put in list order, so a later level of the same map overwrites an earlier one.
    for (const GeneratedLevel& level : levels) records.put(level.record);
    records.save(mod);
}

}  // namespace halvrost::editor::gen
