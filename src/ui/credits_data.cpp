/*
 * Builds CreditsData by reading each file whole and passing the bytes to its parser through
 * read_named; the picture's pixels are moved into the result, and read_script runs
 * check_credits_script before the script is kept.
 */
#include "ui/credits_data.h"

#include <utility>

#include "gamedata/data_files.h"
#include "gamedata/file_io.h"
#include "gamedata/named_read.h"
#include "ui/bmp8.h"
#include "ui/credits_script.h"

namespace halvrost {

namespace {

Bmp8Picture read_picture(const std::filesystem::path& path) { return read_bmp8(read_whole_file(path)); }

Bytes read_script(const std::filesystem::path& path) {
    Bytes script = read_whole_file(path);
    check_credits_script(script);
    return script;
}

}  // namespace

CreditsData load_credits(const DataPaths& paths) {
    CreditsData credits;
    Bmp8Picture picture = read_named(paths.find("STATIC/CRED.DAT"), read_picture);
    credits.width = picture.width;
    credits.height = picture.height;
    credits.pixels = std::move(picture.pixels);
    credits.palette = read_named(paths.find("STATIC/CRED.PAL"), read_palette);
    credits.script = read_named(paths.find("STATIC/CREDITS.DAT"), read_script);
    return credits;
}

}  // namespace halvrost
