#include "gamedata/flex_entry_read.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "gamedata/flex_layout.h"
#include "platform/file_error.h"

namespace halvrost {

namespace {

namespace fs = std::filesystem;

// A regular file read in parts, every failure as read_whole_file's.
class FileParts {
public:
    explicit FileParts(const fs::path& path) : path_(path) {
        std::error_code ec;
        // A folder opens as a stream on Linux and reports a huge length; refuse all but regular files.
        if (!fs::is_regular_file(path, ec)) fail();
        in_.open(path, std::ios::binary | std::ios::ate);
        const std::streamoff length = in_ ? static_cast<std::streamoff>(in_.tellg()) : -1;
        if (length < 0) fail();
        size_ = static_cast<std::uint64_t>(length);
    }

    std::uint64_t size() const { return size_; }

    // The bytes from offset to offset + count, within the file.
    Bytes read(std::uint64_t offset, std::uint64_t count) {
        Bytes bytes(count);
        in_.seekg(static_cast<std::streamoff>(offset));
        if (count != 0 && !in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count)))
            fail();
        return bytes;
    }

private:
    [[noreturn]] void fail() const { throw FileError("cannot open " + path_.string()); }

    fs::path path_;
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

}  // namespace

std::optional<Bytes> read_flex_entry_head(const fs::path& path, std::uint64_t n, std::size_t max_bytes,
                                          std::string_view name) {
    const std::string label = flex_layout::label(name);
    FileParts file(path);
    const Bytes header = file.read(0, std::min(file.size(), flex_layout::header_size));
    const std::uint64_t count = flex_layout::entry_count(header, file.size(), label);
    const Bytes head = file.read(0, flex_layout::header_size + flex_layout::entry_record_size * count);
    const std::vector<FlexArchive::Entry> entries = flex_layout::entries(head, count, file.size(), label);
    if (n >= entries.size() || entries[n].offset == 0) return std::nullopt;
    return file.read(entries[n].offset, std::min<std::uint64_t>(entries[n].size, max_bytes));
}

}  // namespace halvrost
