#pragma once
// A shared library loaded while the program runs, for a dependency that only some runs need: the
// program starts without it and loads it on first use.

#include <memory>
#include <string>
#include <variant>

namespace halvrost {

class SharedLibrary {
public:
    // The library of that file name, searched as the system loader does, with every symbol bound
    // at once; or the loader's reason why it cannot be loaded.
    static std::variant<SharedLibrary, std::string> open(const std::string& file_name);

    // The address of the named function or object; null when the library has none of that name.
    void* symbol(const char* name) const;

private:
    struct Close {
        void operator()(void* handle) const;
    };
    explicit SharedLibrary(void* handle) : handle_(handle) {}

    std::unique_ptr<void, Close> handle_;
};

}  // namespace halvrost
