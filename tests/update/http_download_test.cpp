/*
 * Runs http_download against a scripted loopback server and checks that a file is stored only on
 * full success. Failure can come from a size mismatch, a non-2xx status, a truncated body, a
 * progress callback that returns false, an unwritable path or a stall; each one must leave no file
 * behind, even over an older one. Progress reports running totals, in steps no larger than
 * transfer_chunk_bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "support/file_text.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"
#include "update/http_transfer.h"

namespace halvrost {
namespace {

using testing::read_text;

using testing::LoopbackServer;
using testing::ScriptedResponse;

using testing::loopback_timeout_ms;

// Each byte depends only on its index, so a stored file can be compared with the scripted body
// byte for byte.
std::string package_bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST(HttpDownload, ExpectedSizes) {
    const std::string body = package_bytes(200000);
    struct Case {
        const char* name;
        ScriptedResponse response;
        // This is the size passed to http_download. The cases show that 0 accepts any length,
        // while a nonzero value must match the body exactly, one byte short or over.
        std::uint64_t expected;
        bool stored;
    } cases[] = {
        {"right size", {.body = body}, body.size(), true},
        {"right size, chunked", {.body = body, .chunked = true}, body.size(), true},
        {"size unknown", {.body = body}, 0, true},
        {"empty body, size unknown", {.body = ""}, 0, true},
        {"one byte less", {.body = body.substr(1)}, body.size(), false},
        {"one byte more", {.body = body + "x"}, body.size(), false},
        {"one byte more, chunked", {.body = body + "x", .chunked = true}, body.size(), false},
        {"cut short of its length", {.body = body, .content_length = body.size() + 10}, 0, false},
        {"404", {.status = 404, .body = body}, 0, false},
        {"300", {.status = 300, .body = body}, body.size(), false},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        LoopbackServer server;
        server.script("/package", c.response);
        const std::filesystem::path destination = dir / "package.tar.gz";
        std::vector<std::uint64_t> progress;
        const bool stored = http_download(
            server.url("/package"), destination, c.expected,
            [&](std::uint64_t total) {
                progress.push_back(total);
                return true;
            },
            loopback_timeout_ms);
        EXPECT_EQ(stored, c.stored) << c.name;
        // Each failing case must also leave no file at the destination, so partial writes are
        // removed.
        EXPECT_EQ(std::filesystem::exists(destination), c.stored) << c.name;
        if (!c.stored) continue;
        EXPECT_EQ(read_text(destination), c.response.body) << c.name;
        // An empty body need not produce any progress call, so the progress checks stop here.
        if (c.response.body.empty()) continue;
        ASSERT_FALSE(progress.empty()) << c.name;
        EXPECT_EQ(progress.back(), c.response.body.size()) << c.name;
        // progress holds running totals, and each difference between them is one delivery. For
        // example, totals 5 and 12 give steps 5 and 7. Each step must be above zero and no more
        // than transfer_chunk_bytes.
        for (std::size_t i = 0; i < progress.size(); ++i) {
            const std::uint64_t chunk = progress[i] - (i == 0 ? 0 : progress[i - 1]);
            EXPECT_GT(chunk, 0u) << c.name;
            EXPECT_LE(chunk, transfer_chunk_bytes) << c.name;
        }
    }
}

TEST(HttpDownload, StoppedByProgressLeavesNoFile) {
    testing::TempDir dir;
    LoopbackServer server;
    server.script("/package", {.body = package_bytes(300000)});
    const std::filesystem::path destination = dir / "package";
    int calls = 0;
    EXPECT_FALSE(http_download(
        server.url("/package"), destination, 0,
        [&](std::uint64_t) {
            ++calls;
            return false;
        },
        loopback_timeout_ms));
    // The callback returns false on its first call, and no second call follows. The transfer
    // therefore ends right there.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST(HttpDownload, ReplacesAnOldFileAndRemovesItOnFailure) {
    testing::TempDir dir;
    LoopbackServer server;
    server.script("/small", {.body = "new"});
    const std::filesystem::path destination = dir / "package";
    // The old content is longer than "new", so the exact comparison below shows the file is
    // truncated rather than written over in place.
    std::ofstream(destination) << "an older and longer content";
    // download_over_http takes no timeout argument, unlike http_download.
    EXPECT_TRUE(download_over_http(server.url("/small"), destination, 3, nullptr));
    EXPECT_EQ(read_text(destination), "new");
    EXPECT_FALSE(download_over_http(server.url("/missing"), destination, 0, nullptr));
    // A failed download also removes the file that an earlier call stored.
    EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST(HttpDownload, UnwritableDestinationFails) {
    testing::TempDir dir;
    LoopbackServer server;
    server.script("/package", {.body = "bytes"});
    // The missing folder is not created. A request count of 0 shows the destination is opened
    // before any connection is made.
    EXPECT_FALSE(http_download(server.url("/package"), dir / "no-folder" / "package", 0, nullptr, loopback_timeout_ms));
    EXPECT_EQ(server.requests(), 0);
}

TEST(HttpDownload, AStalledServerFailsAndLeavesNoFile) {
    testing::TempDir dir;
    LoopbackServer server;
    // The server sends 70000 of 100000 bytes, then pauses for 4000 ms. With a 600 ms timeout the
    // call must give up within 600 + 1500 ms, long before the pause ends.
    server.script("/package", {.body = package_bytes(100000), .stall_after = 70000, .stall_ms = 4000});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(http_download(server.url("/package"), dir / "package", 0, nullptr, 600));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600 + 1500));
    EXPECT_FALSE(std::filesystem::exists(dir / "package"));
}

}  // namespace
}  // namespace halvrost
