#pragma once
// The online folder: release.json, its variants and news.json as the release and news endpoints
// would answer them, for the folder fetch (--online-from) and for a test's loopback server.

#include <cstdint>
#include <filesystem>
#include <string>

namespace halvrost::sample {

// The package name endings of the release packages this generator writes, one per format.
inline constexpr const char* sample_package_suffix = "-linux-x86_64.tar.gz";
inline constexpr const char* sample_zip_package_suffix = "-linux-x86_64.zip";

struct OnlineFolderSettings {
    std::string download_prefix{};                       // asset URLs lie under it; ends with "/"
    std::string package_suffix = sample_package_suffix;  // ending of the tar.gz package's name
    std::string zip_package_suffix = sample_zip_package_suffix;
    std::int64_t now = 0;                                // news dates are set around this time
};

// The good release of release.json.
inline constexpr const char* sample_release_tag = "v1.97.0";

// Writes into `out` (made when missing):
// - the packages and SHA256SUMS of online_packages_data.h;
// - release.json: tag v1.97.0 with four decoys for the tar.gz suffix (a URL outside the download
//   prefix, and URLs holding "..", "?" or a blank), then the tar.gz package, the zip package,
//   SHA256SUMS (each with its true size) and a nameless asset;
// - release-tag-capital-v.json ("V2.0.1"), release-tag-trailing-blank.json ("2.0.1 "),
//   release-empty-url.json, release-size-minus-5.json, release-size-text.json (size "12") and
//   release-size-huge.json (size 1e99999): one asset rule each;
// - news.json: messages shown and hidden at `now` (see online_folder_data.cpp for the list).
void write_online_folder(const std::filesystem::path& out, const OnlineFolderSettings& settings);

}  // namespace halvrost::sample
