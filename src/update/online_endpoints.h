#pragma once
// The four addresses the online features use. Their values are settings of the build (CMake
// cache variables HALVROST_LATEST_RELEASE_URL, HALVROST_NEWS_URL, HALVROST_RELEASE_PAGE_URL and
// HALVROST_RELEASE_DOWNLOAD_PREFIX); every function that uses one takes the record, so tests can
// point it at a server of their own.

#include <string>

namespace halvrost {

struct OnlineEndpoints {
    std::string latest_release_url{};       // JSON document of the newest release
    std::string news_url{};                 // JSON news document
    std::string release_page_url{};         // web page opened when a release names none
    std::string release_download_prefix{};  // every package and checksum list lies under it; ends with "/"
};

// The values this program was built with.
const OnlineEndpoints& build_endpoints();

}  // namespace halvrost
