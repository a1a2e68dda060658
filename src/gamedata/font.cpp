#include "gamedata/font.h"

#include <algorithm>
#include <limits>

namespace halvrost {

namespace {

// Pens and measures of very long texts stop at the ends of the 32-bit range instead of overflowing.
std::int32_t clamp_to_i32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t carriage_return = 13;
constexpr std::uint64_t frame_count_offset = 4;  // of a shape
// A byte names the glyph, so frames past these are never drawn: they are only checked, to be
// counted when they fail.
constexpr std::uint32_t glyph_count = 256;

}  // namespace

FontSet::FontSet(FlexArchive archive)
    : archive_(std::move(archive)), fonts_(std::min<std::size_t>(archive_.count(), max_fonts)) {
    // Tolerant decoding fails only on an entry too short for its frame count: such a set is refused
    // here, as when every font was decoded at once, rather than by the first text drawn with it.
    for (std::size_t n = 0; n < fonts_.size(); ++n)
        if (const ByteSpan entry = archive_.entry(n); !entry.empty())
            static_cast<void>(read_u16(entry, frame_count_offset));
}

const Shape& FontSet::font(std::size_t n) const {
    std::optional<Shape>& font = fonts_.at(n);
    if (!font) {
        const ByteSpan entry = archive_.entry(n);
        font = entry.empty() ? Shape{} : read_shape(entry, true, true, glyph_count);
    }
    return *font;
}

std::int64_t FontSet::bad_glyphs() const {
    std::int64_t bad = 0;
    for (std::size_t n = 0; n < count(); ++n) bad += font(n).bad_frames;
    return bad;
}

Font::Font(const FontSet& set, std::int32_t n)
    : index_(n >= max_fonts ? 0 : n),
      glyphs_(index_ >= 0 && static_cast<std::size_t>(index_) < set.count()
                  ? &set.font(static_cast<std::size_t>(index_)).frames
                  : nullptr) {}

const ShapeFrame* Font::glyph(std::uint8_t code) const {
    return glyphs_ != nullptr && code < glyphs_->size() ? &(*glyphs_)[code] : nullptr;
}

std::int32_t Font::char_spacing() const { return index_ == 0 || (index_ >= 4 && index_ <= 17) ? 1 : 0; }

std::int32_t Font::line_spacing() const { return index_ == 0 ? 1 : 0; }

std::int32_t Font::advance(std::uint8_t code) const {
    if (index_ < 0) return 0;
    const ShapeFrame* g = glyph(code);
    return (g ? g->width : 0) + char_spacing();
}

std::int32_t Font::glyph_line_height(std::uint8_t code) const {
    if (index_ < 0) return 0;
    const ShapeFrame* g = glyph(code);
    return (g ? g->height : 0) + line_spacing();
}

std::int32_t Font::line_height() const {
    const ShapeFrame* g = glyph(0);
    return g ? g->y_offset : 0;
}

TextSize Font::text_size(std::string_view text) const {
    if (text.empty()) return {};
    std::int64_t line = 0, widest = 0, height = 0;
    for (const char ch : text) {
        const auto code = static_cast<std::uint8_t>(ch);
        if (code == line_feed) {
            widest = std::max(widest, line);
            height += glyph_line_height(line_feed);
            line = advance(line_feed);
        } else {
            line += advance(code);
        }
    }
    height += glyph_line_height(static_cast<std::uint8_t>(text.back()));
    return {clamp_to_i32(std::max(widest, line)), clamp_to_i32(height)};
}

void Font::draw_char(Surface8& surface, std::uint8_t code, std::int32_t line_x) {
    if (const ShapeFrame* g = glyph(code)) g->draw(surface, pen_x, pen_y, false, nullptr);
    if (code == line_feed) {
        if (index_ >= 0) pen_y = clamp_to_i32(std::int64_t{pen_y} + glyph_line_height(line_feed));
        pen_x = line_x;
    } else if (code == carriage_return) {
        pen_x = line_x;
    } else {
        pen_x = clamp_to_i32(std::int64_t{pen_x} + advance(code));
    }
}

void Font::draw_text(Surface8& surface, std::int32_t x, std::int32_t y, std::string_view text, std::int32_t line_x) {
    pen_x = x;
    pen_y = y;
    for (const char ch : text) draw_char(surface, static_cast<std::uint8_t>(ch), line_x);
}

}  // namespace halvrost
