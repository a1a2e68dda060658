// The worker of SelfUpdater: pick, fetch the checksum, download, verify, unpack, replace.
#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "update/checksums.h"
#include "update/file_ops.h"
#include "update/install_folder.h"
#include "update/package_readers.h"
#include "update/self_updater.h"
#include "update/update_assets.h"
#include "update/update_package_files.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

constexpr auto executable_mode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;  // 0755
constexpr auto data_mode =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;  // 0644

// One run's view of the shared state: ends it with a failure or a success.
class RunState {
public:
    RunState(const std::shared_ptr<SelfUpdater::State>& state, fs::path work_folder)
        : state_(*state), work_folder_(std::move(work_folder)) {}

    void fail(std::int32_t kind, const std::string& message) {
        std::fprintf(stderr, "update failed: %s\n", message.c_str());
        record_failure(kind, message);
    }
    void fail_and_clean(std::int32_t kind, const std::string& message) {
        clean();
        fail(kind, message);
    }
    // Removes the work folder, and ".update" when no other run's folder is left in it.
    void clean() const {
        remove_tree(work_folder_);
        remove_entry(work_folder_.parent_path());
    }
    void record_failure(std::int32_t kind, const std::string& message) {
        const std::lock_guard lock(state_.mutex);
        state_.phase = SelfUpdater::failed;
        state_.error = kind;
        state_.message = message;
    }
    void set_total(std::uint64_t total) {
        const std::lock_guard lock(state_.mutex);
        state_.total = total;
    }
    void set_installed() {
        const std::lock_guard lock(state_.mutex);
        state_.phase = SelfUpdater::installed;
    }
    bool cancelled() const { return state_.cancel.load(); }
    // The last point where a cancel counts: under the mutex, so the owner's destructor, which cancels
    // before it reads the phase, either sees "installing" and waits, or the run sees the cancel.
    bool begin_installing() {
        const std::lock_guard lock(state_.mutex);
        if (state_.cancel.load()) {
            clean();
            state_.phase = SelfUpdater::failed;
            state_.error = SelfUpdater::transfer;
            state_.message = "cancelled";
            return false;
        }
        state_.phase = SelfUpdater::installing;
        return true;
    }
    ProgressCallback progress() {
        return [this](std::uint64_t stored) {
            const std::lock_guard lock(state_.mutex);
            state_.done = stored;
            if (stored > largest_update_package) state_.cancel.exchange(true);
            return !state_.cancel.load();
        };
    }

private:
    SelfUpdater::State& state_;
    fs::path work_folder_;
};

// Stores each package entry below `files`, once per relative path (a later entry's bytes win).
class EntryStore {
public:
    EntryStore(fs::path files, std::string executable_name)
        : files_(std::move(files)), executable_name_(std::move(executable_name)) {}

    bool operator()(ArchiveEntry& entry) {
        if (entry.is_directory) return true;
        const auto relative = package_entry_path(entry.path);
        if (!relative) return true;
        const fs::path target = files_ / fs::path(*relative);
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (error || !write_whole_file(target, entry.data)) {
            error_ = "cannot write " + target.string();
            return false;
        }
        // The bytes are written without a mode; the program and the entries marked executable must
        // keep their execute bit, or the restart fails.
        const bool runs = *relative == executable_name_ || entry.executable;
        fs::permissions(target, runs ? executable_mode : data_mode, error);
        if (std::find(paths_.begin(), paths_.end(), *relative) == paths_.end()) paths_.push_back(*relative);
        return true;
    }

    std::vector<std::string>& paths() { return paths_; }
    const std::string& error() const { return error_; }

private:
    fs::path files_;
    std::string executable_name_;
    std::vector<std::string> paths_;
    std::string error_;
};

std::string checksum_mismatch(const std::string& name, const std::string& digest, const std::string& expected) {
    return "checksum of " + name + " is " + digest + ", expected " + expected;
}

}  // namespace

void SelfUpdater::run(const std::shared_ptr<State>& shared, const Job& job) {
    const fs::path& work_folder = job.work_folder;
    RunState state(shared, work_folder);
    const auto package = find_package_asset(job.release, job.asset_suffix, job.download_prefix);
    const auto sums = find_checksum_asset(job.release, job.download_prefix);
    if (!package || !sums || !job.hooks.fetch || !job.hooks.download)
        return state.fail(no_package, "the release has no package for this system");

    const auto list = job.hooks.fetch(sums->url);
    const auto expected = list ? checksum_for(*list, package->name) : std::nullopt;
    if (!expected) return state.fail(transfer, "no checksum of " + package->name);
    if (state.cancelled()) return state.fail(transfer, "cancelled");

    remove_tree(work_folder);
    const fs::path files = work_folder / "files";
    std::error_code error;
    fs::create_directories(files, error);
    if (error) return state.fail(install, "cannot create " + work_folder.string() + ": " + error.message());

    state.set_total(package->size);
    const fs::path package_file = work_folder / "package";
    if (!job.hooks.download(package->url, package_file, package->size, state.progress()))
        return state.fail_and_clean(transfer, state.cancelled() ? "cancelled" : "cannot download " + package->url);
    const auto digest = sha256_file(package_file);
    if (digest != expected)
        return state.fail_and_clean(checksum, checksum_mismatch(package->name, digest.value_or(""), *expected));
    if (!state.begin_installing()) return;

    const auto bytes = read_file_up_to(package_file, largest_update_package);
    if (!bytes) return state.fail_and_clean(install, "cannot read the package");
    // What is unpacked is hashed again, so a file changed on disk since the check is never installed.
    Sha256 rehash;
    rehash.update(*bytes);
    const std::string hashed = rehash.finish();
    if (hashed != *expected) return state.fail_and_clean(checksum, checksum_mismatch(package->name, hashed, *expected));

    EntryStore store(files, job.executable_name);
    const bool is_gzip_tar = !package->name.ends_with(".zip");
    const UnpackResult unpacked = unpack_package(*bytes, is_gzip_tar, std::ref(store));
    if (!unpacked.ok) return state.fail_and_clean(install, store.error().empty() ? unpacked.error : store.error());

    std::vector<std::string>& paths = store.paths();
    if (std::find(paths.begin(), paths.end(), job.executable_name) == paths.end())
        return state.fail_and_clean(install, "the package holds no " + job.executable_name);
    // The running program is replaced last.
    std::stable_partition(paths.begin(), paths.end(),
                          [&](const std::string& path) { return path != job.executable_name; });
    std::vector<fs::path> backups;
    std::string replace_error;
    if (!replace_files(files, job.install_folder, paths, backups, replace_error))
        return state.fail_and_clean(install, replace_error);
    write_backup_list(job.install_folder, backups);
    state.clean();
    state.set_installed();
}

}  // namespace halvrost
