#pragma once
// libcurl's functions as the HTTP client uses them, looked up in the library loaded while the
// program runs. The programs do not link libcurl: starting them never pays for loading it and the
// thirty-odd libraries it pulls in, and the first online transfer loads it.

#include <curl/curl.h>

#include <string>
#include <variant>

#include "platform/shared_library.h"

namespace halvrost {

inline constexpr const char* curl_library_name = "libcurl.so.4";

struct CurlApi {
    SharedLibrary library;
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_free) free = nullptr;
};

// Loads the library, looks up every function and prepares libcurl (curl_global_init). Otherwise
// the reason: the system loader's text, "<library> has no <function>", or
// "<library> cannot be prepared".
std::variant<CurlApi, std::string> load_curl_api(const std::string& library);

// The program's one CurlApi, loaded by the first call from any thread (libcurl's preparation is
// thread-safe from version 7.84). Null when it cannot be loaded; the first call then writes
// "online transfers are unavailable: <reason>" to standard error. Never unloaded: a detached fetch
// may still be running while the program ends.
const CurlApi* curl_api();

}  // namespace halvrost
