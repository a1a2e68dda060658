#pragma once
// Which assets of a release the updater takes: the package built for this system and the checksum
// list, each only from a download URL under the release download prefix. Asset names and URLs come
// from the network, so every URL is checked before anything is fetched from it.

#include <optional>
#include <string>
#include <string_view>

#include "update/online_endpoints.h"
#include "update/release_info.h"

namespace halvrost {

// The name of the checksum-list asset.
inline constexpr std::string_view checksum_list_asset = "SHA256SUMS";

// The ending of the package asset's name for this build (the build setting
// HALVROST_UPDATE_ASSET_SUFFIX). A ".zip" ending is read as a zip archive, any other as a
// gzip-compressed tar, which keeps the files' execute bits.
std::string update_asset_suffix();

// True only when the URL is longer than the prefix, begins with it, contains no "..", and none of
// "?", "#", "%", a backslash, a blank or a control character (so no percent-encoded or hidden
// step can lead outside the prefix).
bool is_release_download_url(std::string_view url, std::string_view prefix);
// With the build's release_download_prefix.
bool is_release_download_url(std::string_view url);

// The first asset, in release order, whose name ends with the suffix (a name equal to it counts) and
// whose URL passes is_release_download_url; none for an empty suffix.
std::optional<ReleaseAsset> find_package_asset(const ReleaseInfo& release, std::string_view suffix,
                                               std::string_view prefix = build_endpoints().release_download_prefix);

// The first asset named exactly "SHA256SUMS" whose URL passes is_release_download_url.
std::optional<ReleaseAsset> find_checksum_asset(const ReleaseInfo& release,
                                                std::string_view prefix = build_endpoints().release_download_prefix);

}  // namespace halvrost
