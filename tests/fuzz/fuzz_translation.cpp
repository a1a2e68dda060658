// Translation files and the text conversions on arbitrary bytes: parsing never throws, every
// stored translation keeps the conversions of its English text, code page 850 text always becomes
// valid UTF-8 and converts back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gamedata/code_page_850.h"
#include "gamedata/format_conversions.h"
#include "gamedata/translation_file.h"

namespace {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) length = 1, value = lead;
        else if ((lead & 0xE0) == 0xC0) length = 2, value = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) length = 3, value = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) length = 4, value = lead & 0x07;
        else return false;
        if (length > text.size() - i) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length > 1 && value < shortest[length]) return false;
        if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> errors;
    Translation translation;
    try {
        translation = parse_translation(text, &errors);
    } catch (...) {
        std::abort();
    }
    for (const auto& [english, translated] : translation.entries)
        if (english.empty() || translated.empty() || format_conversions(english) != format_conversions(translated))
            std::abort();

    const std::string utf8 = cp850_to_utf8(text);
    if (!is_valid_utf8(utf8) || utf8_to_cp850(utf8) != text) std::abort();
    (void)utf8_to_cp850(text);
    (void)format_conversions(text);
    return 0;
}
