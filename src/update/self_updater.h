#pragma once
// SelfUpdater: installs a newer release over the program's own files. It takes the package built for
// this system and the release's checksum list, downloads the package into a work folder of its own
// inside ".update" of the install folder, checks its SHA-256 against the list before anything is
// unpacked, unpacks it into the work folder's "files" and replaces the program's files in place,
// keeping the old ones as ".old" (install_folder.h). It runs once per object, on a worker thread or
// on the caller's. Each object's work folder is its own, as an updater let go while it downloads
// still runs until its next progress report and then removes its work folder, while a newer one
// may be downloading already; ".update" goes with the last of them.
//
// Failures are never exceptions (only a thread that cannot be started is): the status records the
// error kind and message, and "update failed: <message>\n" goes to standard error (not for a cancel
// seen right after the checksum).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "gamedata/news_records.h"
#include "update/online_endpoints.h"
#include "update/release_info.h"
#include "update/transfer_hooks.h"

namespace halvrost {

// The largest package the updater downloads and reads; a download past it is cancelled.
inline constexpr std::uint64_t largest_update_package = 134217728;  // 128 MiB

class SelfUpdater {
public:
    // A copy of the state's phase, byte counts, error kind and message.
    using Status = InstallStatus;

    enum Phase : std::int32_t { idle = 0, downloading = 1, installing = 2, installed = 3, failed = 4 };
    enum ErrorKind : std::int32_t { none = 0, no_package = 1, transfer = 2, checksum = 3, install = 4 };

    // Shared by the owner and the worker; every field but `cancel` under `mutex`.
    struct State {
        std::mutex mutex;
        std::int32_t phase = idle;
        std::uint64_t done = 0;
        std::uint64_t total = 0;
        std::int32_t error = none;
        std::string message;
        bool started = false;
        std::atomic<bool> cancel = false;
    };

    // Package and checksum-list URLs must lie under `download_prefix`.
    SelfUpdater(UpdateHooks hooks, std::filesystem::path install_folder, std::string executable_name,
                std::string asset_suffix, std::string download_prefix = build_endpoints().release_download_prefix);
    // Cancels. A worker that installs is waited for; one that downloads is let go and stops at its
    // next progress report, keeping the state alive on its own.
    ~SelfUpdater();
    SelfUpdater(const SelfUpdater&) = delete;
    SelfUpdater& operator=(const SelfUpdater&) = delete;

    // Runs the update once per object; a later call does nothing. Synchronous: on this thread, and
    // returns when it has ended. Otherwise on a worker thread (std::system_error when none can be
    // started).
    void start(const ReleaseInfo& release, bool synchronous);
    Status status() const;
    // Asks the update to stop; it has effect only while downloading.
    void cancel() { state_->cancel.exchange(true); }
    // True when the release offers a package and a checksum list for this build and the executable
    // name is usable (not empty, not ending in ".old").
    bool has_package(const ReleaseInfo& release) const;
    // ".update/<n>" of the install folder, n counting the updaters made by this process from 1.
    const std::filesystem::path& work_folder() const { return work_folder_; }

private:
    // Copies of what one run works with, so a detached worker owns everything it reads.
    struct Job {
        UpdateHooks hooks;
        std::filesystem::path install_folder;
        std::filesystem::path work_folder;
        std::string executable_name;
        std::string asset_suffix;
        std::string download_prefix;
        ReleaseInfo release;
    };
    static void run(const std::shared_ptr<State>& state, const Job& job);

    UpdateHooks hooks_;
    std::filesystem::path install_folder_;
    std::string executable_name_;
    std::string asset_suffix_;
    std::string download_prefix_;
    std::filesystem::path work_folder_;
    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace halvrost
