#include "platform/start_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace halvrost {

namespace {

constexpr int first_inherited_descriptor_limit = 3;  // standard input, output and error stay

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

std::optional<ProgramId> start_program(const std::filesystem::path& program, const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    std::vector<std::string> owned = argv;
    std::vector<char*> pointers;
    pointers.reserve(owned.size() + 1);
    for (std::string& argument : owned) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    SpawnActions actions;
    if (!actions.close_from(first_inherited_descriptor_limit)) return std::nullopt;
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), actions.get(), nullptr, pointers.data(), environ) != 0)
        return std::nullopt;
    return ProgramId{pid};
}

int wait_for_program(ProgramId id) {
    int status = 0;
    while (::waitpid(id.value, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace halvrost
