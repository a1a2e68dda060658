#include "update/open_url.h"

#include <string_view>

#include "gamedata/diagnostics.h"

namespace halvrost {

namespace {

constexpr std::string_view https_prefix = "https://";
constexpr const char* not_https_reason = "only https:// addresses are opened";

}  // namespace

void open_url_with(const std::string& url, const UrlOpener& opener) {
    std::string reason;
    if (!url.starts_with(https_prefix)) {
        reason = not_https_reason;
    } else if (opener(url, reason)) {
        return;
    }
    // This is reached on a refusal, with the fixed reason, or when the opener returned false and
    // set its own reason.
    report_diagnostic("cannot open " + url + ": " + reason);
}

}  // namespace halvrost
