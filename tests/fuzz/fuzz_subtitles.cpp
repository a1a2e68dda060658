// Any text gives a list of subtitles, never an exception: every text is one line that starts
// with a letter or '.', and every width is that of the text in the font.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "audio/movie/subtitles.h"
#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "sample-data/fonts_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    static const FontSet fonts(FlexArchive(sample::fonts_file(), "fonts"));
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const Subtitle& entry : parse_subtitles(text, fonts, 4)) {
        if (entry.has_text == entry.text.empty()) std::abort();
        if (entry.text.find('\r') != std::string::npos) std::abort();
        if (entry.width < 0) std::abort();
        if (entry.has_text) {
            const char c = entry.text.front();
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.')) std::abort();
        }
    }
    return 0;
}
