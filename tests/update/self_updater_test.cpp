// The self-updater run on the caller's thread: full updates from the generated online folder in
// both package formats, the clean-up at the next start, and every failure with its kind, message,
// standard-error line and what stays of the work folder.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "sample-archives/deflate_streams.h"
#include "sample-archives/tar_archive.h"
#include "update/install_folder.h"
#include "update/self_updater.h"
#include "update_fixture.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::UpdateBench;

const std::string exe = sample::sample_executable_name;

std::string tar_gz(const std::vector<sample::TarEntry>& entries) {
    const Bytes bytes = sample::gzip_file(sample::tar_archive(entries));
    return std::string(bytes.begin(), bytes.end());
}

// Runs an updater on this thread and returns its status, with what it wrote to standard error.
SelfUpdater::Status run_update(SelfUpdater& updater, const ReleaseInfo& release, std::string& err) {
    ::testing::internal::CaptureStderr();
    updater.start(release, true);
    // Ends the capture begun just above, so err holds only what start wrote.
    err = ::testing::internal::GetCapturedStderr();
    return updater.status();
}

// The parameter is the package asset suffix; the suite is instantiated below once for the tar
// package and once for the zip package.
class SelfUpdaterRun : public ::testing::TestWithParam<const char*> {};

TEST_P(SelfUpdaterRun, InstallsThePackageKeepingTheOldFiles) {
    const std::string suffix = GetParam();
    UpdateBench bench;
    const auto release = parse_release(read_text(bench.online() / "release.json"));
    ASSERT_TRUE(release);
    SelfUpdater updater(bench.hooks(), bench.install(), exe, suffix);
    ASSERT_TRUE(updater.has_package(*release));
    std::string err;
    const SelfUpdater::Status status = run_update(updater, *release, err);
    ASSERT_EQ(status.phase, SelfUpdater::installed) << status.message;
    EXPECT_EQ(status.error, SelfUpdater::none);
    // Progress is counted in downloaded bytes, so at the end done equals total and total equals
    // the published package's size.
    EXPECT_EQ(status.done, status.total);
    EXPECT_EQ(status.total, fs::file_size(bench.online() / sample::sample_package_name(suffix)));
    EXPECT_EQ(err, "");

    const auto files = testing::folder_snapshot(bench.install());
    // Backups exist only for files that were replaced. ceiling_lights/kinds.json is new, so it has
    // no .old. The backup list names one .old path per line, with the language file before the
    // program.
    const std::map<std::string, std::string> expected = {
        {exe, sample::sample_new_program},
        {exe + ".old", testing::old_program},
        {"languages", "<folder>"},
        {"languages/fr", "<folder>"},
        {"languages/fr/port.txt", "port=fr\n"},
        {"languages/fr/port.txt.old", testing::old_language},
        {"ceiling_lights", "<folder>"},
        {"ceiling_lights/kinds.json", "{\"kinds\": []}\n"},
        {".update-backup.txt", "languages/fr/port.txt.old\n" + exe + ".old\n"},
    };
    EXPECT_EQ(files, expected);  // no .update, and none of the entries that must be skipped
    const auto mode = [&](const std::string& name) { return fs::status(bench.install() / name).permissions(); };
    // Modes come from the archive entries: the program is executable, while other files get 0644.
    EXPECT_EQ(mode(exe), fs::perms(0755));
    EXPECT_EQ(mode("languages/fr/port.txt"), fs::perms(0644));

    // The next start removes the backups and their list, and keeps the new files.
    EXPECT_EQ(clean_up_update(bench.install()), 0u);
    const auto after = testing::folder_snapshot(bench.install());
    EXPECT_FALSE(after.contains(exe + ".old"));
    EXPECT_FALSE(after.contains("languages/fr/port.txt.old"));
    EXPECT_FALSE(after.contains(".update-backup.txt"));
    EXPECT_EQ(after.at(exe), sample::sample_new_program);
}

INSTANTIATE_TEST_SUITE_P(Formats, SelfUpdaterRun,
                         ::testing::Values(sample::sample_package_suffix, sample::sample_zip_package_suffix));

// The package has two top folders that both hold the program. The later copy must be installed,
// and the .old must still hold the old program, which shows the file was replaced once rather than
// once per copy.
TEST(SelfUpdater, TwoTopFoldersHoldingOneFileStoreItOnceAndTheLaterWins) {
    for (const char* suffix : {sample::sample_package_suffix, sample::sample_zip_package_suffix}) {
        UpdateBench bench;
        SelfUpdater updater(bench.hooks(), bench.install(), exe, suffix);
        std::string err;
        const auto status = run_update(updater, bench.release_of(sample::sample_two_tops_package_name(suffix)), err);
        ASSERT_EQ(status.phase, SelfUpdater::installed) << suffix << ": " << status.message;
        EXPECT_EQ(read_text(bench.install() / exe), sample::sample_second_program) << suffix;
        EXPECT_EQ(read_text(bench.install() / (exe + ".old")), testing::old_program) << suffix;
    }
}

