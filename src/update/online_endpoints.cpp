/*
 * Gives the build's four online addresses as one record, made from the build settings on first
 * call and shared by reference afterwards.
 */
#include "update/online_endpoints.h"

namespace halvrost {

const OnlineEndpoints& build_endpoints() {
    static const OnlineEndpoints endpoints{.latest_release_url = HALVROST_LATEST_RELEASE_URL,
                                           .news_url = HALVROST_NEWS_URL,
                                           .release_page_url = HALVROST_RELEASE_PAGE_URL,
                                           .release_download_prefix = HALVROST_RELEASE_DOWNLOAD_PREFIX};
    return endpoints;
}

}  // namespace halvrost
