// A font set built from any Flex image either fails with a reader's text or measures and draws a
// fixed text in every font number without escaping the surface.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "gamedata/font.h"

namespace {

bool is_reader_text(const std::string& text) {
    return text == "read past end of data" || text.rfind("F: ", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    std::optional<FontSet> set;
    try {
        set.emplace(FlexArchive(Bytes(data, data + size), "F"));
    } catch (const std::exception& e) {
        if (!is_reader_text(e.what())) std::abort();
        return 0;
    }
    if (set->count() > 32) std::abort();

    static const std::string text = "Halvrost 1.0\nAB\rcd \x82\xff\n";
    for (std::int32_t n = -1; n <= 33; ++n) {
        Font font(*set, n);
        const TextSize size = font.text_size(text);
        if (size.width < 0 || size.height < 0) std::abort();
        (void)font.line_height();
        Surface8 surface(24, 16, 0);
        try {
            font.draw_text(surface, 3, 10, text, 0);
        } catch (const std::out_of_range& e) {
            if (!is_reader_text(e.what())) std::abort();
        }
        if (surface.pixels.size() != 24 * 16) std::abort();
    }
    return 0;
}
