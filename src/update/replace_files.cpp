#include <set>

#include "update/file_ops.h"
#include "update/install_folder.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

struct DoneMove {
    fs::path target;
    std::optional<fs::path> backup;
};

// Puts back every move done, the last first; errors are ignored, there is nothing left to try.
void roll_back(const std::vector<DoneMove>& done) {
    for (auto move = done.rbegin(); move != done.rend(); ++move) {
        remove_entry(move->target);
        if (move->backup) rename_replacing(*move->backup, move->target);
    }
}

bool exists_as_anything(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

}  // namespace

bool replace_files(const fs::path& files_folder, const fs::path& install_folder, const std::vector<std::string>& names,
                   std::vector<fs::path>& backups, std::string& error) {
    std::vector<DoneMove> done;
    // A name moved twice would make its second backup replace the first, and a roll-back would then
    // lose the original file.
    std::set<fs::path> moved;
    for (const std::string& name : names) {
        const fs::path target = install_folder / name;
        const fs::path source = files_folder / name;
        if (!moved.insert(target.lexically_normal()).second) {
            error = "cannot move " + source.string() + " in place: the file is listed twice";
            roll_back(done);
            return false;
        }
        std::error_code ignored;
        fs::create_directories(target.parent_path(), ignored);

        std::optional<fs::path> backup;
        if (exists_as_anything(target)) {
            backup = fs::path(target.string() + std::string(update_files::backup_suffix));
            remove_entry(*backup);
            if (const std::error_code failure = rename_replacing(target, *backup)) {
                error = "cannot rename " + target.string() + ": " + failure.message();
                roll_back(done);
                return false;
            }
        }
        done.push_back({.target = target, .backup = backup});
        if (const std::error_code failure = rename_replacing(source, target)) {
            error = "cannot move " + source.string() + " in place: " + failure.message();
            roll_back(done);
            return false;
        }
    }
    backups.clear();
    for (const DoneMove& move : done)
        if (move.backup) backups.push_back(*move.backup);
    return true;
}

}  // namespace halvrost
