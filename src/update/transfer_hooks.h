#pragma once
// The blocking operations through which the online features reach the network or a local folder,
// kept behind std::function hooks so the same release check, news and updater work from either.
// None of them throws: a fetch gives no value, a download or copy gives false.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "update/online_endpoints.h"

namespace halvrost {

// Gets the number of bytes stored so far; false stops the transfer.
using ProgressCallback = std::function<bool(std::uint64_t stored)>;

// The whole response as text (bytes as received), or no value on any failure.
using FetchHook = std::function<std::optional<std::string>(const std::string& url)>;

// Stores the URL's body at the destination; expected size 0 means unknown. True when the file
// was stored completely.
using DownloadHook = std::function<bool(const std::string& url, const std::filesystem::path& destination,
                                        std::uint64_t expected_size, const ProgressCallback& progress)>;

// What the self-updater fetches and downloads through.
struct UpdateHooks {
    FetchHook fetch{};
    DownloadHook download{};
};

// The read chunk of downloads and folder copies.
inline constexpr std::size_t transfer_chunk_bytes = 65536;

// With an empty folder, over HTTP (fetch_over_http, download_over_http); otherwise from the folder
// (fetch_file_from_folder, copy_file_from_folder).
UpdateHooks update_hooks(const std::filesystem::path& folder);

// The fetch hook of the release check and news from a folder: the URL equal to the endpoints'
// latest_release_url reads "release.json", every other URL "news.json".
FetchHook fetch_from_folder(const std::filesystem::path& folder, const OnlineEndpoints& endpoints = build_endpoints());

// Reads the folder's file named by the URL's last path segment (the text after its last "/", or
// the whole URL). A segment that is empty, ".", ".." or holds a backslash or NUL names no file, so
// a URL can never reach outside the folder.
FetchHook fetch_file_from_folder(const std::filesystem::path& folder);

// Copies the folder's file named by the URL's last path segment (as above) to the destination in
// chunks of 65536 bytes, calling progress after every read, the last short or empty one too. The
// expected size is not used, and a failed copy may leave a partial destination.
DownloadHook copy_file_from_folder(const std::filesystem::path& folder);

}  // namespace halvrost
