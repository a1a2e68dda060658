#pragma once
// VASTMARK.JSON, a mod folder's record of how each of its generated levels was made: one record
// per map number, rebuilt from its seed and options. Read with the shared JSON reader, written in
// this file's own fixed text form, one level a line:
//   {
//     "generator": "Halvrost: Vastmark",
//     "version": 17,
//     "levels": [
//       {"map": 3, "seed": 7, ...},
//       ...
//     ]
//   }
// Reading never throws on bad content: it gives nothing with "no VASTMARK.JSON",
// "VASTMARK.JSON: not a JSON object" or the JSON reader's text after the file's name
// ("VASTMARK.JSON: line N, column M: ..."), and members that are absent or of the wrong kind take
// their defaults (level_record.h). The one refusal is a file larger than level_records_file_bound(),
// a few times any record the generators write: it throws LevelRecordsTooLarge before a byte is
// read, so a writer that merges into it stops too and the file stays as it was. Writers refuse the
// same way, before writing anything, to write a file that its reader would refuse.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gen/level_record.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

class ModData;

inline constexpr std::int32_t level_records_version = 17;
inline constexpr std::string_view level_records_file = "VASTMARK.JSON";

// The most levels a mod's record holds: record_levels keeps one record per map, and a mod's
// FIXED.DAT holds maps 1 to 255.
inline constexpr std::size_t most_recorded_levels = 255;

// The size of the largest record file the generators make: most_recorded_levels records in
// to_json's form with every number at its widest (a 32-bit number's eleven characters, the seed's
// ten) and the longest biome description (Biome::describe with four-digit shapes and maps of ten
// digits).
std::uintmax_t largest_level_records_file();

// The most bytes a record file may have, for its reader and its writers alike: four times
// largest_level_records_file(), room for a file indented anew by hand and for long biome names
// typed into it, while a hostile size is refused before it is read.
std::uintmax_t level_records_file_bound();

// "<path> is N bytes, larger than a record file may be (M bytes)" from the reader, "<path> would
// be N bytes, ..." from a writer, M being level_records_file_bound().
class LevelRecordsTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LevelRecords {
    std::int32_t version = level_records_version;  // of the generator that wrote the file
    std::vector<LevelRecord> levels;               // file order

    // The first record of the same map takes every field of the new one; else it is appended.
    void put(const LevelRecord& record);
    // The file's text, ending with a newline; an empty list reads "levels": [].
    std::string to_json() const;
    // Writes into the mod's folder (mod.mod_folder()): refuses first as check_mod_folder refuses
    // (gen/mod_folder_guard.h), then with LevelRecordsTooLarge when the text is larger than
    // level_records_file_bound() (too_large_for), writing nothing; then creates the folder (a
    // failure is a filesystem_error naming "create_directories"), writes the text to
    // VASTMARK.JSON.tmp and renames it over VASTMARK.JSON; fails with "cannot write " + the
    // temporary path or a filesystem_error naming "rename", leaving any old file whole.
    void save(const ModData& mod) const;
    // The text of the LevelRecordsTooLarge that saving into `folder` throws, or empty when the
    // records fit in a file that their reader takes.
    std::string too_large_for(const std::filesystem::path& folder) const;
};

// The records of folder / VASTMARK.JSON; nothing when it cannot be opened ("no VASTMARK.JSON"),
// is not JSON ("VASTMARK.JSON: " and the reader's text) or its top level is not an object
// ("VASTMARK.JSON: not a JSON object"). Throws LevelRecordsTooLarge, without reading it, for a
// file larger than level_records_file_bound() (also one that grows past it while it is read).
std::optional<LevelRecords> read_level_records(const std::filesystem::path& folder, std::string* error = nullptr);

// The records of a text, as read_level_records reads the file's, with the error texts not naming
// the file ("not a JSON object", "line N, column M: ..."). Numbers are truncated toward zero
// and clamped to their field's range (the seed: the low 32 bits of its 64-bit truncation); records
// whose map is 0 or below are dropped; of repeated keys the first counts; other keys are ignored.
std::optional<LevelRecords> parse_level_records(std::string_view text, std::string* error = nullptr);

// The text in double quotes with '"' and '\' escaped, bytes below 0x20 left out and bytes of 0x80
// and above copied as they are.
std::string json_quote(std::string_view text);

// Merges a front end's levels into the record of the mod's folder: starts from the records read (or
// none when the file is missing or damaged), sets the version to the current one, puts each level's
// record in order, and saves. Fails as read_level_records and LevelRecords::save fail, writing
// nothing.
void record_levels(const ModData& mod, const std::vector<GeneratedLevel>& levels);

}  // namespace halvrost::editor::gen
