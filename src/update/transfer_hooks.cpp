/*
 * Builds the fetch and download hooks. update_hooks picks the HTTP hooks for an empty folder and
 * folder-backed ones otherwise. The folder hooks map a URL to a file in the folder through
 * file_for_url, then read that file whole as text or copy it in chunks with progress calls.
 * fetch_from_folder instead maps the release URL to release.json and every other URL to news.json.
 * Each lambda captures the folder by value, so a hook does not depend on the caller's path object.
 */
#include "update/transfer_hooks.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "update/http_transfer.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view release_file = "release.json";
constexpr std::string_view news_file = "news.json";

// Lets unique_ptr close the file on every return path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The file a URL names inside the folder; none for a segment that could leave it.
std::optional<fs::path> file_for_url(const fs::path& folder, std::string_view url) {
    // Only the text after the last slash is used, so any folders in the URL are ignored. Example:
    // ".../dl/app.zip" names folder/"app.zip".
    const std::size_t slash = url.rfind('/');
    const std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (segment.empty() || segment == "." || segment == ".." || segment.find('\\') != std::string_view::npos ||
        segment.find('\0') != std::string_view::npos)
        return std::nullopt;
    return folder / segment;
}

std::optional<std::string> read_file_text(const fs::path& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string text;
    std::vector<char> chunk(transfer_chunk_bytes);
    std::size_t count = 0;
    while ((count = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0) text.append(chunk.data(), count);
    if (std::ferror(file.get())) return std::nullopt;
    return text;
}

bool copy_file(const fs::path& source_path, const fs::path& destination_path, const ProgressCallback& progress) {
    File source(std::fopen(source_path.c_str(), "rb"));
    if (!source) return false;
    // The destination is closed by hand at the end, so a failing fclose also fails the copy. If
    // this open fails, source is still closed by File.
    std::FILE* destination = std::fopen(destination_path.c_str(), "wb");
    if (destination == nullptr) return false;
    std::vector<char> chunk(transfer_chunk_bytes);
    std::uint64_t total = 0;
    bool good = true;
    for (;;) {
        const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), source.get());
        // The write is attempted even after an earlier failure; a failed write does not end the
        // loop but makes the result false.
        good = std::fwrite(chunk.data(), 1, count, destination) == count && good;
        total += count;
        // A false from progress stops the copy and makes it fail.
        if (progress && !progress(total)) {
            good = false;
            break;
        }
        // A short read means the end of the file or an error; the ferror check below tells the two
        // apart.
        if (count < chunk.size()) break;
    }
    good = !std::ferror(source.get()) && good;
    return std::fclose(destination) == 0 && good;
}

}  // namespace

FetchHook fetch_from_folder(const fs::path& folder, const OnlineEndpoints& endpoints) {
    // release_url is copied when the hook is built, so later changes to endpoints do not affect
    // it.
    return [folder, release_url = endpoints.latest_release_url](const std::string& url) {
        return read_file_text(folder / (url == release_url ? release_file : news_file));
    };
}

FetchHook fetch_file_from_folder(const fs::path& folder) {
    return [folder](const std::string& url) -> std::optional<std::string> {
        const std::optional<fs::path> path = file_for_url(folder, url);
        if (!path) return std::nullopt;
        return read_file_text(*path);
    };
}

DownloadHook copy_file_from_folder(const fs::path& folder) {
    return [folder](const std::string& url, const fs::path& destination, std::uint64_t /*expected_size*/,
                    const ProgressCallback& progress) {
        const std::optional<fs::path> path = file_for_url(folder, url);
        return path && copy_file(*path, destination, progress);
    };
}

UpdateHooks update_hooks(const fs::path& folder) {
    if (folder.empty()) return {.fetch = fetch_over_http, .download = download_over_http};
    return {.fetch = fetch_file_from_folder(folder), .download = copy_file_from_folder(folder)};
}

}  // namespace halvrost
