/*
 * Holds the updater's file helpers. checksum_for walks the checksum list line by line with split
 * and checksum_line_name. sha256_file streams a file through Sha256, and read_file_up_to and
 * write_whole_file move whole files. package_entry_path maps archive entry paths below the work
 * folder, using split and skipped_component to filter out components. Failures come back as no
 * value or false.
 */
#include "update/update_package_files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "update/checksums.h"

namespace halvrost {

namespace {

constexpr std::size_t digest_digits = 64;
constexpr std::size_t file_chunk_bytes = 65536;

// Only lower-case digits pass; checksum_for lowers the digest before this check.
bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

char lower_hex(char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view without_trailing_blanks(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

// The name of a checksum line; none for a line too short or without the blank after the digits.
std::optional<std::string_view> checksum_line_name(std::string_view line) {
    // Example: "<64 digits> *app.zip" gives "app.zip", and with two blanks instead one is skipped,
    // so the name is the same.
    if (line.size() < digest_digits + 2 || line[digest_digits] != ' ') return std::nullopt;
    std::size_t start = digest_digits + 1;
    if (line[start] == '*' || line[start] == ' ') ++start;
    return line.substr(start);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // Every separator splits: "a//b" gives "a", "", "b"; a trailing separator gives an empty
        // last part; empty text gives one empty part. The parts are views into text.
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool skipped_component(std::string_view component) {
    // Empty components come from doubled slashes.
    return component.empty() || component.front() == '.' || component.ends_with(".old");
}

}  // namespace

std::optional<std::string> checksum_for(std::string_view list, std::string_view name) {
    for (std::string_view raw : split(list, '\n')) {
        const std::string_view line = without_trailing_blanks(raw);
        const auto line_name = checksum_line_name(line);
        if (!line_name || *line_name != name) continue;
        std::string digest(digest_digits, '0');
        // Copies the first 64 characters with A to F lowered; checksum_line_name has already made
        // sure they exist.
        std::transform(line.begin(), line.begin() + digest_digits, digest.begin(), lower_hex);
        // A matching line with bad digits ends the search instead of moving on to later lines.
        if (!std::all_of(digest.begin(), digest.end(), is_hex_digit)) return std::nullopt;
        return digest;
    }
    return std::nullopt;
}

std::optional<std::string> sha256_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Sha256 digest;
    std::vector<char> chunk(file_chunk_bytes);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read is short and sets eof and fail, but gcount still counts its bytes, so they
        // are hashed before the loop ends.
        digest.update(reinterpret_cast<const std::uint8_t*>(chunk.data()), static_cast<std::size_t>(in.gcount()));
    }
    // Stopping without reaching the end means a read error, not a short file.
    if (in.bad() || !in.eof()) return std::nullopt;
    return digest.finish();
}

std::optional<Bytes> read_file_up_to(const std::filesystem::path& path, std::uint64_t largest) {
    // Opened at the end so that tellg gives the size before anything is read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    // The size cap is checked before the buffer is allocated.
    if (size < 0 || static_cast<std::uint64_t>(size) > largest) return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

bool write_whole_file(const std::filesystem::path& path, ByteSpan bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered data, so a write error may only show after close.
    out.close();
    return !out.fail();
}

std::optional<std::string> package_entry_path(std::string_view entry_path) {
    std::string path(entry_path);
    // Backslashes become slashes first, so every check below sees one separator.
    std::replace(path.begin(), path.end(), '\\', '/');
    const bool bad_character =
        std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == ':'; });
    // ".." is refused anywhere, not only as a component, so no reading of the name can step up.
    if (bad_character || path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find("..") != std::string::npos)
        return std::nullopt;
    const std::vector<std::string_view> components = split(path, '/');
    if (std::any_of(components.begin(), components.end(), skipped_component)) return std::nullopt;
    // Example: "pkg/app.exe" gives "app.exe", "pkg/languages/de/ui.json" gives
    // "languages/de/ui.json", and both "pkg/docs/x.txt" and "pkg" alone give none.
    if (components.size() == 2) return std::string(components[1]);
    if (components.size() < 2 || (components[1] != "languages" && components[1] != "ceiling_lights"))
        return std::nullopt;
    // Drops the first component and its slash, using the component's length within path.
    return path.substr(components[0].size() + 1);
}

}  // namespace halvrost
