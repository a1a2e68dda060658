/*
 * Finds and checks the sequel's data. A Source wraps a read function over a folder, where
 * folder_source matches each name part through find_child, or over a disc image, which
 * image_source keeps open. try_source sorts one path into an image, a game folder or a folder to
 * search one level deep, and find_coldmere_source tries the configured path before the global
 * search folders. load_source_info reads ANIM.DAT, WPNOVLAY.DAT and entry 1 of SHAPES.FLX and
 * rejects a set that fails its checks. The search folders and the moves flag are file-level
 * globals set and read through the accessors at the end.
 */
#include "gamedata/data_source.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "gamedata/ascii_case.h"
#include "gamedata/install.h"
#include "gamedata/iso_image.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// Passed as the length to ask for everything from the offset to the end.
constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();

// Set through set_coldmere_search_folders and read by find_coldmere_source.
std::vector<fs::path> g_search_folders;
bool g_moves_loaded = false;

Bytes read_file_range(const fs::path& path, std::uint64_t offset, std::uint64_t length) {
    std::error_code ec;
    // A folder or a missing path fails with "cannot open" before any stream is made.
    if (!fs::is_regular_file(path, ec)) throw std::runtime_error("cannot open " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    const std::uint64_t size = fs::file_size(path, ec);
    if (ec) throw std::runtime_error("cannot read " + path.string());
    Bytes out;
    // An offset at or past the end gives empty bytes, not a failure, as the Source contract says.
    if (offset >= size) return out;
    // The length may be 2^64 - 1, so the count comes from what is left, never offset + length.
    out.resize(std::min(length, size - offset));
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A read that gives fewer bytes than the size asked for fails.
    if (in.gcount() != static_cast<std::streamsize>(out.size())) throw std::runtime_error("cannot read " + path.string());
    return out;
}

// Folders first, then images, each in path order; the first usable one wins.
std::optional<DataSourceInfo> search_folder(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    // A listing error ends the list early without failing; sorting makes the winner independent of
    // the order the system lists entries in.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());

    for (const fs::path& entry : entries) {
        // Every game folder is tried before any image, whatever their names.
        if (!fs::is_directory(entry, ec) || !is_game_folder(entry)) continue;
        if (auto info = load_source_info(folder_source(entry), entry)) return info;
    }
    for (const fs::path& entry : entries) {
        if (!fs::is_regular_file(entry, ec) || !is_source_image_path(entry)) continue;
        try {
            // image_source can throw while opening the image; load_source_info catches its own
            // failures.
            if (auto info = load_source_info(image_source(entry), entry)) return info;
        } catch (const std::exception&) {
            // Not an image we can open: try the next one.
        }
    }
    return std::nullopt;
}

}  // namespace

Source folder_source(fs::path folder) {
    return {[folder = std::move(folder)](std::string_view name, std::uint64_t offset, std::uint64_t length) {
        fs::path current = folder;
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = name.find('/', start);
            // "STATIC/ANIM.DAT" resolves as find_child(folder, "STATIC"), then find_child of that
            // for "ANIM.DAT"; with npos the substr takes the rest of the name.
            current = find_child(current, name.substr(start, slash == std::string_view::npos ? slash : slash - start));
            if (current.empty()) throw std::runtime_error("no " + std::string(name) + " in " + folder.string());
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        return read_file_range(current, offset, length);
    }};
}

Source image_source(const fs::path& image_path) {
    // The shared_ptr lets every copy of the read function share one open image, which lives while
    // any copy does.
    auto image = std::make_shared<IsoImage>(image_path);
    return {[image](std::string_view name, std::uint64_t offset, std::uint64_t length) {
        const IsoFile* file = image->find(name);
        if (!file) throw std::runtime_error("no " + std::string(name) + " in " + image->path().string());
        return image->read_range(*file, offset, length);
    }};
}

