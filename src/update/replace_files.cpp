#include <set>

#include "update/file_ops.h"
#include "update/install_folder.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

bool exists_as_anything(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

struct DoneMove {
    fs::path target;
    std::optional<fs::path> backup;
};

// What a replacement has changed so far, to be put back when a later step fails.
struct Changes {
    std::vector<DoneMove> moves;
    std::vector<fs::path> made_folders;  // in the order they were made, parents first

    // Makes the folder with its missing parents, noting the ones it made (errors ignored: the move
    // into it reports them).
    void make_folders(const fs::path& folder) {
        std::vector<fs::path> missing;
        for (fs::path f = folder; !f.empty() && !exists_as_anything(f); f = f.parent_path()) {
            missing.push_back(f);
            if (f == f.parent_path()) break;
        }
        std::error_code ignored;
        fs::create_directories(folder, ignored);
        for (auto f = missing.rbegin(); f != missing.rend(); ++f)
            if (exists_as_anything(*f)) made_folders.push_back(*f);
    }

    // Puts back every move done, the last first, then removes the folders made, the last first;
    // errors are ignored, there is nothing left to try.
    void roll_back() const {
        for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
            remove_entry(move->target);
            if (move->backup) rename_replacing(*move->backup, move->target);
        }
        for (auto folder = made_folders.rbegin(); folder != made_folders.rend(); ++folder) remove_entry(*folder);
    }
};

}  // namespace

bool replace_files(const fs::path& files_folder, const fs::path& install_folder, const std::vector<std::string>& names,
                   std::vector<fs::path>& backups, std::string& error) {
    Changes done;
    // A name moved twice would make its second backup replace the first, and a roll-back would then
    // lose the original file.
    std::set<fs::path> moved;
    for (const std::string& name : names) {
        const fs::path target = install_folder / name;
        const fs::path source = files_folder / name;
        if (!moved.insert(target.lexically_normal()).second) {
            error = "cannot move " + source.string() + " in place: the file is listed twice";
            done.roll_back();
            return false;
        }
        done.make_folders(target.parent_path());

        std::optional<fs::path> backup;
        if (exists_as_anything(target)) {
            backup = fs::path(target.string() + std::string(update_files::backup_suffix));
            remove_entry(*backup);
            if (const std::error_code failure = rename_replacing(target, *backup)) {
                error = "cannot rename " + target.string() + ": " + failure.message();
                done.roll_back();
                return false;
            }
        }
        done.moves.push_back({.target = target, .backup = backup});
        if (const std::error_code failure = rename_replacing(source, target)) {
            error = "cannot move " + source.string() + " in place: " + failure.message();
            done.roll_back();
            return false;
        }
    }
    backups.clear();
    for (const DoneMove& move : done.moves)
        if (move.backup) backups.push_back(*move.backup);
    return true;
}

}  // namespace halvrost
