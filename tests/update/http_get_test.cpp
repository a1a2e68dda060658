/*
 * Checks http_get against a loopback server. A 2xx response returns its body, which may be empty
 * or contain NUL bytes, up to exactly max_text_body_bytes. Every other status, an over-long or
 * truncated body, a bad URL, a refused scheme or a stall gives nullopt. Redirects are followed up
 * to ten times. fetch_over_http is checked through the raw request line and headers the server
 * records.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "support/loopback_server.h"
#include "update/http_transfer.h"

namespace halvrost {
namespace {

using testing::LoopbackServer;
using testing::ScriptedResponse;

using testing::loopback_timeout_ms;

TEST(HttpGet, StatusesAndBodies) {
    // A body of exactly max_text_body_bytes passes; one more byte fails whether the length is
    // announced or the body is chunked.
    const std::string mib(max_text_body_bytes, 'x');
    struct Case {
        const char* name;
        ScriptedResponse response;
        // nullopt means http_get must fail; a string means it must return exactly that body,
        // including an empty one.
        std::optional<std::string> body;
    } cases[] = {
        {"200", {.body = "hello"}, "hello"},
        {"299", {.status = 299, .body = "edge"}, "edge"},
        {"204 without a body", {.status = 204}, ""},
        {"200 empty", {.body = ""}, ""},
        {"199 then close", {.status = 199, .body = "interim"}, std::nullopt},
        {"300 with a body", {.status = 300, .body = "choices"}, std::nullopt},
        {"404", {.status = 404, .body = "missing"}, std::nullopt},
        {"500", {.status = 500}, std::nullopt},
        {"exactly 1 MiB", {.body = mib}, mib},
        {"exactly 1 MiB chunked", {.body = mib, .chunked = true}, mib},
        {"1 MiB + 1 with its length", {.body = mib + "y"}, std::nullopt},
        {"1 MiB + 1 chunked", {.body = mib + "y", .chunked = true}, std::nullopt},
        {"cut short of its length", {.body = "12345", .content_length = 10}, std::nullopt},
        {"chunked, body with NUL bytes", {.body = std::string("a\0b\xFF", 4), .chunked = true}, std::string("a\0b\xFF", 4)},
    };
    for (const Case& c : cases) {
        LoopbackServer server;
        server.script("/doc", c.response);
        EXPECT_EQ(http_get(server.url("/doc"), loopback_timeout_ms), c.body) << c.name;
    }
}

TEST(HttpGet, FollowsRedirects) {
    LoopbackServer server;
    server.script("/old", {.status = 302, .location = "/hop"});
    server.script("/hop", {.status = 301, .location = server.url("/new")});
    server.script("/new", {.body = "moved"});
    EXPECT_EQ(http_get(server.url("/old"), loopback_timeout_ms), "moved");
}

TEST(HttpGet, EndlessRedirectsFail) {
    LoopbackServer server;
    server.script("/loop", {.status = 302, .location = "/loop"});
    EXPECT_EQ(http_get(server.url("/loop"), loopback_timeout_ms), std::nullopt);
    // The self-redirect is followed ten times. The eleventh response, another redirect, ends the
    // call with no value.
    EXPECT_EQ(server.requests(), 11);  // the first request and 10 redirects
}

TEST(HttpGet, RefusedUrls) {
    LoopbackServer server;
    // A slash plus 2046 characters is the longest path here that passes. One more character, or
    // 2040 characters with an eight-character query, is refused.
    server.script("/" + std::string(2046, 'p'), {.body = "longest"});
    EXPECT_EQ(http_get(server.url("/" + std::string(2046, 'p')), loopback_timeout_ms), "longest");
    const char* refused[] = {"", "no scheme", "file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"};
    for (const char* url : refused) EXPECT_EQ(http_get(url, loopback_timeout_ms), std::nullopt) << url;
    EXPECT_EQ(http_get(server.url("/" + std::string(2047, 'p')), loopback_timeout_ms), std::nullopt);
    EXPECT_EQ(http_get(server.url("/" + std::string(2040, 'p') + "?q=12345"), loopback_timeout_ms), std::nullopt);
    // A host name of 256 characters is refused.
    EXPECT_EQ(http_get("http://" + std::string(256, 'h') + "/", loopback_timeout_ms), std::nullopt);
    server.script("/a", {.body = "shorter URL"});
    // The appended NUL and byte lengthen a URL that would otherwise be valid, and the call must
    // still fail rather than fetch /a.
    EXPECT_EQ(http_get(server.url("/a") + std::string("\0b", 2), loopback_timeout_ms), std::nullopt);
    // Only the first, longest accepted URL reached the server. Every refused URL failed without
    // sending a request.
    EXPECT_EQ(server.requests(), 1);
}

TEST(HttpGet, NobodyListening) {
    std::string url;
    {
        // The server is destroyed when this block ends, so the URL points at a port nobody listens
        // on.
        LoopbackServer gone;
        url = gone.url("/doc");
    }
    EXPECT_EQ(http_get(url, loopback_timeout_ms), std::nullopt);
}

TEST(HttpGet, RedirectToAnotherSchemeIsRefused) {
    LoopbackServer server;
    server.script("/file", {.status = 302, .location = "file:///etc/hostname"});
    // A redirect may not switch to a scheme that a direct call would refuse.
    EXPECT_EQ(http_get(server.url("/file"), loopback_timeout_ms), std::nullopt);
}

TEST(HttpGet, AStalledServerFailsSoonAfterTheTimeOut) {
    constexpr int short_timeout_ms = 600;
    struct Case {
        const char* name;
        ScriptedResponse response;
    } cases[] = {
        {"after the headers", {.body = "late", .stall_ms = 4000}},
        {"in the body", {.body = std::string(5000, 'b'), .stall_after = 2000, .stall_ms = 4000}},
    };
    for (const Case& c : cases) {
        LoopbackServer server;
        server.script("/slow", c.response);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(http_get(server.url("/slow"), short_timeout_ms), std::nullopt) << c.name;
        // The allowance of 1500 ms beyond the timeout bounds how late the failure may come; the
        // 4000 ms stall lasts far longer.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(short_timeout_ms + 1500)) << c.name;
    }
}

TEST(HttpGet, ASlowServerThatKeepsSendingIsNotCut) {
    LoopbackServer server;
    // The pause of 400 ms after 5 bytes stays under the 1000 ms timeout, so the whole body must
    // arrive.
    server.script("/slow", {.body = "first, then the rest", .stall_after = 5, .stall_ms = 400});
    EXPECT_EQ(http_get(server.url("/slow"), 1000), "first, then the rest");
}

TEST(HttpGet, PlainRequestWithItsUserAgent) {
    LoopbackServer server;
    server.script("/doc?x=1", {.body = "ok"});
    EXPECT_EQ(fetch_over_http(server.url("/doc?x=1")), "ok");
    const std::string request = server.last_request();
    EXPECT_TRUE(request.starts_with("GET /doc?x=1 HTTP/1.1\r\n")) << request;
    EXPECT_NE(request.find("\r\nUser-Agent: halvrost-ashgrave\r\n"), std::string::npos) << request;
    // The request must carry exactly this User-Agent line and no Accept-Encoding header.
    EXPECT_EQ(request.find("Accept-Encoding"), std::string::npos) << request;
}

}  // namespace
}  // namespace halvrost
