/*
 * Checks TLS in http_get and http_download against loopback servers that use test certificates.
 * The test authority is trusted only when its PEM file is passed through
 * HttpOptions::trusted_ca_file. Without that option, or with a certificate for another name, the
 * call fails before any request is sent. A redirect from https to plain http is refused, while a
 * relative redirect on the same https server is followed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/loopback_server.h"
#include "support/temp_dir.h"
#include "support/test_certificates.h"
#include "update/http_transfer.h"

namespace halvrost {
namespace {

using testing::LoopbackServer;
using testing::test_certificates;

using testing::loopback_timeout_ms;

// The test authority, trusted through the options only.
class Https : public ::testing::Test {
protected:
    // Writes the authority's PEM into the fixture's temporary folder before each test;
    // trusting_test_ca points HttpOptions at that file.
    Https() { std::ofstream(ca_file_) << test_certificates().authority_pem; }
    HttpOptions trusting_test_ca() const { return {.trusted_ca_file = ca_file_}; }

private:
    testing::TempDir dir_;
    // Declared after dir_, so dir_ is already constructed when this initializer reads it.
    std::filesystem::path ca_file_ = dir_ / "authority.pem";
};

TEST_F(Https, VerifiesTheCertificateAndTheName) {
    LoopbackServer loopback(test_certificates().loopback);
    LoopbackServer other_name(test_certificates().other_name);
    loopback.script("/doc", {.body = "secure"});
    other_name.script("/doc", {.body = "secure"});

    EXPECT_EQ(http_get(loopback.url("/doc"), loopback_timeout_ms, trusting_test_ca()), "secure");
    EXPECT_EQ(http_get(loopback.url("/doc"), loopback_timeout_ms), std::nullopt);  // untrusted authority
    EXPECT_EQ(http_get(other_name.url("/doc"), loopback_timeout_ms, trusting_test_ca()), std::nullopt);
    // Only the trusted call reached the handler. A failed verification ends before any request, so
    // other_name receives none.
    EXPECT_EQ(loopback.requests(), 1);
    EXPECT_EQ(other_name.requests(), 0);
}

TEST_F(Https, DownloadOverTls) {
    testing::TempDir dir;
    LoopbackServer server(test_certificates().loopback);
    server.script("/package", {.body = std::string(150000, 'p')});
    EXPECT_TRUE(http_download(server.url("/package"), dir / "package", 150000, nullptr, loopback_timeout_ms,
                              trusting_test_ca()));
    // Without the options the same download fails and leaves no file.
    EXPECT_FALSE(http_download(server.url("/package"), dir / "again", 150000, nullptr, loopback_timeout_ms));
    EXPECT_FALSE(std::filesystem::exists(dir / "again"));
}

TEST_F(Https, RedirectsStayOnHttps) {
    LoopbackServer secure(test_certificates().loopback);
    LoopbackServer plain;
    plain.script("/package", {.body = "in the clear"});
    secure.script("/package", {.body = "secure"});
    secure.script("/down", {.status = 302, .location = plain.url("/package")});
    secure.script("/moved", {.status = 307, .location = "/package"});

    EXPECT_EQ(http_get(secure.url("/moved"), loopback_timeout_ms, trusting_test_ca()), "secure");
    EXPECT_EQ(http_get(secure.url("/down"), loopback_timeout_ms, trusting_test_ca()), std::nullopt);
    // The plain server got no request, so the redirect to http was refused before it was followed.
    EXPECT_EQ(plain.requests(), 0);
}

}  // namespace
}  // namespace halvrost
