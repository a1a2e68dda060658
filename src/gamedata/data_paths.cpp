#include "gamedata/data_paths.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "gamedata/ascii_case.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

bool is_file(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The regular file that the parts [part, end) name below `folder` when letter case is ignored.
// Every matching entry is tried, so "static" copied next to "STATIC" is searched as well.
std::optional<fs::path> find_ignoring_case(const fs::path& folder, fs::path::iterator part, fs::path::iterator end) {
    if (part == end) return is_file(folder) ? std::optional(folder) : std::nullopt;
    const std::string wanted = part->string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), stop; !ec && it != stop; it.increment(ec)) {
        if (!equal_ignoring_case(it->path().filename().string(), wanted)) continue;
        if (auto found = find_ignoring_case(it->path(), std::next(part), end)) return found;
    }
    return std::nullopt;
}

std::optional<fs::path> find_in(const fs::path& folder, const fs::path& name) {
    // An empty name would otherwise find the folder itself when that is a file.
    if (folder.empty() || name.empty()) return std::nullopt;
    const fs::path exact = folder / name;
    if (is_file(exact)) return exact;
    if (name.is_absolute()) return std::nullopt;
    return find_ignoring_case(folder, name.begin(), name.end());
}

}  // namespace

DataPaths::DataPaths(fs::path data, fs::path mod, fs::path language)
    : data_folder(std::move(data)), mod_folder(std::move(mod)), language_folder(std::move(language)) {}

fs::path DataPaths::find(std::string_view name) const {
    const fs::path relative{std::string(name)};
    for (const fs::path* folder : {&language_folder, &mod_folder, &data_folder})
        if (auto found = find_in(*folder, relative)) return *found;
    return data_folder / relative;
}

bool is_safe_data_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace halvrost
