// The self-updater on its worker thread: a whole update, and its owner going away while it
// downloads (the owner does not wait; the worker cleans up) or while it installs (the owner waits).
#include <gtest/gtest.h>

#include <atomic>

#include "sample-archives/deflate_streams.h"
#include "sample-archives/tar_archive.h"
#include "update/self_updater.h"
#include "update_fixture.h"
#include "wait_until.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using testing::UpdateBench;
using testing::wait_until;

const std::string exe = sample::sample_executable_name;
const std::string suffix = sample::sample_package_suffix;

bool ended(const SelfUpdater& updater) {
    const auto phase = updater.status().phase;
    return phase == SelfUpdater::installed || phase == SelfUpdater::failed;
}

TEST(SelfUpdaterWorker, InstallsOnItsOwnThread) {
    UpdateBench bench;
    SelfUpdater updater(bench.hooks(), bench.install(), exe, suffix);
    updater.start(bench.release_of(sample::sample_package_name(suffix)), false);
    ASSERT_TRUE(wait_until([&] { return ended(updater); }));
    EXPECT_EQ(updater.status().phase, SelfUpdater::installed) << updater.status().message;
    EXPECT_EQ(testing::read_text(bench.install() / exe), sample::sample_new_program);
}

TEST(SelfUpdaterWorker, DestroyedWhileDownloadingReturnsAtOnceAndTheWorkerCleansUp) {
    UpdateBench bench;
    // Shared with the worker, which may outlive this test's locals by a moment.
    const auto downloading = std::make_shared<std::atomic<bool>>(false);
    UpdateHooks hooks = bench.hooks();
    // A download that reports progress until it is told to stop, for at most 20 s.
    hooks.download = [downloading](const std::string&, const fs::path& to, std::uint64_t,
                                   const ProgressCallback& progress) {
        testing::write_text(to, "partial");
        *downloading = true;
        for (int i = 0; i < 4000; ++i) {
            if (!progress(static_cast<std::uint64_t>(i))) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    };
    auto updater = std::make_unique<SelfUpdater>(hooks, bench.install(), exe, suffix);
    updater->start(bench.release_of(sample::sample_package_name(suffix)), false);
    ASSERT_TRUE(wait_until([&] { return downloading->load(); }));
    const auto before = std::chrono::steady_clock::now();
    updater.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    // The detached worker stops at its next progress report and removes the work folder.
    EXPECT_TRUE(wait_until([&] { return !fs::exists(bench.work()); }));
    EXPECT_EQ(testing::read_text(bench.install() / exe), testing::old_program);
}

TEST(SelfUpdaterWorker, DestroyedWhileInstallingWaitsForTheInstallation) {
    UpdateBench bench;
    // A package large enough that unpacking it takes a while.
    const Bytes big = sample::compressible_bytes(24u << 20, 7);
    const Bytes package =
        sample::gzip_file(sample::tar_archive({sample::tar_file("pkg/" + exe, sample::sample_new_program, 0755),
                                               sample::tar_file("pkg/big.dat", std::string(big.begin(), big.end()))}));
    const std::string name = "big" + suffix;
    bench.publish(name, std::string(package.begin(), package.end()));
    auto updater = std::make_unique<SelfUpdater>(bench.hooks(), bench.install(), exe, suffix);
    updater->start(bench.release_of(name), false);
    ASSERT_TRUE(wait_until([&] { return updater->status().phase != SelfUpdater::downloading; }));
    const auto phase = updater->status().phase;
    updater.reset();
    // Whether or not the installation was still running, it has ended and is complete now.
    EXPECT_TRUE(phase == SelfUpdater::installing || phase == SelfUpdater::installed) << phase;
    EXPECT_EQ(testing::read_text(bench.install() / exe), sample::sample_new_program);
    EXPECT_EQ(fs::file_size(bench.install() / "big.dat"), big.size());
    EXPECT_FALSE(fs::exists(bench.work()));
}

}  // namespace
}  // namespace halvrost
