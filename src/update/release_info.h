#pragma once
// The release document: the newest release, its version and its downloadable files.
// Never throws: a document that cannot be read gives no release.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/release_version.h"

namespace halvrost {

// One downloadable file of a release.
struct ReleaseAsset {
    std::string name{};      // "name": the file name
    std::string url{};       // "browser_download_url"
    std::uint64_t size = 0;  // "size" in bytes; 0 when absent, not a number or not above 0
};

struct ReleaseInfo {
    ReleaseVersion version{};          // from "tag_name"
    std::string html_url{};            // the release's web page; empty when absent
    std::vector<ReleaseAsset> assets{};  // document order; only those with a name and a URL
};

// Reads a JSON object with "tag_name", "html_url" and "assets". No release when the text is no
// JSON object or its tag is no version. A size above 0 is truncated to whole bytes and one too
// large for 64 bits (1e99999 reads as infinity) becomes UINT64_MAX, which no download matches.
std::optional<ReleaseInfo> parse_release(std::string_view json);

}  // namespace halvrost
