// halvrost-sample-data OUTDIR: writes the synthetic data set into OUTDIR, and the online folder of
// this build's download prefix into OUTDIR/online.
#include <chrono>
#include <cstdio>
#include <exception>

#include "sample-data/online_folder_data.h"
#include "sample-data/sample_data.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: halvrost-sample-data OUTDIR\n");
        return 2;
    }
    try {
        halvrost::sample::write_sample_data(argv[1]);
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        halvrost::sample::write_online_folder(
            std::filesystem::path(argv[1]) / "online",
            {.download_prefix = HALVROST_RELEASE_DOWNLOAD_PREFIX,
             .now = std::chrono::duration_cast<std::chrono::seconds>(now).count()});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