// After the first start ends as installed, a second start with the same release must not fetch
// again.
TEST(SelfUpdater, ASecondStartDoesNothing) {
    UpdateBench bench;
    int fetches = 0;
    UpdateHooks hooks = bench.hooks();
    // The original hook is captured by value before hooks.fetch is reassigned, so the wrapper
    // calls the real fetch rather than itself.
    hooks.fetch = [&, inner = hooks.fetch](const std::string& url) {
        ++fetches;
        return inner(url);
    };
    SelfUpdater updater(hooks, bench.install(), exe, sample::sample_package_suffix);
    const auto release = bench.release_of(sample::sample_package_name(sample::sample_package_suffix));
    updater.start(release, true);
    updater.start(release, true);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(updater.status().phase, SelfUpdater::installed);
}

// The work folder after a failure: left as the test made it (a marker inside), partly there, or gone.
enum class Work { untouched, removed, any };

// The bench of a run and the updater's own work folder in it.
struct RunPlaces {
    // Held by reference, so the bench must outlive the RunPlaces built from it.
    const UpdateBench& bench;
    // The path the updater itself reports through work_folder(), which the expected messages are
    // built from.
    fs::path work;
};

struct FailureCase {
    const char* name;
    // Compared with status.error as a plain number.
    std::int32_t kind;
    // The expected message, given where the run worked.
    std::function<std::string(const RunPlaces&)> message;
    // Whether the run must write exactly "update failed: " + message + a newline to standard
    // error, or nothing.
    bool stderr_line;
    Work work;
    // Prepares the bench and the updater's hooks; returns the release to install and may change the
    // install folder.
    std::function<ReleaseInfo(UpdateBench&, UpdateHooks&, fs::path& install, std::atomic<SelfUpdater*>&)> setup;
    // Only the zip case overrides this suffix.
    std::string suffix = sample::sample_package_suffix;  // the updater's asset suffix
};

const std::string tar_suffix = sample::sample_package_suffix;
const std::string good_package = sample::sample_package_name(tar_suffix);

// Every file and folder of the install folder but the work folder.
std::map<std::string, std::string> installed_files(const UpdateBench& bench) {
    auto snapshot = testing::folder_snapshot(bench.install());
    std::erase_if(snapshot, [](const auto& entry) { return entry.first.starts_with(".update/"); });
    snapshot.erase(".update");
    return snapshot;
}

// The package holds a file named languages and also a file under languages/. Writing the second
// one into the work folder fails, which is the case that expects "cannot write" with the work
// folder's path.
std::string tar_gz_with_languages_as_file() {
    return tar_gz({sample::tar_file("pkg/" + exe, "new", 0755), sample::tar_file("pkg/languages", "a file"),
                   sample::tar_file("pkg/languages/fr/port.txt", "x")});
}

