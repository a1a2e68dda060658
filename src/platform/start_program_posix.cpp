/*
 * Starts programs with posix_spawn, passing the caller's argument vector and the inherited
 * environ, and closing every descriptor from 3 up in the child. start_program returns an id that
 * wait_for_program blocks on. start_detached_program also gives the child a new session and
 * records its pid in a mutex-guarded list. reap_detached_programs polls that list with WNOHANG,
 * dropping each pid that has ended.
 */
#include "platform/start_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <mutex>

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

// Detached programs not yet collected.
std::mutex detached_mutex;
std::vector<pid_t> detached;

std::optional<ProgramId> spawn(const std::filesystem::path& program, const std::vector<std::string>& argv,
                               bool own_session) {
    if (argv.empty()) return std::nullopt;
    // posix_spawn takes non-const char pointers, so the arguments are copied to get writable
    // storage; the pointer array ends with nullptr, as exec requires.
    std::vector<std::string> owned = argv;
    std::vector<char*> pointers;
    pointers.reserve(owned.size() + 1);
    for (std::string& argument : owned) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    SpawnActions actions;
    // If the close action cannot be set up, nothing is started, so the child never inherits other
    // descriptors.
    if (!actions.close_from(first_inherited_descriptor_limit)) return std::nullopt;
    posix_spawnattr_t attributes{};
    if (::posix_spawnattr_init(&attributes) != 0) return std::nullopt;
    // Without own_session no flag is set, and `set` is true.
    const bool set = !own_session || ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID) == 0;
    pid_t pid = 0;
    const bool started =
        set && ::posix_spawn(&pid, program.c_str(), actions.get(), &attributes, pointers.data(), environ) == 0;
    ::posix_spawnattr_destroy(&attributes);
    if (!started) return std::nullopt;
    return ProgramId{pid};
}

}  // namespace

std::optional<ProgramId> start_program(const std::filesystem::path& program, const std::vector<std::string>& argv) {
    return spawn(program, argv, false);
}

bool start_detached_program(const std::filesystem::path& program, const std::vector<std::string>& argv) {
    const std::optional<ProgramId> id = spawn(program, argv, true);
    if (!id) return false;
    const std::lock_guard lock(detached_mutex);
    detached.push_back(id->value);
    return true;
}

void reap_detached_programs() {
    const std::lock_guard lock(detached_mutex);
    std::erase_if(detached, [](pid_t pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // ECHILD means the pid is no longer this process's child, so it is dropped as well; any
        // other result keeps it for a later call.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

int wait_for_program(ProgramId id) {
    int status = 0;
    while (::waitpid(id.value, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child ended by a signal is not WIFEXITED and gives -1, like a failed wait.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace halvrost
