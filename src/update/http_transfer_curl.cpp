// The HTTP client on libcurl, loaded by the first transfer (update/curl_api.h).
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>

#include "update/curl_api.h"
#include "update/http_transfer.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Passed to CURLOPT_MAXREDIRS.
constexpr long max_redirects = 10;
// check_url compares this limit and the next one against the URL's parts; the path length includes
// "?" and the query.
constexpr std::size_t max_host_chars = 255;
constexpr std::size_t max_path_chars = 2047;
constexpr long first_success_status = 200;
constexpr long last_success_status = 299;

struct EasyCleanup {
    const CurlApi* api;
    void operator()(CURL* easy) const { api->easy_cleanup(easy); }
};
struct UrlCleanup {
    const CurlApi* api;
    void operator()(CURLU* url) const { api->url_cleanup(url); }
};
struct CurlFree {
    const CurlApi* api;
    void operator()(char* text) const { api->free(text); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;
using UrlHandle = std::unique_ptr<CURLU, UrlCleanup>;
using CurlText = std::unique_ptr<char, CurlFree>;

std::string url_part(const CurlApi& api, CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (api.url_get(url, part, &text, 0) != CURLUE_OK) return "";
    // The unique_ptr frees libcurl's copy once the string has been built from it. A part that is
    // missing or cannot be read gives an empty string.
    return CurlText(text, {&api}).get();
}

// The URL split as a request needs it, or none when it does not split or passes the limits.
struct UrlShape {
    bool https = false;
};

std::optional<UrlShape> check_url(const CurlApi& api, const std::string& url) {
    // libcurl reads the URL up to its first NUL, which would fetch a shorter URL than the one given.
    if (url.find('\0') != std::string::npos) return std::nullopt;
    UrlHandle handle(api.url(), {&api});
    // The handle is null when libcurl cannot allocate one, and that case is refused just like a
    // URL that does not parse.
    if (!handle || api.url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    const std::string scheme = url_part(api, handle.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    std::string path = url_part(api, handle.get(), CURLUPART_PATH);
    const std::string query = url_part(api, handle.get(), CURLUPART_QUERY);
    // Worked example: the path "/files/a.zip" with the query "v=2" is measured as
    // "/files/a.zip?v=2", which is 16 characters against the limit of 2047.
    if (!query.empty()) path += "?" + query;
    if (url_part(api, handle.get(), CURLUPART_HOST).size() > max_host_chars || path.size() > max_path_chars)
        return std::nullopt;
    return UrlShape{.https = scheme == "https"};
}

bool is_success(long status) { return status >= first_success_status && status <= last_success_status; }

long response_status(const CurlApi& api, CURL* easy) {
    // The status stays 0 when getinfo fails or no response arrived, and is_success rejects 0.
    long status = 0;
    api.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// What the callbacks of one transfer share.
struct Transfer {
    // A Transfer lives on run_request's stack, and its address goes to libcurl as WRITEDATA and
    // XFERINFODATA, so it must outlive easy_perform.
    const CurlApi* api = nullptr;
    CURL* easy = nullptr;
    Clock::duration timeout{};
    // It starts at the moment of construction, so a transfer that never receives a byte is timed
    // from when it was set up.
    Clock::time_point last_activity = Clock::now();
    curl_off_t bytes_seen = 0;
    bool status_checked = false;
    std::function<bool(const char* data, std::size_t size)> sink{};  // false stops the transfer
};

// The status is checked before the first body byte reaches the sink, so an error page is never
// stored.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    if (!transfer.status_checked) {
        // The status is read only on the first body call of each transfer. Returning 0, which is
        // fewer bytes than given, makes libcurl abort with a write error, so easy_perform fails.
        if (!is_success(response_status(*transfer.api, transfer.easy))) return 0;
        transfer.status_checked = true;
    }
    const std::size_t bytes = size * count;
    return transfer.sink(data, bytes) ? bytes : 0;
}

// A watchdog of its own: libcurl's total time-out would cut every long download, and its low-speed
// limit misses a server that stalls after sending some bytes.
int on_progress(void* user, curl_off_t /*download_total*/, curl_off_t downloaded, curl_off_t /*upload_total*/,
                curl_off_t uploaded) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const Clock::time_point now = Clock::now();
    // Any change in the byte counts resets the clock. Worked example: with an 8000 ms time-out and
    // the counts stuck at 4096 from 0 s on, the first call after 8 s returns 1 and libcurl aborts
    // the transfer.
    if (downloaded + uploaded != transfer.bytes_seen) {
        transfer.bytes_seen = downloaded + uploaded;
        transfer.last_activity = now;
        return 0;
    }
    return now - transfer.last_activity > transfer.timeout ? 1 : 0;
}

template <typename Value>
bool set(const Transfer& transfer, CURLoption option, Value value) {
    // True only when libcurl accepted the option.
    return transfer.api->easy_setopt(transfer.easy, option, value) == CURLE_OK;
}

bool configure(const std::string& url, const UrlShape& shape, int timeout_ms, const HttpOptions& options,
               Transfer& transfer) {
    // The && chain stops at the first option libcurl rejects. CURLOPT_CONNECTTIMEOUT_MS covers
    // only connecting, and stalls after that are left to on_progress. CURLOPT_NOPROGRESS must be 0
    // for on_progress to be called at all.
    bool ok = set(transfer, CURLOPT_URL, url.c_str()) && set(transfer, CURLOPT_PROTOCOLS_STR, "http,https") &&
              set(transfer, CURLOPT_REDIR_PROTOCOLS_STR, shape.https ? "https" : "http,https") &&
              set(transfer, CURLOPT_FOLLOWLOCATION, 1L) && set(transfer, CURLOPT_MAXREDIRS, max_redirects) &&
              set(transfer, CURLOPT_USERAGENT, http_user_agent) && set(transfer, CURLOPT_NOSIGNAL, 1L) &&
              set(transfer, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout_ms)) &&
              set(transfer, CURLOPT_SSL_VERIFYPEER, 1L) && set(transfer, CURLOPT_SSL_VERIFYHOST, 2L) &&
              set(transfer, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)) &&
              set(transfer, CURLOPT_BUFFERSIZE, static_cast<long>(transfer_chunk_bytes)) &&
              set(transfer, CURLOPT_WRITEFUNCTION, on_body) && set(transfer, CURLOPT_WRITEDATA, &transfer) &&
              set(transfer, CURLOPT_XFERINFOFUNCTION, on_progress) && set(transfer, CURLOPT_XFERINFODATA, &transfer) &&
              set(transfer, CURLOPT_NOPROGRESS, 0L);
    if (ok && !options.trusted_ca_file.empty()) ok = set(transfer, CURLOPT_CAINFO, options.trusted_ca_file.c_str());
    return ok;
}

