// halvrost-sample-data [--help] OUTDIR: writes the synthetic data set into OUTDIR, the game's minimal
// data folders into OUTDIR/game-folders, and the online folder of this build's download prefix into
// OUTDIR/online.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string_view>

#include "sample-data/game_folder_data.h"
#include "sample-data/online_folder_data.h"
#include "sample-data/sample_data.h"

namespace {

constexpr const char* usage = "usage: halvrost-sample-data [--help] OUTDIR\n";
constexpr const char* help =
    "Writes the synthetic data set (the game's data files in their own formats) into OUTDIR,\n"
    "the game's minimal data folders into OUTDIR/game-folders and the online folder (release and\n"
    "news documents) into OUTDIR/online.\n"
    "\n"
    "options:\n"
    "  -h, --help  show this help and exit\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::printf("%s%s", usage, help);
        return 0;
    }
    // A folder whose name starts with "-" can still be given as "./-name".
    if (first.starts_with('-')) {
        std::fprintf(stderr, "halvrost-sample-data: unknown option %s\n%s", argv[1], usage);
        return 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    try {
        halvrost::sample::write_sample_data(argv[1]);
        // The game's minimal data folders, copied from the data set.
        halvrost::sample::write_game_folders(argv[1], std::filesystem::path(argv[1]) / "game-folders");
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
