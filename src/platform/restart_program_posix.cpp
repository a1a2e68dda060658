#include "platform/restart_program.h"

#include <spawn.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace halvrost {

namespace {

constexpr int first_inherited_descriptor_limit = 3;  // standard input, output and error stay

// The current argument vector: /proc/self/cmdline holds each argument followed by a NUL.
std::vector<std::string> current_arguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        const std::size_t stop = end == std::string::npos ? all.size() : end;
        arguments.push_back(all.substr(start, stop - start));
        start = stop + 1;
    }
    return arguments;
}

// Owns the spawn file actions for one call.
class SpawnActions {
public:
    SpawnActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnActions() {
        if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    bool close_from(int first) {
        return ok_ && ::posix_spawn_file_actions_addclosefrom_np(&actions_, first) == 0;
    }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

}  // namespace

bool restart_program(const std::filesystem::path& executable) {
    std::vector<std::string> arguments = current_arguments();
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    SpawnActions actions;
    if (!actions.close_from(first_inherited_descriptor_limit)) return false;
    pid_t pid = 0;
    return ::posix_spawn(&pid, executable.c_str(), actions.get(), nullptr, argv.data(), environ) == 0;
}

}  // namespace halvrost
