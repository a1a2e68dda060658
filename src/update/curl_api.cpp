/*
 * Loads libcurl while the program runs and resolves the functions the HTTP client calls; curl_api
 * hands out one shared instance, made on first use. load_curl_api opens the library and fills
 * every pointer through a chained FunctionLookup. It calls global_init only when all the pointers
 * were found. load_program_api turns a failure into a line on standard error and a null pointer.
 */
#include "update/curl_api.h"

#include <cstdio>

namespace halvrost {

namespace {

// Looks functions up by name, remembering the first that the library lacks.
struct FunctionLookup {
    const SharedLibrary& library;
    std::string missing{};

    template <typename Function>
    FunctionLookup& operator()(const char* name, Function& function) {
        // A missing symbol leaves its pointer null. Only the first missing name is recorded, and
        // the chain goes on looking up the rest.
        function = reinterpret_cast<Function>(library.symbol(name));
        if (function == nullptr && missing.empty()) missing = name;
        return *this;
    }
};

const CurlApi* load_program_api() {
    auto loaded = load_curl_api(curl_library_name);
    if (auto* reason = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "online transfers are unavailable: %s\n", reason->c_str());
        return nullptr;
    }
    // This heap object is never deleted.
    return new CurlApi(std::move(std::get<CurlApi>(loaded)));  // kept to the end, see the header
}

}  // namespace

std::variant<CurlApi, std::string> load_curl_api(const std::string& library) {
    auto opened = SharedLibrary::open(library);
    if (auto* reason = std::get_if<std::string>(&opened)) return std::move(*reason);
    CurlApi api{.library = std::move(std::get<SharedLibrary>(opened))};
    FunctionLookup look_up{.library = api.library};
    look_up("curl_global_init", api.global_init)("curl_easy_init", api.easy_init)(
        "curl_easy_cleanup", api.easy_cleanup)("curl_easy_setopt", api.easy_setopt)(
        "curl_easy_getinfo", api.easy_getinfo)("curl_easy_perform", api.easy_perform)("curl_url", api.url)(
        "curl_url_cleanup", api.url_cleanup)("curl_url_set", api.url_set)("curl_url_get", api.url_get)(
        "curl_free", api.free);
    // The check comes before global_init, so global_init is never called through a null pointer.
    if (!look_up.missing.empty()) return library + " has no " + look_up.missing;
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return library + " cannot be prepared";
    return api;
}

const CurlApi* curl_api() {
    // A function-local static is initialised once, even when first calls race. A failed load is
    // cached too, so later calls return null without trying again.
    static const CurlApi* const api = load_program_api();
    return api;
}

}  // namespace halvrost
