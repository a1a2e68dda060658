/*
 * Reads an ISO 9660 image where it lies and copies its files out. Construction resolves a .cue
 * sheet and opens the stream. load measures the image, then probe_sector_form picks the physical
 * sector layout by finding the "CD001" descriptor at logical sector 16. walk_folder then fills
 * files_ recursively from the root record in that descriptor. Every byte read goes through
 * read_sectors, which maps logical 2048-byte blocks onto physical sectors. extract_to checks all
 * names first and only then copies in bounded pieces.
 */
#include "gamedata/iso_image.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <istream>
#include <stdexcept>

#include "gamedata/ascii_case.h"
#include "gamedata/file_io.h"
#include "gamedata/no_follow_file.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kBlock = 2048;
constexpr std::uint32_t kDescriptorSector = 16;
// ISO 9660 itself allows 8 levels; extensions go deeper, but no disc nests this far.
constexpr int kMaxFolderDepth = 64;
// Extraction reads at most 4 MiB per call, so memory stays bounded for any file size; it is a
// whole number of blocks.
constexpr std::uint64_t kCopyPiece = 0x400000;

// Physical sector size, and where the 2048 user bytes start inside each sector.
struct SectorForm {
    std::uint32_t sector_size;
    std::uint32_t data_offset;
};
// Tried in this order. For {2352, 16} the descriptor is looked for at byte 16 + 16 * 2352 = 37648.
constexpr std::array<SectorForm, 3> kSectorForms{{{2048, 0}, {2352, 16}, {2352, 24}}};

[[noreturn]] void throw_truncated() { throw std::runtime_error("ISO image truncated"); }

// Cuts at ";" first, then drops one trailing dot: "README.TXT;1" gives "README.TXT", and "FOO.;1"
// gives "FOO".
std::string tidy_record_name(std::string name) {
    if (const auto semicolon = name.find(';'); semicolon != std::string::npos) name.resize(semicolon);
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

// Control bytes of a hostile name shown as \xNN, so the message stays one readable line.
std::string printable(std::string_view name) {
    // Bytes of 0x80 and above pass through unchanged; `escaped` holds the four characters of \xNN
    // and the terminating NUL.
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        out += escaped;
    }
    return out;
}

// Purely lexical, so links are not resolved here. A relative path that is empty (the target is the
// folder itself, or the roots differ) or that starts with ".." counts as outside. Example:
// "/d/a/../../x" against "/d" normalizes to "/x", giving "../x" and false.
bool lies_inside(const fs::path& folder, const fs::path& target) {
    const fs::path relative = target.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

std::unique_ptr<std::istream> open_image(const fs::path& path) {
    std::error_code ec;
    // A folder opens as a stream on Linux; devices (a drive) are fine.
    if (fs::is_directory(path, ec)) throw std::runtime_error("cannot open " + path.string());
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream) throw std::runtime_error("cannot open " + path.string());
    return stream;
}

}  // namespace

// path_ is declared before stream_, so it is initialized first and open_image receives the already
// resolved image path.
IsoImage::IsoImage(const fs::path& path) : path_(resolve_cue(path)), stream_(open_image(path_)) { load(); }

IsoImage::IsoImage(std::unique_ptr<std::istream> stream, fs::path path)
    : path_(std::move(path)), stream_(std::move(stream)) {
    load();
}

// If tellg fails it returns -1, which leaves the length at 0, so every later read fails as
// truncated. The root folder's record sits in the descriptor; its extent and length are read from
// offsets 158 and 166.
void IsoImage::load() {
    stream_->clear();
    stream_->seekg(0, std::ios::end);
    const std::streamoff end = stream_->tellg();
    image_length_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    probe_sector_form();
    Bytes descriptor;
    read_sectors(kDescriptorSector, kBlock, descriptor);
    walk_folder(read_u32(descriptor, 158), read_u32(descriptor, 166), "", 0);
}

IsoImage::~IsoImage() = default;

// clear() is needed before each seek because a short read under the previous form leaves failbit
// set, and the next seekg would then do nothing.
void IsoImage::probe_sector_form() {
    for (const SectorForm form : kSectorForms) {
        std::array<char, 6> head{};
        stream_->clear();
        stream_->seekg(static_cast<std::streamoff>(form.data_offset + kDescriptorSector * form.sector_size));
        stream_->read(head.data(), head.size());
        if (stream_->gcount() == static_cast<std::streamsize>(head.size()) && head[0] == 1 &&
            std::string_view(head.data() + 1, 5) == "CD001") {
            sector_size_ = form.sector_size;
            data_offset_ = form.data_offset;
            return;
        }
    }
    throw std::runtime_error(path_.string() + " is not an ISO 9660 image");
}

