#pragma once
// GET requests over HTTP and HTTPS: a body as text, or a body stored in a file. Each call blocks,
// opens and closes its own connection and keeps no shared state, so several threads may transfer
// at once. None throws: a fetch gives no value and a download gives false, also when the HTTP
// library cannot be loaded (the first transfer loads it and says why it cannot on standard error).
//
// A request succeeds only with a final status of 200 to 299. Redirects are followed (at most 10;
// from https only to https); only http and https are ever fetched. HTTPS peers are always
// verified (certificate chain and host name, TLS 1.2 or newer). The time-out applies to each step
// on its own: connecting, and every wait for the next byte; a long transfer that keeps moving never
// times out. A URL whose host passes 255 characters or whose path passes 2047 is refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "update/transfer_hooks.h"

namespace halvrost {

inline constexpr int fetch_timeout_ms = 8000;
inline constexpr int download_timeout_ms = 15000;
inline constexpr std::size_t max_text_body_bytes = 1048576;  // a larger text body fails
inline constexpr const char* http_user_agent = "halvrost-ashgrave";

// For tests only: a certificate authority file to trust in place of the system's.
struct HttpOptions {
    std::filesystem::path trusted_ca_file{};
};

// The body of a GET request, at most 1048576 bytes.
std::optional<std::string> http_get(const std::string& url, int timeout_ms, const HttpOptions& options = {});

// Creates or truncates the destination, then stores the body there in chunks of at most 65536
// bytes, calling progress with the running total after each (false stops). True only when the
// whole body arrived, every write and the close succeeded, and the total equals expected_size
// unless that is 0. On every false result the destination is removed.
bool http_download(const std::string& url, const std::filesystem::path& destination, std::uint64_t expected_size,
                   const ProgressCallback& progress, int timeout_ms, const HttpOptions& options = {});

// http_get with 8000 ms.
std::optional<std::string> fetch_over_http(const std::string& url);

// http_download with 15000 ms.
bool download_over_http(const std::string& url, const std::filesystem::path& destination, std::uint64_t expected_size,
                        const ProgressCallback& progress);

}  // namespace halvrost
