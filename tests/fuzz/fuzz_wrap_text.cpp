// Any text, width and font number: wrap_text ends; every line of two or more characters fits the
// width, holds no line feed and no space at either end or twice in a row; the words come out in
// order; and every paragraph gives at least one line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "sample-data/fonts_data.h"
#include "ui/menu_text.h"

namespace {

using namespace halvrost;

std::string without_separators(const std::string& text) {
    std::string kept;
    for (const char ch : text)
        if (ch != ' ' && ch != '\n') kept += ch;
    return kept;
}

bool well_formed(const Font& font, const std::string& line, std::int32_t max_width) {
    if (line.find('\n') != std::string::npos || line.find("  ") != std::string::npos) return false;
    if (!line.empty() && (line.front() == ' ' || line.back() == ' ')) return false;
    return line.size() < 2 || font.text_size(line).width <= max_width;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FontSet fonts(FlexArchive(sample::fonts_file(), "FONTS.FLX"));
    constexpr std::size_t header = 5;  // the width, then the font number as a signed byte
    if (size < header) return 0;
    std::int32_t max_width = 0;
    std::memcpy(&max_width, data, sizeof max_width);
    const auto font = static_cast<std::int32_t>(static_cast<std::int8_t>(data[4]));
    const std::string text(reinterpret_cast<const char*>(data + header), size - header);

    const std::vector<std::string> lines = wrap_text(fonts, font, text, max_width);
    const Font measure(fonts, font);
    std::string joined;
    for (const std::string& line : lines) {
        if (!well_formed(measure, line, max_width)) std::abort();
        joined += line;
    }
    if (without_separators(joined) != without_separators(text)) std::abort();
    const auto paragraphs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (lines.size() < paragraphs) std::abort();
    return 0;
}
