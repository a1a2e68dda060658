/*
 * Picks the package and checksum-list assets from a release, taking each only when its download
 * URL passes is_release_download_url against the prefix.
 */
#include "update/update_assets.h"

#include <algorithm>

namespace halvrost {

namespace {

bool forbidden_url_character(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The char is widened as unsigned, so bytes above 0x7F pass while blanks, control bytes and
    // DEL are refused.
    return byte <= 0x20 || byte == 0x7F || c == '?' || c == '#' || c == '%' || c == '\\';
}

}  // namespace

// The suffix comes from a build macro, so it is fixed at compile time.
std::string update_asset_suffix() { return HALVROST_UPDATE_ASSET_SUFFIX; }

bool is_release_download_url(std::string_view url, std::string_view prefix) {
    // A URL equal to the prefix is refused; it must name something below the prefix.
    if (url.size() <= prefix.size() || !url.starts_with(prefix)) return false;
    if (url.find("..") != std::string_view::npos) return false;
    return std::none_of(url.begin(), url.end(), forbidden_url_character);
}

bool is_release_download_url(std::string_view url) {
    return is_release_download_url(url, build_endpoints().release_download_prefix);
}

std::optional<ReleaseAsset> find_package_asset(const ReleaseInfo& release, std::string_view suffix,
                                               std::string_view prefix) {
    if (suffix.empty()) return std::nullopt;
    for (const ReleaseAsset& asset : release.assets)
        if (asset.name.ends_with(suffix) && is_release_download_url(asset.url, prefix)) return asset;
    return std::nullopt;
}

std::optional<ReleaseAsset> find_checksum_asset(const ReleaseInfo& release, std::string_view prefix) {
    for (const ReleaseAsset& asset : release.assets)
        if (asset.name == checksum_list_asset && is_release_download_url(asset.url, prefix)) return asset;
    return std::nullopt;
}

}  // namespace halvrost
