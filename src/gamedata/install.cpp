/*
 * Readies a data folder for the game. A missing folder is created with an instruction file. A
 * folder without a STATIC entry gets a disc image extracted into it: either the image given or the
 * first one found in the folder. Progress is reported through the diagnostic sink in steps of ten
 * percent.
 */
#include "gamedata/install.h"

#include <fstream>
#include <string>
#include <utility>

#include "gamedata/ascii_case.h"
#include "gamedata/diagnostics.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kInstructions =
    "Put the game data here: either the files of the install folder of Halvrost: Ashgrave\n"
    "(French 1.08, US 1.23, English 1.01 or German 1.07: STATIC, USECODE, SOUND, FLICS, HALVROST.EXE...), or the\n"
    "image of the CD (.iso, .bin/.cue, or GAME.GOG in the GOG release), which the game extracts on its first launch.\n";

}  // namespace

IsoImage::Progress percent_progress(std::function<void(std::string_view line)> line) {
    return [line = std::move(line), last = std::int64_t{-1}](std::uint64_t written, std::uint64_t total) mutable {
        // An empty total counts as done. For example, with a total of 200 bytes, 20 written gives
        // 10 %, a new tens step after -1, so "  10%" shows; 30 written gives 15 %, the same step,
        // so nothing shows.
        const auto percent = static_cast<std::int64_t>(total == 0 ? 100 : written * 100 / total);
        // Truncating division puts the starting -1 with 0, so nothing shows below 10 %.
        if (percent / 10 != last / 10) line("  " + std::to_string(percent) + "%");
        last = percent;
    };
}

IsoImage::Progress percent_printer(std::FILE* out) {
    return percent_progress([out](std::string_view line) {
        std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
}

std::uint64_t install_from_iso(const fs::path& image_path, const fs::path& folder) {
    IsoImage image(image_path);
    report_diagnostic("Extracting " + image_path.string() + " into " + folder.string() + " ...");
    image.extract_to(folder, {"CATALOG"}, percent_progress(report_diagnostic));
    return image.files().size();
}

bool is_disc_image_path(const fs::path& path) {
    const std::string extension = to_upper(path.extension().string());
    return extension == ".ISO" || extension == ".GOG" || extension == ".BIN" || extension == ".CUE";
}

fs::path find_disc_image(const fs::path& folder) {
    std::error_code ec;
    // A failure to open or advance the folder ends the scan with no image. With several images,
    // the one returned depends on the directory's order.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_regular_file(type_ec) && is_disc_image_path(it->path())) return it->path();
    }
    return {};
}

void prepare_data_folder(const fs::path& data_folder, const fs::path& image) {
    std::error_code ec;
    if (!fs::exists(data_folder, ec)) {
        fs::create_directories(data_folder, ec);
        // Only a hint for the user: a folder we cannot write shows up at the STATIC check.
        std::ofstream hint(data_folder / "PUT_GAME_DATA_HERE.txt");
        if (hint) hint << kInstructions;
    }
    // A STATIC entry means the data is in place, so an existing install is never extracted over;
    // an error while checking counts as absent.
    if (fs::exists(data_folder / "STATIC", ec)) return;
    const fs::path source = image.empty() ? find_disc_image(data_folder) : image;
    if (!source.empty()) install_from_iso(source, data_folder);
}

}  // namespace halvrost
