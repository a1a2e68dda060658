// The thread tests' guard, as the main of the other update tests sets it: every proxy variable
// points at a closed local port, so a request meant for a test's loopback server never leaves the
// machine.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ProxyGuard : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::setenv(name, "http://127.0.0.1:9", 1);
        for (const char* name : {"no_proxy", "NO_PROXY"}) ::setenv(name, "127.0.0.1,localhost,::1", 1);
    }
};

[[maybe_unused]] ::testing::Environment* const proxy_guard = ::testing::AddGlobalTestEnvironment(new ProxyGuard);

}  // namespace