// Runs one GET request, handing the body to the sink; true when it ended with a success status.
bool run_request(const std::string& url, int timeout_ms, const HttpOptions& options, curl_off_t max_body,
                 std::function<bool(const char*, std::size_t)> sink) {
    const CurlApi* api = curl_api();
    if (api == nullptr) return false;
    const std::optional<UrlShape> shape = check_url(*api, url);
    if (!shape) return false;
    // The easy handle is freed by its unique_ptr on every return path.
    Easy easy(api->easy_init(), {api});
    if (!easy) return false;
    Transfer transfer{
        .api = api, .easy = easy.get(), .timeout = std::chrono::milliseconds(timeout_ms), .sink = std::move(sink)};
    if (!configure(url, *shape, timeout_ms, options, transfer)) return false;
    // A max_body of 0 means no size limit, which is what http_download passes. A text fetch sets
    // the limit so libcurl can refuse a body whose declared length is too large.
    if (max_body > 0 && !set(transfer, CURLOPT_MAXFILESIZE_LARGE, max_body)) return false;
    // The status is checked here too, because a response with an empty body never reaches on_body,
    // so an error status would otherwise go unnoticed.
    return api->easy_perform(easy.get()) == CURLE_OK && is_success(response_status(*api, easy.get()));
}

}  // namespace

std::optional<std::string> http_get(const std::string& url, int timeout_ms, const HttpOptions& options) {
    std::string body;
    const bool ok = run_request(url, timeout_ms, options, static_cast<curl_off_t>(max_text_body_bytes),
                                [&body](const char* data, std::size_t size) {
                                    // Content-Length may be absent (chunked), so the cap is kept here.
                                    if (size > max_text_body_bytes - body.size()) return false;
                                    body.append(data, size);
                                    return true;
                                });
    if (!ok) return std::nullopt;
    return body;
}

bool http_download(const std::string& url, const fs::path& destination, std::uint64_t expected_size,
                   const ProgressCallback& progress, int timeout_ms, const HttpOptions& options) {
    // The destination is created or truncated before any request. Every failure after this point
    // removes it again.
    std::FILE* file = std::fopen(destination.c_str(), "wb");
    bool ok = file != nullptr;
    if (ok) {
        std::uint64_t total = 0;
        ok = run_request(url, timeout_ms, options, 0, [&](const char* data, std::size_t size) {
            if (std::fwrite(data, 1, size, file) != size) return false;
            total += size;
            // The check comes after the write, so extra bytes are written first and then disappear
            // when the whole file is removed.
            if (expected_size != 0 && total > expected_size) return false;
            // With no progress callback, the transfer simply goes on.
            return !progress || progress(total);
        });
        // fclose comes first in the expression, so the file is closed even when the request
        // failed.
        ok = std::fclose(file) == 0 && ok && (expected_size == 0 || total == expected_size);
    }
    if (!ok) {
        std::error_code ignored;
        // An error while removing the destination is ignored, because false is returned either
        // way.
        fs::remove(destination, ignored);
    }
    return ok;
}

std::optional<std::string> fetch_over_http(const std::string& url) { return http_get(url, fetch_timeout_ms); }

bool download_over_http(const std::string& url, const fs::path& destination, std::uint64_t expected_size,
                        const ProgressCallback& progress) {
    return http_download(url, destination, expected_size, progress, download_timeout_ms);
}

}  // namespace halvrost
