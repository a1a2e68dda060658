#include "update/online_endpoints.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

TEST(OnlineEndpoints, BuildValuesAreHttpsAndThePrefixEndsWithASlash) {
    const OnlineEndpoints& endpoints = build_endpoints();
    for (const std::string* url : {&endpoints.latest_release_url, &endpoints.news_url, &endpoints.release_page_url,
                                   &endpoints.release_download_prefix})
        EXPECT_TRUE(url->starts_with("https://")) << *url;
    EXPECT_TRUE(endpoints.release_download_prefix.ends_with("/"));
}

}  // namespace
}  // namespace halvrost
