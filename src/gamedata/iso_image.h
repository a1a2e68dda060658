#pragma once
// ISO 9660 disc images, read in place: the directory tree, file lookup and byte ranges, and
// extraction below a folder. Cooked 2048-byte sectors and raw 2352-byte sectors (user data at 16
// or 24) are told apart by probing; a .cue sheet stands for the image it names.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost {

struct IsoFile {
    // Folder names from the root and the file name, joined by "/", each cut at ";" and then of
    // one trailing ".". Raw bytes from the image: never trust them as a path without checking.
    std::string path;
    std::uint32_t extent = 0;  // first logical (2048-byte) sector
    std::uint32_t size = 0;
};

class IsoImage {
public:
    // Called after each copied piece with (bytes written so far, bytes to write in all).
    using Progress = std::function<void(std::uint64_t written, std::uint64_t total)>;

    // Resolves a .cue sheet, opens the image and reads its whole directory tree. Fails with
    // "cannot open " + path, path + " is not an ISO 9660 image", "ISO image truncated", or
    // path + " has a folder loop at " / " nests folders too deeply at " + the folder.
    explicit IsoImage(const std::filesystem::path& path);
    // The same over an open stream; `path` names it in messages.
    IsoImage(std::unique_ptr<std::istream> stream, std::filesystem::path path);
    ~IsoImage();
    IsoImage(const IsoImage&) = delete;
    IsoImage& operator=(const IsoImage&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::uint32_t sector_size() const { return sector_size_; }
    std::uint32_t data_offset() const { return data_offset_; }
    // Depth first, each folder's records in stored order; folders are not listed.
    const std::vector<IsoFile>& files() const { return files_; }

    // The first file whose path equals `name` apart from the case of a to z; null when none.
    const IsoFile* find(std::string_view name) const;

    // Replaces `out` with `length` user bytes starting `offset` bytes into logical sector
    // `first_sector`. Fails with "ISO image truncated", before allocating, when they run past
    // the image.
    void read_sectors(std::uint64_t first_sector, std::uint64_t length, Bytes& out, std::uint64_t offset = 0);
    // At most `length` bytes of the file from `offset`, never past its end; empty from its end on.
    // Fails as read_sectors does where the file's sectors run past the image.
    Bytes read_range(const IsoFile& file, std::uint64_t offset, std::uint64_t length);

    // Writes every file below `folder`, leaving out files below a top-level folder named (in any
    // case) in `skipped_top_folders`. Every path is checked before anything is written: a part
    // that is empty, "." or "..", or holds "\", ":" or a NUL byte fails with
    // "unsafe file name in " + image + ": " + the name. No link in the folder is followed. Other
    // failures: "cannot write " + the file or folder that cannot be made (a link, a pipe or a file
    // where a folder goes count), the filesystem_error of creating `folder`, "ISO image truncated".
    void extract_to(const std::filesystem::path& folder, const std::vector<std::string>& skipped_top_folders,
                    const Progress& progress = {});

private:
    void load();
    void probe_sector_form();
    void walk_folder(std::uint32_t extent, std::uint32_t length, const std::string& prefix, int depth);

    std::filesystem::path path_;
    std::unique_ptr<std::istream> stream_;
    std::uint64_t image_length_ = 0;
    std::uint32_t sector_size_ = 2048;
    std::uint32_t data_offset_ = 0;
    std::vector<IsoFile> files_;
    std::set<std::uint32_t> visited_folders_;
    std::uint64_t folder_bytes_read_ = 0;
};

// True when every "/"-separated part of an image path is a plain name: not empty, not "." or
// "..", and free of "\\", ":" and NUL bytes. Extraction writes only such paths.
bool is_safe_image_path(std::string_view path);

// The image file name on the first line of a cue sheet whose first word is FILE (in any case);
// none when no line has it. Quoted names run to the next quote, bare ones to the next blank.
std::optional<std::string> cue_image_name(std::string_view cue_text);

// For a path ending in .cue (any case) the image it names, next to the sheet; any other path as it
// is. Fails with path + " names no image file".
std::filesystem::path resolve_cue(const std::filesystem::path& path);

}  // namespace halvrost