const FailureCase failure_cases[] = {
    {"no checksum list asset", 1,
     [](const RunPlaces&) { return std::string("the release has no package for this system"); }, true,
     Work::untouched,
     [](UpdateBench& bench, UpdateHooks&, fs::path&, std::atomic<SelfUpdater*>&) {
         ReleaseInfo release = bench.release_of(good_package);
         // Drops the release's last asset; the run must then fail with the same message as when
         // there is no package at all.
         release.assets.pop_back();
         return release;
     }},
    {"no download hook", 1,
     [](const RunPlaces&) { return std::string("the release has no package for this system"); }, true,
     Work::untouched,
     [](UpdateBench& bench, UpdateHooks& hooks, fs::path&, std::atomic<SelfUpdater*>&) {
         // An empty download hook leads to the same failure as a missing asset.
         hooks.download = {};
         return bench.release_of(good_package);
     }},
    {"bad hex in the first matching line", 2,
     [](const RunPlaces&) { return "no checksum of " + sample::sample_bad_hex_package_name(tar_suffix); }, true,
     Work::untouched,
     [](UpdateBench& bench, UpdateHooks&, fs::path&, std::atomic<SelfUpdater*>&) {
         return bench.release_of(sample::sample_bad_hex_package_name(tar_suffix));
     }},
    {"checksum list not fetched", 2, [](const RunPlaces&) { return "no checksum of " + good_package; }, true,
     Work::untouched,
     [](UpdateBench& bench, UpdateHooks& hooks, fs::path&, std::atomic<SelfUpdater*>&) {
         // A fetch that returns an empty optional stands for a checksum list that could not be
         // obtained.
         hooks.fetch = [](const std::string&) { return std::optional<std::string>(); };
         return bench.release_of(good_package);
     }},
    {"cancelled before the download", 2, [](const RunPlaces&) { return std::string("cancelled"); }, true,
     Work::untouched,
     [](UpdateBench& bench, UpdateHooks& hooks, fs::path&, std::atomic<SelfUpdater*>& updater) {
         // Cancels during the fetch, which comes before the download. The run must stop with
         // "cancelled" and leave the marker in the work folder.
         hooks.fetch = [&updater, inner = hooks.fetch](const std::string& url) {
             updater.load()->cancel();
             return inner(url);
         };
         return bench.release_of(good_package);
     }},
    {"work folder cannot be made", 4,
     [](const RunPlaces& run) {
         // The message names the updater's own work folder, which lies under the new install path.
         return "cannot create " + run.work.string() + ": Not a directory";
     },
     true, Work::any,
     [](UpdateBench& bench, UpdateHooks&, fs::path& install, std::atomic<SelfUpdater*>&) {
         testing::write_text(bench.install() / "blocked", "a file where a folder should be");
         // The install path lies under a file, so the work folder cannot be made and fails with
         // "Not a directory". Work::any checks nothing about the work folder, and the bench's
         // folder stays as it was.
         install = bench.install() / "blocked" / "inner";
         return bench.release_of(good_package);
     }},
    {"download over the size cap", 2, [](const RunPlaces&) { return std::string("cancelled"); }, true, Work::removed,
     [](UpdateBench& bench, UpdateHooks& hooks, fs::path&, std::atomic<SelfUpdater*>&) {
         hooks.download = [](const std::string&, const fs::path&, std::uint64_t, const ProgressCallback& progress) {
             // Reporting exactly largest_update_package must still be accepted, while one byte
             // more must make the callback refuse, which ends the download as "cancelled". The &&
             // skips the second report if the first is already refused.
             return progress(largest_update_package) && progress(largest_update_package + 1);
         };
         return bench.release_of(good_package);
     }},
    {"download fails", 2, [](const RunPlaces& run) { return "cannot download " + run.bench.url(good_package); }, true,
     Work::removed,
     [](UpdateBench& bench, UpdateHooks& hooks, fs::path&, std::atomic<SelfUpdater*>&) {
         hooks.download = [](const std::string&, const fs::path&, std::uint64_t, const ProgressCallback&) {
             // The hook reports failure without writing anything, and the work folder must still
             // be removed.
             return false;
         };
         return bench.release_of(good_package);
     }},
    {"digest differs", 3,
     [](const RunPlaces& run) {
         // The expected digest in the message is the digest of the flat package, while the
         // reported one is that of the downloaded file.
         const std::string name = sample::sample_wrong_digest_package_name(tar_suffix);
         const fs::path online = run.bench.online();
         return "checksum of " + name + " is " + testing::sha256_of(read_text(online / name)) + ", expected " +
                testing::sha256_of(read_text(online / sample::sample_flat_package_name(tar_suffix)));
     },
     true, Work::removed,
     [](UpdateBench& bench, UpdateHooks&, fs::path&, std::atomic<SelfUpdater*>&) {
         return bench.release_of(sample::sample_wrong_digest_package_name(tar_suffix));
     }},
    {"cancelled right after the checksum", 2, [](const RunPlaces&) { return std::string("cancelled"); }, false,
     Work::removed,
     [](UpdateBench& bench, UpdateHooks& hooks, fs::path&, std::atomic<SelfUpdater*>& updater) {
         hooks.download = [&updater, inner = hooks.download](const std::string& url, const fs::path& to,
                                                             std::uint64_t size, const ProgressCallback& progress) {
             // The real download runs first and the cancel comes after it, so the cancellation
             // lands between storing the package and what follows.
             const bool stored = inner(url, to, size, progress);
             updater.load()->cancel();
             return stored;
         };
         return bench.release_of(good_package);
     }},
    {"entry cannot be written", 4,
     [](const RunPlaces& run) {
         return "cannot write " + (run.work / "files" / "languages" / "fr" / "port.txt").string();
     },
     true, Work::removed,
     [](UpdateBench& bench, UpdateHooks&, fs::path&, std::atomic<SelfUpdater*>&) {
         bench.publish("languages-as-file" + tar_suffix, tar_gz_with_languages_as_file());
         return bench.release_of("languages-as-file" + tar_suffix);
     }},
    {"package does not unpack", 4, [](const RunPlaces&) { return std::string("tar.gz: cannot gunzip"); }, true,
     Work::removed,
     [](UpdateBench& bench, UpdateHooks&, fs::path&, std::atomic<SelfUpdater*>&) {
         bench.publish("garbage" + tar_suffix, "this is no gzip stream");
         return bench.release_of("garbage" + tar_suffix);
     }},
    {"package without a top folder", 4, [](const RunPlaces&) { return "the package holds no " + exe; }, true,
     Work::removed,
     [](UpdateBench& bench, UpdateHooks&, fs::path&, std::atomic<SelfUpdater*>&) {
         return bench.release_of(sample::sample_flat_package_name(tar_suffix));
     }},
    {"zip package without a top folder", 4, [](const RunPlaces&) { return "the package holds no " + exe; }, true,
     Work::removed,
     [](UpdateBench& bench, UpdateHooks&, fs::path&, std::atomic<SelfUpdater*>&) {
         return bench.release_of(sample::sample_flat_package_name(sample::sample_zip_package_suffix));
     },
     sample::sample_zip_package_suffix},
    {"replacement fails after making the folder of a new file", 4,
     [](const RunPlaces& run) {
         // The package lists the program, then languages/de/port.txt, then
         // ceiling_lights/kinds.json. The move fails on the last file because ceiling_lights is a
         // file, after languages/de was already made for the second one. The comparison with the
         // earlier snapshot requires that folder to be gone.
         return "cannot move " + (run.work / "files" / "ceiling_lights" / "kinds.json").string() +
                " in place: Not a directory";
     },
     true, Work::removed,
     [](UpdateBench& bench, UpdateHooks&, fs::path&, std::atomic<SelfUpdater*>&) {
         testing::write_text(bench.install() / "ceiling_lights", "a file where a folder should be");
         bench.publish("new-language" + tar_suffix,
                       tar_gz({sample::tar_file("pkg/" + exe, "new", 0755),
                               sample::tar_file("pkg/languages/de/port.txt", "port=de\n"),
                               sample::tar_file("pkg/ceiling_lights/kinds.json", "{}")}));
         return bench.release_of("new-language" + tar_suffix);
     }},
    {"replacement fails", 4,
     [](const RunPlaces& run) {
         return "cannot move " + (run.work / "files" / "languages" / "fr" / "port.txt").string() +
                " in place: Not a directory";
     },
     true, Work::removed,
     [](UpdateBench& bench, UpdateHooks&, fs::path&, std::atomic<SelfUpdater*>&) {
         // languages is turned from a folder into a file, so moving languages/fr/port.txt in place
         // fails with "Not a directory".
         fs::remove_all(bench.install() / "languages");
         testing::write_text(bench.install() / "languages", "a file where a folder should be");
         return bench.release_of(good_package);
     }},
};

