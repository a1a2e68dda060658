#include "gen/mod_folder_guard.h"

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_identity.h"

namespace halvrost::editor::gen {

namespace fs = std::filesystem;

namespace {

// Where the mod folder's writers write, relative to it: the folder itself and what it holds.
constexpr std::array<const char*, 6> written_places{"",         "STATIC",        "STATIC/FIXED.DAT", "STATIC/GLOB.FLX",
                                                    "VASTMARK.JSON", "SAVEGAME"};

struct DataFolder {
    FileIdentity root;
    std::set<FileIdentity> folders;  // the root and every folder reached from it but through its mods entry
};

// Far more folders than any game's data holds: a link inside the data folder to "/" or to a home
// folder would otherwise walk the whole disk before every save.
constexpr std::size_t most_data_folders = 20000;

[[noreturn]] void walk_failed(const fs::path& at, const std::error_code& error) {
    throw std::runtime_error("cannot check the data folder: " + at.string() + ": " + error.message());
}

// What the game cannot read through either: a link to nothing or round a loop, a file on the way,
// a folder that the user may not enter on the way.
bool leads_nowhere(bool link, const std::error_code& error) {
    if (error == std::errc::permission_denied) return true;
    return link && (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
                    error == std::errc::too_many_symbolic_link_levels);
}

// A folder that may not be listed but may be entered (mode 0311) is read through by the game and
// the editor all the same, so what it holds is unknown, not out of reach; one that may not be
// entered keeps everything below it from the user, as from the game.
bool closed_to_the_user(const fs::path& folder, const std::error_code& listing_error) {
    if (listing_error != std::errc::permission_denied) return false;
    std::error_code entering_error;
    static_cast<void>(fs::symlink_status(folder / ".", entering_error));
    return entering_error == std::errc::permission_denied;
}

// Adds the folders listed in `folder` (links followed) that are new to the set, and queues them.
// Files are known by the type the listing gives, without a test of their own.
void walk_folder(const fs::path& folder, bool root, DataFolder& data, std::vector<fs::path>& pending) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error && closed_to_the_user(folder, error)) return;
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        if (root && it->path().filename() == fs::path(mods_folder_name)) continue;
        const bool link = it->is_symlink(error);
        if (!error && !link && !it->is_directory(error)) continue;
        if (error) walk_failed(it->path(), error);
        const std::optional<FileIdentity> identity = folder_identity(it->path(), error);
        if (error && !leads_nowhere(link, error)) walk_failed(it->path(), error);
        error.clear();
        if (identity && data.folders.insert(*identity).second) pending.push_back(it->path());
    }
    if (error) walk_failed(folder, error);
}

// Nothing when the data folder cannot be reached; one folder is open at a time, so no depth runs
// out of descriptors.
std::optional<DataFolder> walk_data_folder(const fs::path& data_folder) {
    const std::optional<FileIdentity> root = file_identity(data_folder);
    if (!root) return std::nullopt;
    DataFolder data{.root = *root, .folders = {*root}};
    std::vector<fs::path> pending{data_folder};
    for (bool first = true; !pending.empty(); first = false) {
        const fs::path folder = std::move(pending.back());
        pending.pop_back();
        walk_folder(folder, first, data, pending);
        if (data.folders.size() > most_data_folders)
            throw std::runtime_error("cannot check the data folder: " + data_folder.string() + " reaches more than " +
                                     std::to_string(most_data_folders) + " folders");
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

bool is_link(const fs::path& path) {
    std::error_code ignored;
    return fs::is_symlink(fs::symlink_status(path, ignored));
}

bool lies_in_data_folder(const fs::path& place, const DataFolder& data) {
    fs::path at = real_path(place);
    fs::path below;  // the name under `at` on the way up; empty for the place itself
    for (;;) {
        const std::optional<FileIdentity> identity = file_identity(at);
        if (identity && data.folders.contains(*identity))
            return !(*identity == data.root && below == fs::path(mods_folder_name));
        // The resolving stopped at a link that leads nowhere.
        if (!identity && is_link(at)) return true;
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

void check_save_folder(const fs::path& data_folder, const fs::path& save_folder) {
    const std::optional<DataFolder> data = walk_data_folder(data_folder);
    if (data && lies_in_data_folder(save_folder, *data))
        throw std::runtime_error("the save folder lies in the data folder: the original data are never overwritten");
}

}  // namespace halvrost::editor::gen
