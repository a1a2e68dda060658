/*
 * Decodes each help file as an 8-bit BMP, taking the pixels and the palette from the same bytes. A
 * short or non-BMP file gives an empty page, and a file error leaves its slot at the default, so
 * loading never throws any of these.
 */
#include "ui/help_pages.h"

#include <utility>
#include <string>

#include "gamedata/file_io.h"
#include "ui/bmp8.h"

namespace halvrost {

HelpPage decode_help_page(ByteSpan bytes) {
    HelpPage page;
    try {
        Bmp8Picture picture = read_bmp8(bytes);
        page.palette = read_bmp_palette(bytes);
        page.width = picture.width;
        page.height = picture.height;
        page.pixels = std::move(picture.pixels);
        page.loaded = true;
    } catch (const ReadPastEnd&) {
        return HelpPage{};
    } catch (const NotBmp8&) {
        return HelpPage{};
    }
    return page;
}

HelpPages load_help_pages(const DataPaths& paths) {
    HelpPages pages;
    for (std::size_t n = 0; n < help_page_count; ++n) {
        try {
            // Files are numbered from 1 and slots from 0, so slot 0 reads STATIC/HELP1.DAT and
            // slot 2, the hidden page, reads HELP3.DAT.
            pages[n] = decode_help_page(read_whole_file(paths.find("STATIC/HELP" + std::to_string(n + 1) + ".DAT")));
        } catch (const FileError&) {
            // A missing or unreadable page stays black; help is never fatal.
        }
    }
    return pages;
}

}  // namespace halvrost
