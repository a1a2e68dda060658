/*
 * Records the backup files an update leaves in the install folder as a list of paths relative to
 * that folder, and later deletes those backups. write_backup_list rewrites the whole list.
 * clean_up_update removes the work folder, reads the list back and filters each line through
 * backup_line_to_remove. It then removes each listed entry that still exists. Afterwards the list
 * is deleted, or rewritten with just the lines whose removal failed, so a later call can try them
 * again.
 */
#include <fstream>

#include "update/file_ops.h"
#include "update/install_folder.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// Both paths are resolved with weakly_canonical before comparing, so links and "." parts in either
// one do not distort the relative path. If either cannot be resolved, the line is empty, and
// backup_line_to_remove later rejects it as shorter than 4 characters.
std::string backup_list_line(const fs::path& install_folder, const fs::path& backup) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(install_folder, error);
    if (error) return {};
    const fs::path file = fs::weakly_canonical(backup, error);
    if (error) return {};
    // A backup outside the install folder gives a path starting with "..", which
    // backup_line_to_remove also rejects.
    return file.lexically_relative(folder).generic_string();
}

}  // namespace

void write_backup_list(const fs::path& install_folder, const std::vector<fs::path>& backups) {
    // Truncating means each call replaces the whole list; if the file cannot be opened, nothing is
    // written and no error is reported.
    std::ofstream list(install_folder / update_files::backup_list, std::ios::trunc);
    for (const fs::path& backup : backups) list << backup_list_line(install_folder, backup) << '\n';
}

// Trailing carriage returns, blanks and tabs are dropped first. Only a relative line ending in the
// backup suffix, with no "..", no leading '/' and no ':', is accepted, so joining it to the
// install folder cannot climb out of that folder by its text.
std::optional<std::string> backup_line_to_remove(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.size() < 4 || !line.ends_with(update_files::backup_suffix) || line.find("..") != line.npos ||
        line.starts_with('/') || line.find(':') != line.npos)
        return std::nullopt;
    return std::string(line);
}

std::size_t clean_up_update(const fs::path& install_folder) {
    // The work folder is removed first, even when there is no list, and a failure here is ignored.
    remove_tree(install_folder / update_files::work_folder);
    const fs::path list_path = install_folder / update_files::backup_list;
    std::vector<std::string> kept;
    {
        std::ifstream list(list_path);
        // A missing or unreadable list means there is nothing to clean up, so the function returns
        // 0 and leaves things as they are.
        if (!list) return 0;
        for (std::string line; std::getline(list, line);) {
            const auto backup = backup_line_to_remove(line);
            if (!backup) continue;
            const fs::path file = install_folder / *backup;
            std::error_code error;
            // symlink_status makes a dangling link count as existing, so the link itself is
            // removed and never its target. If the status cannot be read, the line is dropped.
            const bool exists = fs::exists(fs::symlink_status(file, error));
            // remove_entry returns an error code that is true on failure, so kept collects exactly
            // the backups that could not be removed.
            if (exists && remove_entry(file)) kept.push_back(*backup);
        }
    }
    // Once every line was removed or dropped, the list itself goes as well.
    if (kept.empty()) {
        remove_entry(list_path);
        return 0;
    }
    std::ofstream list(list_path, std::ios::trunc);
    for (const std::string& line : kept) list << line << '\n';
    // The number of backups still waiting for removal.
    return kept.size();
}

}  // namespace halvrost