// The visited set rejects any folder extent met a second time, so a record pointing back at an
// ancestor ends in an error rather than endless recursion.
void IsoImage::walk_folder(std::uint32_t extent, std::uint32_t length, const std::string& prefix, int depth) {
    if (depth > kMaxFolderDepth) throw std::runtime_error(path_.string() + " nests folders too deeply at /" + prefix);
    if (!visited_folders_.insert(extent).second)
        throw std::runtime_error(path_.string() + " has a folder loop at /" + prefix);
    // Real folders never share sectors, so all of them together fit in the image; overlapping
    // ones could otherwise make the walk read the image over and over.
    folder_bytes_read_ += length;
    if (folder_bytes_read_ > image_length_) throw_truncated();

    Bytes data;
    read_sectors(extent, length, data);
    std::uint64_t position = 0;
    while (position < length) {
        const std::uint8_t record_length = read_u8(data, position);
        // A zero length byte pads to the end of the block, since records do not cross blocks. The
        // walk jumps to the next 2048 boundary: position 2100 goes to 4096.
        if (record_length == 0) {
            position = (position / kBlock + 1) * kBlock;
            continue;
        }
        const std::uint64_t record = position;
        position += record_length;
        // A record that overruns the folder, or is too short for the 33-byte fixed part plus its
        // name, ends this folder quietly. The files gathered so far are kept.
        if (position > length || record_length < 34) return;
        const std::uint8_t name_length = read_u8(data, record + 32);
        if (record_length < 33u + name_length) return;

        const ByteSpan stored = read_span(data, record + 33, name_length);
        const std::string raw(stored.begin(), stored.end());
        // Single-byte names 0 and 1 are the folder's own entry and its parent's; following them
        // would revisit folders.
        if (raw.size() == 1 && (raw[0] == '\0' || raw[0] == '\1')) continue;
        const std::string name = tidy_record_name(raw);
        const std::uint32_t child_extent = read_u32(data, record + 2);
        const std::uint32_t child_length = read_u32(data, record + 10);
        // Bit 2 of the flags byte marks a folder.
        if (read_u8(data, record + 25) & 2)
            walk_folder(child_extent, child_length, prefix + name + "/", depth + 1);
        else
            files_.push_back({prefix + name, child_extent, child_length});
    }
}

const IsoFile* IsoImage::find(std::string_view name) const {
    const auto it =
        std::find_if(files_.begin(), files_.end(), [&](const IsoFile& file) { return equal_ignoring_case(file.path, name); });
    return it == files_.end() ? nullptr : &*it;
}

void IsoImage::read_sectors(std::uint64_t first_sector, std::uint64_t length, Bytes& out, std::uint64_t offset) {
    out.clear();
    if (length == 0) return;
    // Every user byte has a physical byte of its own at or after its logical position, so these
    // checks never refuse a readable range; they keep the sums below far from wrapping and stop
    // a claimed 4 GiB length from being allocated.
    if (length > image_length_ || offset > image_length_ - length) throw_truncated();
    const std::uint64_t last = offset + length - 1;
    const std::uint64_t sectors = image_length_ / sector_size_;
    // Compared by subtraction so that first_sector + last / kBlock cannot wrap.
    if (first_sector > sectors || last / kBlock > sectors - first_sector) throw_truncated();
    const std::uint64_t last_sector = first_sector + last / kBlock;
    // The last wanted byte must lie inside the image. For the 2352/16 form, logical sector 20 byte
    // 100 is at physical byte 16 + 20 * 2352 + 100.
    if (data_offset_ + last_sector * sector_size_ + last % kBlock >= image_length_) throw_truncated();

    out.resize(length);
    std::uint64_t count = 0;
    while (count < length) {
        const std::uint64_t position = offset + count;
        const std::uint64_t within = position % kBlock;
        const std::uint64_t sector = first_sector + position / kBlock;
        // Pieces stop at each block end, because physical sectors carry non-user bytes between
        // consecutive blocks.
        const std::uint64_t piece = std::min<std::uint64_t>(length - count, kBlock - within);
        stream_->clear();
        stream_->seekg(static_cast<std::streamoff>(data_offset_ + sector * sector_size_ + within));
        stream_->read(reinterpret_cast<char*>(out.data() + count), static_cast<std::streamsize>(piece));
        if (stream_->gcount() != static_cast<std::streamsize>(piece)) throw_truncated();
        count += piece;
    }
}

