#pragma once
// Replacing files of the program's own folder (the install folder) while it runs, and the clean-up
// at the next start. Nothing is deleted during an update: each replaced file is renamed with the
// extra ending ".old" (listed in ".update-backup.txt"), and the next start removes those. A
// replacement that fails halfway puts back everything it had moved.
//
// Files in the install folder: ".update" (each updater's work folder "<n>" with "package" and
// "files", the probe's "probe" and "probe.moved"), every replaced file's name + ".old", and
// ".update-backup.txt" (one backup per line, relative to the install folder with "/" separators,
// lines ending in "\n"; CRLF is read too).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvrost {

namespace update_files {
inline constexpr std::string_view work_folder = ".update";
inline constexpr std::string_view backup_list = ".update-backup.txt";
inline constexpr std::string_view backup_suffix = ".old";
}  // namespace update_files

// Moves files_folder / name to install_folder / name for each relative name in order, first renaming
// an existing target to target + ".old" (replacing an older backup). On success backups holds the
// backups made, in order. On the first failure everything moved is put back, in reverse order, the
// folders made for new files are removed again, and error is "cannot rename " + target + ": " +
// system text, or "cannot move " + source + " in place: " + system text. A name that comes a second
// time in one call fails with "cannot move " + source + " in place: the file is listed twice" before
// it is touched.
bool replace_files(const std::filesystem::path& files_folder, const std::filesystem::path& install_folder,
                   const std::vector<std::string>& names, std::vector<std::filesystem::path>& backups,
                   std::string& error);

// Writes ".update-backup.txt": each backup relative to the install folder (both made canonical as
// far as they exist), or an empty line when that fails. Failures are not reported: the backups then
// stay.
void write_backup_list(const std::filesystem::path& install_folder, const std::vector<std::filesystem::path>& backups);

// A backup list line as the clean-up takes it, with trailing carriage returns and blanks dropped; no
// value for a line that could name something outside the install folder or a file that is no backup
// (shorter than 4, not ending in ".old", holding "..", starting with "/" or holding ":").
std::optional<std::string> backup_line_to_remove(std::string_view line);

// At start: removes ".update" with everything in it, then every listed backup that exists; lines
// whose removal fails stay listed, and the list goes once none is left. Never fails; returns the
// number of lines kept.
std::size_t clean_up_update(const std::filesystem::path& install_folder);

// Whether the updater can write, rename and remove files in the install folder: true when writing
// ".update/probe" and renaming it to "probe.moved" both worked. Leaves nothing behind that it could
// remove (".update" goes only when empty).
bool probe_install_folder(const std::filesystem::path& install_folder);

}  // namespace halvrost
