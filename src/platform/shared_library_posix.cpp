/*
 * Wraps dlopen, dlsym and dlclose; the handle lives in a unique_ptr whose Close deleter calls
 * dlclose when its SharedLibrary is destroyed.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace halvrost {

std::variant<SharedLibrary, std::string> SharedLibrary::open(const std::string& file_name) {
    // RTLD_NOW makes unresolved symbols fail here rather than at first call.
    void* handle = ::dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        return std::string(reason != nullptr ? reason : file_name + ": cannot be loaded");
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::symbol(const char* name) const { return ::dlsym(handle_.get(), name); }

void SharedLibrary::Close::operator()(void* handle) const { ::dlclose(handle); }

}  // namespace halvrost
