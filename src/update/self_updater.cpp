/*
 * The owner side of SelfUpdater. Construction picks a numbered work folder; start resets the
 * shared State under its mutex and runs the job on this thread or on a worker; status copies the
 * State under the same mutex. The worker gets copies in a Job plus the shared_ptr, so it needs
 * nothing from the object once detached.
 */
#include "update/self_updater.h"

#include <atomic>

#include "update/install_folder.h"
#include "update/update_assets.h"

namespace halvrost {

namespace {

std::filesystem::path own_work_folder(const std::filesystem::path& install_folder) {
    // Static and atomic, so updaters made on any thread get distinct numbers; the first one gets
    // 1.
    static std::atomic<std::uint64_t> updaters_made = 0;
    return install_folder / update_files::work_folder / std::to_string(++updaters_made);
}

}  // namespace

SelfUpdater::SelfUpdater(UpdateHooks hooks, std::filesystem::path install_folder, std::string executable_name,
                         std::string asset_suffix, std::string download_prefix)
    : hooks_(std::move(hooks)),
      install_folder_(std::move(install_folder)),
      executable_name_(std::move(executable_name)),
      asset_suffix_(std::move(asset_suffix)),
      download_prefix_(std::move(download_prefix)),
      work_folder_(own_work_folder(install_folder_)),
      state_(std::make_shared<State>()) {}

SelfUpdater::~SelfUpdater() {
    // The cancel comes first: a worker that has not yet begun installing sees it under the mutex
    // and never begins, so letting it go cannot leave a half-replaced program behind.
    state_->cancel.exchange(true);
    if (!worker_.joinable()) return;
    std::int32_t phase = idle;
    {
        const std::lock_guard lock(state_->mutex);
        phase = state_->phase;
    }
    // The phase is read after the cancel. "installing" means begin_installing has already passed,
    // so the worker must be waited for; otherwise it is detached and keeps its own shared_ptr to
    // the state.
    if (phase == installing)
        worker_.join();
    else
        worker_.detach();
}

void SelfUpdater::start(const ReleaseInfo& release, bool synchronous) {
    {
        const std::lock_guard lock(state_->mutex);
        // A second call returns here, so each object runs at most one update.
        if (state_->started) return;
        state_->started = true;
        state_->done = 0;
        state_->total = 0;
        state_->error = none;
        state_->message.clear();
        state_->phase = downloading;
    }
    Job job{.hooks = hooks_,
            .install_folder = install_folder_,
            .work_folder = work_folder_,
            .executable_name = executable_name_,
            .asset_suffix = asset_suffix_,
            .download_prefix = download_prefix_,
            .release = release};
    if (synchronous) {
        run(state_, job);
        return;
    }
    // The lambda holds its own copy of the shared_ptr, which keeps State alive after the object is
    // gone.
    worker_ = std::thread([state = state_, job = std::move(job)] { run(state, job); });
}

SelfUpdater::Status SelfUpdater::status() const {
    const std::lock_guard lock(state_->mutex);
    return {.phase = state_->phase,
            .done = state_->done,
            .total = state_->total,
            .error = state_->error,
            .message = state_->message};
}

bool SelfUpdater::has_package(const ReleaseInfo& release) const {
    return find_package_asset(release, asset_suffix_, download_prefix_) &&
           find_checksum_asset(release, download_prefix_) && !executable_name_.empty() &&
           !executable_name_.ends_with(".old");
}

}  // namespace halvrost