TEST(SelfUpdater, FailuresRecordTheirKindAndMessage) {
    for (const FailureCase& c : failure_cases) {
        SCOPED_TRACE(c.name);
        UpdateBench bench;
        UpdateHooks hooks = bench.hooks();
        fs::path install = bench.install();
        std::atomic<SelfUpdater*> current = nullptr;
        const ReleaseInfo release = c.setup(bench, hooks, install, current);
        // The marker is made only where the work folder must stay untouched, and it is checked
        // again after the run.
        if (c.work == Work::untouched) testing::create_file(bench.work() / "marker", "left by an earlier run");
        // Taken after setup, so whatever setup put into the install folder is part of the expected
        // end state.
        const auto before = installed_files(bench);
        // Uses the install path setup may have changed, not always bench.install().
        SelfUpdater updater(hooks, install, exe, c.suffix);
        current = &updater;
        std::string err;
        const SelfUpdater::Status status = run_update(updater, release, err);
        EXPECT_EQ(status.phase, SelfUpdater::failed);
        EXPECT_EQ(status.error, c.kind);
        // The message is built after the run because it needs the updater's work folder.
        const std::string message = c.message({bench, updater.work_folder()});
        EXPECT_EQ(status.message, message);
        EXPECT_EQ(err, c.stderr_line ? "update failed: " + message + "\n" : "");
        if (c.work == Work::untouched) { EXPECT_EQ(read_text(bench.work() / "marker"), "left by an earlier run"); }
        if (c.work == Work::removed) { EXPECT_FALSE(fs::exists(bench.work())); }
        // The program and its folder are as they were: no backup, no list, no folder made for a
        // new file.
        EXPECT_EQ(installed_files(bench), before);
        // The program must keep its old content in every case, including the one whose install
        // path is not bench.install().
        EXPECT_EQ(read_text(bench.install() / exe), testing::old_program);
    }
}

}  // namespace
}  // namespace halvrost
