// A font set built from any Flex image either fails with the archive reader's texts or with "read
// past end of data" (an entry too short for its frame count), or measures and draws a fixed text
// in every font number without escaping the surface; drawing fails only with "read past end of
// data", where a glyph's run data ends early.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "flex_failure.h"
#include "gamedata/font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    std::optional<FlexArchive> archive = fuzz::read_flex(Bytes(data, data + size), "F");
    if (!archive) return 0;
    std::optional<FontSet> set;
    try {
        set.emplace(std::move(*archive));
    } catch (const ReadPastEnd&) {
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
        } catch (const ReadPastEnd&) {
        }
        if (surface.pixels.size() != 24 * 16) std::abort();
    }
    return 0;
}