fs::path find_child(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    fs::path exact = folder / name;
    // exists rather than is_regular_file, so an exact name also finds a folder, as path parts
    // need.
    if (fs::exists(exact, ec)) return exact;
    const std::string wanted = to_upper(name);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (to_upper(it->path().filename().string()) == wanted) return it->path();
    return {};
}

bool is_game_folder(const fs::path& folder) {
    const fs::path static_folder = find_child(folder, "STATIC");
    return !static_folder.empty() && !find_child(static_folder, "ANIM.DAT").empty();
}

bool is_source_image_path(const fs::path& path) {
    return is_disc_image_path(path) || to_upper(path.extension().string()) == ".IMG";
}

std::optional<DataSourceInfo> load_source_info(const Source& source, const fs::path& path) {
    try {
        DataSourceInfo info;
        info.path = path;
        info.anim_dat = source.read("STATIC/ANIM.DAT", 0, kWhole);
        // Shape 1's action table must exist and hold its sixth action.
        const std::uint32_t shape_one = read_u32(info.anim_dat, 4);
        // Widening to 64 bits keeps shape_one + 20 from wrapping when shape_one is near 2^32.
        if (shape_one == 0 || read_u32(info.anim_dat, std::uint64_t{shape_one} + 20) == 0) return std::nullopt;

        info.wpnovlay_dat = source.read("STATIC/WPNOVLAY.DAT", 0, kWhole);

        const Bytes shapes_head = source.read("STATIC/SHAPES.FLX", 0, 144);
        // A header shorter than 144 bytes is rejected before the values at 136 and 140 are read;
        // the value at 84 must be above 1.
        if (shapes_head.size() < 144 || read_u32(shapes_head, 84) <= 1) return std::nullopt;
        const std::uint32_t entry_offset = read_u32(shapes_head, 136);
        const std::uint32_t entry_size = read_u32(shapes_head, 140);
        if (entry_offset == 0 || entry_size == 0) return std::nullopt;
        info.first_shape = source.read("STATIC/SHAPES.FLX", entry_offset, entry_size);
        // A short entry means the file ends early; WPNOVLAY.DAT must hold at least 128 bytes.
        if (info.first_shape.size() < entry_size || info.wpnovlay_dat.size() <= 127) return std::nullopt;
        return info;
    } catch (const std::exception&) {
        // A damaged or partial data set is skipped like a missing one.
        return std::nullopt;
    }
}

std::optional<DataSourceInfo> try_source(const fs::path& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    // On a status error the status is neither a file nor a folder, so the path is skipped.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_regular_file(status)) {
        // A regular file that is not an image is rejected, not searched.
        if (!is_source_image_path(path)) return std::nullopt;
        try {
            return load_source_info(image_source(path), path);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (!fs::is_directory(status)) return std::nullopt;
    // A game folder's own result is returned as it is; a failing one does not fall back to
    // searching inside it.
    if (is_game_folder(path)) return load_source_info(folder_source(path), path);
    return search_folder(path);
}

std::optional<DataSourceInfo> find_coldmere_source(const fs::path& configured) {
    if (auto info = try_source(configured)) return info;
    for (const fs::path& folder : g_search_folders)
        if (auto info = try_source(folder)) return info;
    return std::nullopt;
}

std::vector<fs::path> standard_coldmere_folders(const fs::path& executable_folder) {
    std::vector<fs::path> folders;
    // For executable folder "bin" the order is bin/coldmere, coldmere, bin/isos, isos.
    for (const char* name : {"coldmere", "isos"}) {
        if (!executable_folder.empty()) folders.push_back(executable_folder / name);
        folders.emplace_back(name);
    }
    return folders;
}

void set_coldmere_search_folders(std::vector<fs::path> folders) { g_search_folders = std::move(folders); }

const std::vector<fs::path>& coldmere_search_folders() { return g_search_folders; }

bool coldmere_moves_loaded() { return g_moves_loaded; }

void set_coldmere_moves_loaded(bool loaded) { g_moves_loaded = loaded; }

}  // namespace halvrost
