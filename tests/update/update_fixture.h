#pragma once
// The updater's test bench: the generated online folder (packages, SHA256SUMS, release.json) under
// the build's download prefix, an install folder holding an old program and an old language file,
// and releases naming one package of the folder, or a package a test builds itself.

#include <filesystem>
#include <string>
#include <vector>

#include "folder_snapshot.h"
#include "sample-data/online_folder_data.h"
#include "sample-data/online_packages_data.h"
#include "support/file_text.h"
#include "support/temp_dir.h"
#include "update/release_info.h"
#include "update/transfer_hooks.h"

namespace halvrost::testing {

inline constexpr const char* old_program = "old program";
inline constexpr const char* old_language = "port=old\n";

inline std::string sha256_of(const std::string& bytes) { return sample::sample_sha256(bytes); }

class UpdateBench {
public:
    explicit UpdateBench(std::string download_prefix = build_endpoints().release_download_prefix)
        : prefix_(std::move(download_prefix)) {
        sample::write_online_folder(online(), {.download_prefix = prefix_, .now = 0});
        std::filesystem::create_directories(install());
        create_file(install() / sample::sample_executable_name, old_program);
        create_file(install() / sample::sample_language_file, old_language);
    }

    std::filesystem::path online() const { return dir_ / "online"; }
    std::filesystem::path install() const { return dir_ / "install"; }
    std::filesystem::path work() const { return install() / ".update"; }
    std::string url(const std::string& name) const { return prefix_ + sample::sample_release_tag + "/" + name; }
    UpdateHooks hooks() const { return update_hooks(online()); }

    // A newer release naming the package file of the online folder and SHA256SUMS.
    ReleaseInfo release_of(const std::string& package) const {
        ReleaseInfo release{
            .version = {1, 97, 0}, .html_url = "https://releases.halvrost.invalid/v1.97.0", .assets = {}};
        release.assets.push_back(
            {.name = package, .url = url(package), .size = std::filesystem::file_size(online() / package)});
        release.assets.push_back({.name = "SHA256SUMS", .url = url("SHA256SUMS"), .size = 0});
        return release;
    }

    // Puts a package of the test's own into the online folder, listed in SHA256SUMS with its digest.
    void publish(const std::string& name, const std::string& bytes) {
        write_text(online() / name, bytes);
        const std::string sums = read_text(online() / "SHA256SUMS");
        write_text(online() / "SHA256SUMS", sums + sha256_of(bytes) + "  " + name + "\n");
    }

private:
    TempDir dir_;
    std::string prefix_;
};

}  // namespace halvrost::testing
