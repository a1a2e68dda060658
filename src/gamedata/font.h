#pragma once
// Bitmap fonts: each entry of FONTS.FLX is a shape whose frame n is the glyph of character code n
// (code page 850 above 127). A Font is a light view of one font with a pen position.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/shape.h"
#include "gamedata/surface8.h"

namespace halvrost {

inline constexpr std::int32_t max_fonts = 32;

class FontSet {
public:
    // Keeps the archive; its first 32 entries (fewer when it has fewer) are the fonts. Each is
    // decoded on its first use, as a shape without the frame prefix in tolerant mode, so a start
    // that draws a few fonts decodes only those; an absent or empty entry gives a font without
    // glyphs; frames past the 256 glyphs a byte can name are not kept (those that fail still count
    // in bad_glyphs). An entry too short for its frame count fails here with "read past end of
    // data". Not for concurrent use: a const call may decode.
    explicit FontSet(FlexArchive archive);

    // The glyphs point into the archive's bytes, so a copy would dangle; moving keeps them.
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    FontSet(FontSet&&) = default;
    FontSet& operator=(FontSet&&) = default;

    std::size_t count() const { return fonts_.size(); }
    // Font n, for n below count().
    const Shape& font(std::size_t n) const;
    // The frames of every font that failed to decode, past the 256 kept ones included (decodes
    // every font).
    std::int64_t bad_glyphs() const;

private:
    FlexArchive archive_;
    mutable std::vector<std::optional<Shape>> fonts_;
};

struct TextSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const TextSize&) const = default;
};

class Font {
public:
    // Font n, or font 0 when n is 32 or more, decoded here if it was not yet. A negative n is kept:
    // it measures and draws nothing.
    Font(const FontSet& set, std::int32_t n);

    std::int32_t index() const { return index_; }
    std::int32_t pen_x = 0;
    std::int32_t pen_y = 0;

    // Glyph width plus the font's character spacing (0 for a negative font number).
    std::int32_t advance(std::uint8_t code) const;
    // The y offset of the font's frame 0, or 0 when there is none.
    std::int32_t line_height() const;
    TextSize text_size(std::string_view text) const;

    // Sets the pen to (x, y) and draws the text; a line feed or carriage return puts the pen back
    // at column line_x. Fails with "read past end of data" where a glyph's run data ends early, as
    // ShapeFrame::draw does.
    void draw_text(Surface8& surface, std::int32_t x, std::int32_t y, std::string_view text, std::int32_t line_x);
    // Draws one character with its hot spot on the pen and moves the pen; fails as draw_text.
    void draw_char(Surface8& surface, std::uint8_t code, std::int32_t line_x);
    // The character's frame, null when the font has none.
    const ShapeFrame* glyph(std::uint8_t code) const;

private:
    std::int32_t char_spacing() const;
    std::int32_t line_spacing() const;
    // Height of a line ending in this character: glyph height plus the line spacing.
    std::int32_t glyph_line_height(std::uint8_t code) const;

    std::int32_t index_;
    // Looked up once: every character measured or drawn needs its glyph. Null when the set has no
    // such font.
    const std::vector<ShapeFrame>* glyphs_;
};

}  // namespace halvrost
