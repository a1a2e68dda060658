#include "gen/mod_folder_guard.h"

#include <array>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/file_identity.h"

namespace halvrost::editor::gen {

namespace fs = std::filesystem;

namespace {

// Where the mod folder's writers write, relative to it: the folder itself and what it holds.
constexpr std::array<const char*, 5> written_places{"", "STATIC", "STATIC/FIXED.DAT", "STATIC/GLOB.FLX",
                                                    "VASTMARK.JSON"};

struct DataFolder {
    FileIdentity root;
    std::set<FileIdentity> folders;  // the root and every folder inside it but the mods folder's
};

bool is_real_folder(const fs::directory_entry& entry) {
    std::error_code ec;
    return !entry.is_symlink(ec) && entry.is_directory(ec);
}

// Links are not followed, and a folder met again (a bind mount inside the tree) is not walked twice.
std::optional<DataFolder> walk_data_folder(const fs::path& data_folder) {
    const std::optional<FileIdentity> root = file_identity(data_folder);
    if (!root) return std::nullopt;
    DataFolder data{.root = *root, .folders = {*root}};
    std::error_code ec;
    fs::recursive_directory_iterator it(data_folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (!is_real_folder(*it)) continue;
        const bool mods = it.depth() == 0 && it->path().filename() == fs::path(mods_folder_name);
        const std::optional<FileIdentity> folder = mods ? std::nullopt : file_identity(it->path());
        if (!folder || !data.folders.insert(*folder).second) it.disable_recursion_pending();
    }
    return data;
}

// The absolute path with every link of its existing part resolved and the rest in normal form; the
// path as written, made absolute, when the system cannot resolve it.
fs::path real_path(const fs::path& path) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    if (!ec) return real;
    real = fs::absolute(path, ec);
    return (ec ? path : real).lexically_normal();
}

bool lies_in_data_folder(const fs::path& place, const DataFolder& data) {
    fs::path at = real_path(place);
    fs::path below;  // the name under `at` on the way up; empty for the place itself
    for (;;) {
        const std::optional<FileIdentity> identity = file_identity(at);
        if (identity && data.folders.contains(*identity))
            return !(*identity == data.root && below == fs::path(mods_folder_name));
        if (!at.has_relative_path()) return false;
        below = at.filename();
        at = at.parent_path();
    }
}

}  // namespace

bool writes_into_data_folder(const fs::path& data_folder, const fs::path& mod_folder) {
    const std::optional<DataFolder> data = walk_data_folder(data_folder);
    if (!data) return false;
    for (const char* place : written_places)
        if (lies_in_data_folder(mod_folder / place, *data)) return true;
    return false;
}

void check_mod_folder(const fs::path& data_folder, const fs::path& mod_folder) {
    if (mod_folder.empty() || writes_into_data_folder(data_folder, mod_folder))
        throw std::runtime_error("no mod folder: the original data are never overwritten");
}

}  // namespace halvrost::editor::gen
