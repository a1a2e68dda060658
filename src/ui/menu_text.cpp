#include "ui/menu_text.h"

#include <algorithm>
#include <cstddef>

namespace halvrost {

namespace {

constexpr std::int64_t scratch_margin = 4;  // room left of the pen, and as much on the right
constexpr std::int32_t scratch_height = 48;
constexpr std::int32_t scratch_baseline = 32;

// Width of one line of text, as Font::text_size measures a text without line feeds.
std::int64_t line_width(const Font& font, std::string_view line) {
    std::int64_t width = 0;
    for (const char ch : line) width += font.advance(static_cast<std::uint8_t>(ch));
    return width;
}

// The longest prefix of at most word.size() - 1 characters that fits, but at least one.
std::size_t fitting_prefix(const Font& font, std::string_view word, std::int64_t max_width) {
    std::size_t length = 0;
    std::int64_t width = 0;
    while (length + 1 < word.size()) {
        width += font.advance(static_cast<std::uint8_t>(word[length]));
        if (width > max_width) break;
        ++length;
    }
    return std::max<std::size_t>(length, 1);
}

struct RowSpan {
    std::int64_t first = 0;
    std::int64_t end = 0;  // one past the last
};

// The scratch rows that the text's glyphs can reach, none (end <= first) when every glyph lies
// outside: a text without line feeds keeps the pen on the baseline, so its glyphs bound them;
// after a line feed any row may be reached. Most rows of the scratch stay empty, and each row
// costs a clear and a walk.
RowSpan glyph_rows(const Font& font, std::string_view text) {
    if (text.find('\n') != std::string_view::npos) return {0, scratch_height};
    std::int64_t first = scratch_height, end = 0;
    for (const char ch : text) {
        const ShapeFrame* glyph = font.glyph(static_cast<std::uint8_t>(ch));
        if (glyph == nullptr || glyph->width <= 0 || glyph->height <= 0) continue;
        const std::int64_t top = scratch_baseline - std::int64_t{glyph->y_offset};
        first = std::min(first, top);
        end = std::max(end, top + glyph->height);
    }
    return {std::max<std::int64_t>(first, 0), std::min<std::int64_t>(end, scratch_height)};
}

// Sets `colour` wherever the scratch row holds a glyph pixel: the walk over every pixel of every
// line of a text screen.
void colour_glyph_row(const std::uint8_t* glyphs, std::uint8_t* out, std::int32_t width, std::uint8_t colour) {
    for (std::int32_t i = 0; i < width; ++i)
        if (glyphs[i] != 0) out[i] = colour;
}

class ParagraphWrapper {
public:
    ParagraphWrapper(const Font& font, std::int64_t max_width, std::vector<std::string>& lines)
        : font_(font), max_width_(max_width), lines_(lines) {}

    void add_word(std::string_view word) {
        const std::int64_t word_width = line_width(font_, word);
        const std::int64_t joined = line_.empty() ? word_width : line_width_ + space_width() + word_width;
        if (joined <= max_width_) {
            if (!line_.empty()) line_ += ' ';
            line_ += word;
            line_width_ = joined;
            return;
        }
        if (!line_.empty()) lines_.emplace_back(line_);
        std::int64_t rest_width = word_width;
        while (rest_width > max_width_ && word.size() >= 2) {
            const std::size_t length = fitting_prefix(font_, word, max_width_);
            lines_.emplace_back(word.substr(0, length));
            rest_width -= line_width(font_, word.substr(0, length));
            word.remove_prefix(length);
        }
        line_.assign(word);
        line_width_ = rest_width;
    }

    void end() { lines_.emplace_back(line_); }

private:
    std::int64_t space_width() const { return font_.advance(static_cast<std::uint8_t>(' ')); }

    const Font& font_;
    std::int64_t max_width_;
    std::vector<std::string>& lines_;
    std::string line_;
    std::int64_t line_width_ = 0;
};

void wrap_paragraph(const Font& font, std::string_view paragraph, std::int64_t max_width,
                    std::vector<std::string>& lines) {
    ParagraphWrapper wrapper(font, max_width, lines);
    while (!paragraph.empty()) {
        const std::size_t space = paragraph.find(' ');
        const std::string_view word = paragraph.substr(0, space);
        if (!word.empty()) wrapper.add_word(word);
        if (space == std::string_view::npos) break;
        paragraph.remove_prefix(space + 1);
    }
    wrapper.end();
}

}  // namespace

void draw_text_in_colour(Surface8& destination, const FontSet& fonts, std::int32_t font, LayerPoint pen,
                         std::string_view text, std::uint8_t colour) {
    Font f(fonts, font);
    const std::int64_t scratch_width = std::int64_t{f.text_size(text).width} + 2 * scratch_margin;
    // Only the columns that can land on the destination are made: scratch column i goes to
    // pen.x + i - 4.
    const std::int64_t first = std::max<std::int64_t>(0, scratch_margin - pen.x);
    const std::int64_t last = std::min<std::int64_t>(scratch_width - 1, destination.width - 1 + scratch_margin - pen.x);
    if (text.empty() || first > last) return;
    // One scratch for every call, its memory kept: a screen of text draws dozens of lines a frame.
    // It holds only the rows the glyphs can reach, row 0 being row rows.first of the full scratch;
    // with none the text is still drawn, so that damaged run data fails wherever its glyph lies.
    const RowSpan rows = glyph_rows(f, text);
    thread_local Surface8 scratch;
    scratch.width = static_cast<std::int32_t>(last - first + 1);
    scratch.height = static_cast<std::int32_t>(std::max<std::int64_t>(rows.end - rows.first, 0));
    scratch.pixels.assign(static_cast<std::size_t>(scratch.width) * static_cast<std::size_t>(scratch.height), 0);
    const auto scratch_pen_x = static_cast<std::int32_t>(scratch_margin - first);
    f.draw_text(scratch, scratch_pen_x, static_cast<std::int32_t>(scratch_baseline - rows.first), text, scratch_pen_x);
    // Every scratch column lands on the destination, so only whole rows are clipped.
    const std::int64_t x = pen.x + first - scratch_margin;
    for (std::int32_t j = 0; j < scratch.height; ++j) {
        const std::int64_t y = std::int64_t{pen.y} + rows.first + j - scratch_baseline;
        if (y < 0 || y >= destination.height) continue;
        colour_glyph_row(scratch.pixels.data() + std::size_t(j) * std::size_t(scratch.width),
                         destination.pixels.data() + static_cast<std::size_t>(y * destination.width + x),
                         scratch.width, colour);
    }
}

std::vector<std::string> wrap_text(const FontSet& fonts, std::int32_t font, std::string_view text,
                                   std::int32_t max_width) {
    const Font f(fonts, font);
    std::vector<std::string> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        wrap_paragraph(f, text.substr(0, end), max_width, lines);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace halvrost
