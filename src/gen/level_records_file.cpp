// VASTMARK.JSON in a folder: reading, saving and merging new levels.
#include <fstream>
#include <iterator>
#include <system_error>

#include "gamedata/file_io.h"
#include "gen/level_records.h"
#include "gen/mod_data.h"
#include "gen/mod_folder_guard.h"

namespace halvrost::editor::gen {

namespace fs = std::filesystem;

namespace {

// The whole file, bytes as they are; nothing when it is not a regular file that can be read.
std::optional<std::string> read_text(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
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
    check_mod_folder(mod.data_folder(), mod.mod_folder());
    const fs::path& folder = mod.mod_folder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw fs::filesystem_error("create_directories", folder, ec);
    const std::string text = to_json();
    write_file_replacing(folder / level_records_file,
                         ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void record_levels(const ModData& mod, const std::vector<GeneratedLevel>& levels) {
    LevelRecords records = read_level_records(mod.mod_folder()).value_or(LevelRecords{});
    records.version = level_records_version;
    for (const GeneratedLevel& level : levels) records.put(level.record);
    records.save(mod);
}

}  // namespace halvrost::editor::gen
