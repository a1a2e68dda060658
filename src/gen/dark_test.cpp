/*
 * Decides whether piece frames are mostly dark, keeping decoded shapes and answers so work is not
 * repeated. DarkTest holds one decoded shape at a time plus a memo of answers per piece.
 * find_dark_frames walks the wall shapes through that same test. As a result, pieces already asked
 * about during biome building are not counted again.
 */
#include "gen/dark_test.h"

#include <algorithm>
#include <stdexcept>

#include "gen/game_data.h"

namespace halvrost::editor::gen {

namespace {

constexpr int dark_sum = 60;         // red + green + blue below this is dark
constexpr std::size_t shape_header_size = 6;  // 4 unused bytes and the frame count

// The palette holds RGB triples, so colour index 5 reads bytes 15, 16 and 17.
bool is_dark_colour(const Palette& palette, std::int32_t index) {
    const std::size_t at = static_cast<std::size_t>(index) * 3;
    return palette[at] + palette[at + 1] + palette[at + 2] < dark_sum;
}

}  // namespace

// Pixels with a negative index are not drawn and are skipped. For example, with 100 drawn pixels,
// 81 dark gives 800 < 810 (dark), but 80 dark gives 800 < 800 (light).
bool is_dark_frame(const ShapeFrame& frame, const Palette& palette) {
    std::int64_t drawn = 0;
    std::int64_t dark = 0;
    for (std::int32_t y = 0; y < frame.height; ++y)
        for (std::int32_t x = 0; x < frame.width; ++x) {
            const std::int32_t index = frame.pixel_at(x, y);
            if (index < 0) continue;
            ++drawn;
            if (is_dark_colour(palette, index)) ++dark;
        }
    // The `drawn > 0` test makes a fully transparent frame light.
    return drawn > 0 && drawn * 8 < dark * 10;
}

const Shape* DarkTest::shape(std::uint16_t number) {
    // A repeated number also repeats a failed decode, returning null without reading the entry
    // again.
    if (decoded_number_ == number) return decoded_ ? &*decoded_ : nullptr;
    // The number is recorded before decoding, so a too-short entry is remembered as having no
    // shape.
    decoded_number_ = number;
    decoded_.reset();
    const ByteSpan bytes = shapes_.entry(number);
    if (bytes.size() >= shape_header_size) decoded_ = read_shape(bytes, false, true);
    return decoded_ ? &*decoded_ : nullptr;
}

bool DarkTest::is_dark_piece(Piece piece) {
    // The memo is checked before any decoding. A piece asked about again costs one map lookup,
    // even after another shape has replaced the decoded one.
    if (const auto found = memo_.find(piece); found != memo_.end()) return found->second;
    bool dark = false;
    const Shape* decoded = shape(piece.shape);
    // A frame number past the shape's frames leaves the answer false.
    if (decoded && piece.frame < decoded->frames.size()) {
        const ShapeFrame& frame = decoded->frames[piece.frame];
        // The per-piece boundary: run data that ends early makes the frame count as light.
        try {
            dark = frame.height > 0 && is_dark_frame(frame, palette_);
        } catch (const std::out_of_range&) {
            dark = false;
        }
    }
    // False answers are memoised too, including those for undecodable shapes.
    memo_.emplace(piece, dark);
    return dark;
}

std::map<std::uint16_t, std::uint8_t> find_dark_frames(const GameData& data, const FlexArchive& shapes,
                                                       DarkTest& dark) {
    std::map<std::uint16_t, std::uint8_t> frames;
    constexpr std::size_t shape_numbers = 0x10000;  // pieces name shapes in 16 bits
    // The limit is the smallest of the type-flag count, the archive count and the 16-bit shape
    // range.
    const std::size_t count = std::min({data.shape_count(), shapes.count(), shape_numbers});
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = static_cast<std::uint16_t>(i);
        // Shapes whose class has code, shapes that are not walls, and empty entries are all
        // skipped.
        if (data.class_has_code(number) || !wall_kind(data.type_flags[i]) || shapes.entry(i).empty()) continue;
        const Shape* decoded = dark.shape(number);
        const std::size_t frame_count = decoded ? decoded->frames.size() : 0;
        // The limit of 32 keeps the 8-bit frame counter from wrapping. `break` keeps only the
        // first dark frame found.
        for (std::uint8_t f = 0; f < dark_frame_limit && f < frame_count; ++f)
            if (dark.is_dark_piece({number, f})) {
                frames.emplace(number, f);
                break;
            }
    }
    return frames;
}

}  // namespace halvrost::editor::gen
