/*
 * Checks that load_curl_api, given a library it cannot use, returns the reason as the string
 * alternative of its result. That reason is the loader's own message when the file cannot be
 * opened, and a named missing curl_global_init when the library opens but is not libcurl.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "update/curl_api.h"

namespace halvrost {
namespace {

struct UnusableLibrary {
    const char* name;
    const char* library;
    const char* reason;
};

TEST(CurlApi, AnUnusableLibraryGivesTheReason) {
    const UnusableLibrary cases[] = {
        {"missing", "libhalvrost-missing.so.4",
         "libhalvrost-missing.so.4: cannot open shared object file: No such file or directory"},
        {"not libcurl", "libc.so.6", "libc.so.6 has no curl_global_init"},
    };
    for (const UnusableLibrary& c : cases) {
        const auto loaded = load_curl_api(c.library);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.name;
        EXPECT_EQ(std::get<std::string>(loaded), c.reason) << c.name;
    }
}

}  // namespace
}  // namespace halvrost
