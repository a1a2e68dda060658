#include "update/open_url.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvrost {
namespace {

TEST(OpenUrl, OpensOnlyHttpsAndReportsFailures) {
    struct Case {
        const char* url;
        bool system_fails;
        std::vector<std::string> opened;
        std::string error;
    } cases[] = {
        {"https://example.invalid/release", false, {"https://example.invalid/release"}, ""},
        {"https://example.invalid/release", true, {"https://example.invalid/release"},
         "cannot open https://example.invalid/release: no browser\n"},
        {"http://example.invalid/", false, {}, "cannot open http://example.invalid/: only https:// addresses are opened\n"},
        {"file:///etc/passwd", false, {}, "cannot open file:///etc/passwd: only https:// addresses are opened\n"},
        {"HTTPS://example.invalid/", false, {}, "cannot open HTTPS://example.invalid/: only https:// addresses are opened\n"},
        {"", false, {}, "cannot open : only https:// addresses are opened\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> opened;
        ::testing::internal::CaptureStderr();
        // The fake records each URL it receives and always sets the reason, which the expected
        // messages show only when it reports failure.
        open_url_with(c.url, [&](const std::string& url, std::string& reason) {
            opened.push_back(url);
            reason = "no browser";
            return !c.system_fails;
        });
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.error) << c.url;
        EXPECT_EQ(opened, c.opened) << c.url;
    }
}

}  // namespace
}  // namespace halvrost