Bytes IsoImage::read_range(const IsoFile& file, std::uint64_t offset, std::uint64_t length) {
    Bytes out;
    // An offset at or past the end gives an empty result without touching the stream.
    if (offset >= file.size) return out;
    read_sectors(file.extent, std::min<std::uint64_t>(length, file.size - offset), out, offset);
    return out;
}

void IsoImage::extract_to(const fs::path& folder, const std::vector<std::string>& skipped_top_folders,
                          const Progress& progress) {
    // Only paths containing a slash can be skipped, so a top-level file named like a skipped
    // folder is still written.
    const auto skipped = [&](const IsoFile& file) {
        const auto slash = file.path.find('/');
        if (slash == std::string::npos) return false;
        const std::string_view top = std::string_view(file.path).substr(0, slash);
        return std::any_of(skipped_top_folders.begin(), skipped_top_folders.end(),
                           [&](const std::string& name) { return equal_ignoring_case(top, name); });
    };

    std::vector<const IsoFile*> wanted;
    std::uint64_t total = 0;
    for (const IsoFile& file : files_) {
        if (skipped(file)) continue;
        // Names are raw bytes from the image: refuse before writing anything, so a hostile
        // image can neither escape the folder nor leave half an installation behind.
        if (!is_safe_image_path(file.path) || !lies_inside(folder, folder / file.path))
            throw std::runtime_error("unsafe file name in " + path_.string() + ": " + printable(file.path));
        wanted.push_back(&file);
        total += file.size;
    }

    // The folder is created only when at least one file will be written.
    if (!wanted.empty()) fs::create_directories(folder);
    Bytes piece;
    std::uint64_t written = 0;
    for (const IsoFile* file : wanted) {
        // Links already in the folder are never followed: they could point anywhere.
        NoFollowFile out(folder, file->path);
        // copied grows by whole 4 MiB pieces, so each read starts on a block boundary and offset 0
        // is right. Progress reports bytes written against the total of wanted files only.
        for (std::uint64_t copied = 0; copied < file->size; copied += piece.size()) {
            read_sectors(file->extent + copied / kBlock,
                         std::min<std::uint64_t>(kCopyPiece, file->size - copied), piece);
            out.write(piece);
            written += piece.size();
            if (progress) progress(written, total);
        }
        out.close();
    }
}

// An empty path, "a//b" and "a/" all fail, because each has an empty part. The three-byte set is
// built with an explicit length so the NUL is included.
bool is_safe_image_path(std::string_view path) {
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == ".." || part.find_first_of(std::string_view("\\:\0", 3)) != part.npos)
            return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Lines may end in CRLF. "FILE" must be followed by a space, so a tab after it does not match. A
// quote that never closes runs to the end of the line. Example: FILE "game.bin" BINARY and FILE
// game.bin BINARY both give game.bin.
std::optional<std::string> cue_image_name(std::string_view cue_text) {
    while (!cue_text.empty()) {
        const std::size_t end = cue_text.find('\n');
        std::string_view line = cue_text.substr(0, end);
        cue_text = end == std::string_view::npos ? std::string_view() : cue_text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || to_upper(line.substr(first, 5)) != "FILE ") continue;
        const std::string_view rest = line.substr(first + 5);
        if (const std::size_t quote = rest.find('"'); quote != std::string_view::npos) {
            const std::string_view quoted = rest.substr(quote + 1);
            return std::string(quoted.substr(0, quoted.find('"')));
        }
        return std::string(rest.substr(0, rest.find(' ')));
    }
    return std::nullopt;
}

fs::path resolve_cue(const fs::path& path) {
    if (to_upper(path.extension().string()) != ".CUE") return path;
    std::optional<std::string> name;
    try {
        const Bytes text = read_whole_file(path);
        name = cue_image_name(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } catch (const std::runtime_error&) {
        // An unreadable sheet names nothing, like one without a FILE line.
    }
    if (!name) throw std::runtime_error(path.string() + " names no image file");
    // The name is taken relative to the sheet's folder; an absolute name replaces that folder
    // entirely, as std::filesystem's operator/ does.
    return path.parent_path() / *name;
}

}  // namespace halvrost
