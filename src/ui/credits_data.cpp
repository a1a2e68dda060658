#include "ui/credits_data.h"

#include <utility>

#include "gamedata/data_files.h"
#include "gamedata/file_io.h"
#include "ui/bmp8.h"
#include "ui/credits_script.h"

namespace halvrost {

CreditsData load_credits(const DataPaths& paths) {
    CreditsData credits;
    Bmp8Picture picture = read_bmp8(read_whole_file(paths.find("STATIC/CRED.DAT")));
    credits.width = picture.width;
    credits.height = picture.height;
    credits.pixels = std::move(picture.pixels);
    credits.palette = read_palette(paths.find("STATIC/CRED.PAL"));
    credits.script = read_whole_file(paths.find("STATIC/CREDITS.DAT"));
    check_credits_script(credits.script);
    return credits;
}

}  // namespace halvrost
