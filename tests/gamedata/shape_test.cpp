#include "gamedata/shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "sample-data/shape_encoder.h"
#include "support/error_text.h"

namespace halvrost {
namespace {

using sample::FrameCoding;
using sample::Picture;

// A picture from rows of hex digits, '.' transparent.
Picture picture_of(std::vector<std::string> rows, int x_offset, int y_offset) {
    Picture p(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), x_offset, y_offset);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (rows[y][x] != '.') p.at(x, y) = std::stoi(std::string(1, rows[y][x]), nullptr, 16);
    return p;
}

// The surface as rows of hex digits joined by '/'.
std::string text_of(const Surface8& s) {
    std::string out;
    for (int y = 0; y < s.height; ++y) {
        if (y) out += '/';
        for (int x = 0; x < s.width; ++x) out += "0123456789abcdef"[s.pixels[y * s.width + x] & 15];
    }
    return out;
}

// A frame without prefix whose lines have the given run bytes; line offsets stored as the
// format keeps them (relative to their own field).
Bytes raw_frame(bool compressed, std::int32_t width, const std::vector<Bytes>& lines, std::int32_t x_offset = 0,
                std::int32_t y_offset = 0) {
    Bytes frame;
    append_u32(frame, compressed ? 1 : 0);
    append_u32(frame, static_cast<std::uint32_t>(width));
    append_u32(frame, static_cast<std::uint32_t>(lines.size()));
    append_u32(frame, static_cast<std::uint32_t>(x_offset));
    append_u32(frame, static_cast<std::uint32_t>(y_offset));
    Bytes runs;
    const auto h = static_cast<std::uint32_t>(lines.size());
    for (std::uint32_t i = 0; i < h; ++i) {
        append_u32(frame, 4 * (h - i) + static_cast<std::uint32_t>(runs.size()));
        append_bytes(runs, lines[i]);
    }
    append_bytes(frame, runs);
    return frame;
}

ShapeFrame single_frame(const Bytes& shape_bytes) { return read_shape_frame(shape_bytes, 0, 0); }

const std::vector<std::string> golden_rows = {".111.", "234..", "....5"};

TEST(Shape, GoldenPicturesDrawInEveryCoding) {
    BlendData blend;
    blend.fill(255);
    blend[1] = 1;  // colour 1 mixes through table 1
    blend[2] = 3;  // colour 2 through table 3
    blend[256 * 1 + 7] = 8;
    blend[256 * 3 + 7] = 9;

    struct Draw {
        const char* name;
        int x, y;
        bool mirrored;
        bool blended;
        const char* expected;
    } draws[] = {
        {"plain", 2, 3, false, false, "7777777/7711177/7234777/7777757/7777777"},
        {"mirrored", 4, 3, true, false, "7777777/7711177/7774327/7577777/7777777"},
        {"left", 0, 3, false, false, "7777777/1117777/3477777/7775777/7777777"},
        {"right", 6, 3, false, false, "7777777/7777771/7777723/7777777/7777777"},
        {"top", 2, 1, false, false, "7234777/7777757/7777777/7777777/7777777"},
        {"bottom", 2, 6, false, false, "7777777/7777777/7777777/7777777/7711177"},
        {"mirrored left", 0, 3, true, false, "7777777/1777777/3277777/7777777/7777777"},
        {"blended", 2, 3, false, true, "7777777/7788877/7934777/7777757/7777777"},
        {"mirrored blended", 4, 3, true, true, "7777777/7788877/7774397/7577777/7777777"},
    };
    const Picture picture = picture_of(golden_rows, 1, 2);
    for (bool compressed : {true, false})
        for (bool prefix : {true, false}) {
            const Bytes bytes = sample::encode_shape({picture}, FrameCoding{compressed, prefix});
            const Shape shape = read_shape(bytes, !prefix, false);
            ASSERT_EQ(shape.frames.size(), 1u);
            const ShapeFrame& f = shape.frames[0];
            EXPECT_EQ(f.compressed, compressed);
            EXPECT_EQ(f.width, 5);
            EXPECT_EQ(f.height, 3);
            EXPECT_EQ(f.x_offset, 1);
            EXPECT_EQ(f.y_offset, 2);
            for (const auto& d : draws) {
                Surface8 s(7, 5, 7);
                f.draw(s, d.x, d.y, d.mirrored, d.blended ? &blend : nullptr);
                EXPECT_EQ(text_of(s), d.expected) << d.name << " compressed=" << compressed << " prefix=" << prefix;
            }
        }
}

// draw and pixel_at must agree on every pixel of the frame box and a one-pixel border.
void expect_pixel_at_matches_draw(const ShapeFrame& f) {
    Surface8 a(f.width + 2, f.height + 2, 0), b(f.width + 2, f.height + 2, 1);
    f.draw(a, 1 + f.x_offset, 1 + f.y_offset, false, nullptr);
    f.draw(b, 1 + f.x_offset, 1 + f.y_offset, false, nullptr);
    for (int y = -1; y <= f.height; ++y)
        for (int x = -1; x <= f.width; ++x) {
            const std::size_t i = static_cast<std::size_t>((y + 1) * a.width + x + 1);
            const bool drawn = a.pixels[i] != 0 || b.pixels[i] != 1;
            ASSERT_EQ(f.pixel_at(x, y), drawn ? a.pixels[i] : -1) << x << "," << y;
        }
}

TEST(Shape, PixelAtAgreesWithDraw) {
    Picture wide(300, 4, 0, 0);
    for (int x = 0; x < 300; ++x) {
        wide.at(x, 1) = x % 7 == 0 ? sample::transparent : x % 5;  // literals and gaps
        wide.at(x, 2) = x < 280 ? 9 : sample::transparent;          // long one-colour runs
        if (x > 260) wide.at(x, 3) = 200 + x % 3;                   // after a skip past 255
    }
    // Short runs of each kind and of every length around a word, side by side and between gaps.
    Picture short_runs(150, 3, 0, 0);
    for (int y = 0, x = 0; y < 3; ++y, x = y)
        for (int n = 1; n <= 10; ++n) {
            for (int k = 0; k < n; ++k, ++x) short_runs.at(x, y) = 10 + x % 11;  // literal
            for (int k = 0; k < n; ++k, ++x) short_runs.at(x, y) = 40 + n;      // one colour
            x += n % 3;
        }
    for (bool compressed : {true, false}) {
        for (const Picture& p : {picture_of(golden_rows, 1, 2), wide, short_runs}) {
            const Bytes bytes = sample::encode_shape({p}, FrameCoding{compressed, false});
            expect_pixel_at_matches_draw(single_frame(bytes));
        }
    }
    const Bytes golden = sample::encode_shape({picture_of(golden_rows, 1, 2)}, FrameCoding{});
    const ShapeFrame f = single_frame(golden);
    EXPECT_EQ(f.pixel_at(0, 0), -1);  // skipped stretch
    EXPECT_EQ(f.pixel_at(0, 1), 2);   // first pixel of a literal run
    EXPECT_EQ(f.pixel_at(2, 0), 1);   // inside a one-colour run
}

// Runs of every length from 1 to 20, literal and one-colour, each line's last run ending at the
// frame's right edge.
Picture runs_to_the_edge() {
    int width = 0;
    for (int n = 1; n <= 20; ++n) width += 1 + n % 3 + n;
    Picture p(width, 2, 0, 0);
    for (int y = 0, x = 0; y < 2; ++y, x = 0)
        for (int n = 1; n <= 20; ++n) {
            x += 1 + n % 3;
            for (int k = 0; k < n; ++k, ++x) p.at(x, y) = y == 0 ? 10 + x % 11 : 40 + n;
        }
    for (int x = 0; x < p.width; ++x) p.at(x, 1) = p.at(x, 1) == sample::transparent ? 30 + x % 5 : sample::transparent;
    return p;
}

TEST(Shape, DrawMatchesPixelAtWhereverTheFrameLands) {
    BlendData blend;
    for (int i = 0; i < 2048; ++i) blend[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 13 + 5);
    for (int c = 0; c < 256; ++c) blend[static_cast<std::size_t>(c)] = c % 3 ? static_cast<std::uint8_t>(1 + c % 7) : 255;
    struct Case {
        const char* name;
        int extra_width, extra_height, left, top;  // the surface is the frame's size plus the extra
    } cases[] = {
        {"fills the surface: last run ends at its last byte", 0, 0, 0, 0},
        {"at the right edge", 3, 1, 3, 1},
        {"one column past the right edge", 0, 0, 1, 0},
        {"one column past the left edge", 0, 0, -1, 0},
        {"one line past the bottom", 0, 0, 0, 1},
    };
    const Picture picture = runs_to_the_edge();
    for (bool compressed : {true, false}) {
        const Bytes bytes = sample::encode_shape({picture}, FrameCoding{compressed, false});
        const ShapeFrame f = single_frame(bytes);
        for (const auto& c : cases)
            for (const BlendData* b : std::array<const BlendData*, 2>{nullptr, &blend}) {
                Surface8 drawn(f.width + c.extra_width, f.height + c.extra_height, 0);
                for (std::size_t i = 0; i < drawn.pixels.size(); ++i) drawn.pixels[i] = static_cast<std::uint8_t>(i * 7);
                Surface8 expected = drawn;
                for (int y = 0; y < f.height; ++y)
                    for (int x = 0; x < f.width; ++x) {
                        const int colour = f.pixel_at(x, y), sx = c.left + x, sy = c.top + y;
                        if (colour < 0 || sx < 0 || sy < 0 || sx >= drawn.width || sy >= drawn.height) continue;
                        std::uint8_t& d = expected.pixels[static_cast<std::size_t>(sy * drawn.width + sx)];
                        const std::uint8_t table = b ? (*b)[static_cast<std::size_t>(colour)] : 255;
                        d = is_blend_table(table) ? (*b)[256u * table + d] : static_cast<std::uint8_t>(colour);
                    }
                f.draw(drawn, c.left, c.top, false, b);
                EXPECT_EQ(drawn.pixels, expected.pixels) << c.name << " compressed=" << compressed << " blended=" << !!b;
            }
    }
}

// Random lines of short runs (1 to 6 pixels, some longer, some empty) between gaps of 0 to 3,
// as run bytes; some lines hold no run at all, and a line may end on a run reaching the width.
std::vector<Bytes> random_short_run_lines(std::uint32_t& seed, bool compressed, int width, int height) {
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    std::vector<Bytes> lines;
    for (int y = 0; y < height; ++y) {
        Bytes runs;
        for (int column = next(5) == 0 ? width : 0;;) {
            const int skip = next(4);
            runs.push_back(static_cast<std::uint8_t>(column + skip >= width ? 255 : skip));
            if ((column += skip) >= width) break;
            const int count = next(8) == 0 ? 17 + next(30) : next(7);
            const bool solid = compressed && next(3) == 0;
            runs.push_back(static_cast<std::uint8_t>(compressed ? 2 * count + solid : count));
            for (int k = 0; k < (solid ? 1 : count); ++k) runs.push_back(static_cast<std::uint8_t>(next(256)));
            if ((column += count) >= width) break;
        }
        lines.push_back(runs);
    }
    return lines;
}

// A frame drawn wholly inside the surface reads its runs unchecked while far from the end of the
// data; it must draw, and fail, exactly as the clipped walk. The frame's first line is empty, so
// drawing it one line above the top of a surface takes the clipped walk over the same lines.
TEST(Shape, DrawInsideMatchesClippedWalkOnRandomShortRuns) {
    BlendData blend;
    for (int i = 0; i < 2048; ++i) blend[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 13 + 5);
    for (int c = 0; c < 256; ++c) blend[static_cast<std::size_t>(c)] = c % 3 ? static_cast<std::uint8_t>(1 + c % 7) : 255;
    std::uint32_t seed = 7;
    for (int trial = 0; trial < 60; ++trial) {
        const bool compressed = trial % 2 == 0;
        const int width = 1 + (trial * 7) % 40;
        const int height = 1 + trial % 9;  // odd and even line counts
        std::vector<Bytes> lines = random_short_run_lines(seed, compressed, width, height);
        lines.insert(lines.begin(), Bytes{255});
        const int cut = trial % 4 == 3 ? 1 + trial % 3 : 0;  // bytes missing at the end of the data
        lines.back().resize(lines.back().size() > static_cast<std::size_t>(cut) ? lines.back().size() - cut : 0);
        const Bytes bytes = sample::shape_from_frames({raw_frame(compressed, width, lines)});
        const ShapeFrame f = single_frame(bytes);
        for (const BlendData* b : std::array<const BlendData*, 2>{nullptr, &blend}) {
            Surface8 inside(width, height + 1, 0), clipped(width, height, 0);
            for (std::size_t i = 0; i < inside.pixels.size(); ++i) inside.pixels[i] = static_cast<std::uint8_t>(i * 7);
            for (std::size_t i = 0; i < clipped.pixels.size(); ++i)
                clipped.pixels[i] = static_cast<std::uint8_t>((i + static_cast<std::size_t>(width)) * 7);
            const std::string inside_error = testing::error_text([&] { f.draw(inside, 0, 0, false, b); });
            EXPECT_EQ(testing::error_text([&] { f.draw(clipped, 0, -1, false, b); }), inside_error) << trial;
            EXPECT_TRUE(std::equal(clipped.pixels.begin(), clipped.pixels.end(), inside.pixels.begin() + width))
                << "trial " << trial << " compressed=" << compressed << " blended=" << !!b << " cut=" << cut;
        }
    }
}

TEST(Shape, RunCountBytes) {
    struct Case {
        const char* name;
        bool compressed;
        Bytes runs;
        const char* expected;
    } cases[] = {
        {"compressed 7: one colour x3", true, {0, 7, 5, 5}, "55500000"},
        {"compressed 6: three literals", true, {0, 6, 1, 2, 3, 5}, "12300000"},
        {"uncompressed 7: seven literals", false, {0, 7, 1, 2, 3, 4, 5, 6, 7, 1}, "12345670"},
        {"skip then run then skip to end", false, {2, 1, 9, 5}, "00900000"},
        {"empty runs", true, {1, 0, 1, 2, 4, 5}, "00400000"},
        {"run past the width is cut", false, {6, 4, 1, 2, 3, 4}, "00000012"},
        {"one colour past the width", true, {5, 9, 3}, "00000333"},
    };
    for (const auto& c : cases) {
        const Bytes bytes = sample::shape_from_frames({raw_frame(c.compressed, 8, {c.runs})});
        const ShapeFrame f = single_frame(bytes);
        Surface8 s(8, 1, 0);
        EXPECT_EQ(testing::error_text([&] { f.draw(s, 0, 0, false, nullptr); }), "") << c.name;
        EXPECT_EQ(text_of(s), c.expected) << c.name;
        expect_pixel_at_matches_draw(f);
    }
    // Pixels past the width are skipped unread, so they may be missing at the end of the data.
    const Bytes past = sample::shape_from_frames({raw_frame(false, 3, {{1, 4, 1, 2}})});
    Surface8 s(5, 1, 0);
    single_frame(past).draw(s, 0, 0, false, nullptr);
    EXPECT_EQ(text_of(s), "01200");
    EXPECT_EQ(single_frame(past).pixel_at(2, 0), 2);
}

TEST(Shape, DamagedRunDataFailsWithoutReadingOutside) {
    struct Case {
        const char* name;
        Bytes frame;
    } cases[] = {
        {"no skip byte", raw_frame(false, 4, {{}})},
        {"no count byte", raw_frame(false, 4, {{1}})},
        {"short literal run", raw_frame(false, 4, {{0, 4, 1, 2, 3}})},
        {"no colour byte", raw_frame(true, 4, {{0, 5}})},
        {"line never ends", raw_frame(false, 4, {{0, 1, 1}})},
    };
    for (const auto& c : cases) {
        const Bytes bytes = sample::shape_from_frames({c.frame});
        const ShapeFrame f = single_frame(bytes);
        for (int y : {0, -100, 100}) {  // rows outside the surface are still walked
            Surface8 s(4, 1, 0);
            EXPECT_EQ(testing::error_text([&] { f.draw(s, 0, y, false, nullptr); }), "read past end of data")
                << c.name << " at y " << y;
            EXPECT_EQ(testing::error_text([&] { f.draw(s, 3, y, true, nullptr); }), "read past end of data") << c.name;
        }
        EXPECT_EQ(testing::error_text([&] { f.pixel_at(3, 0); }), "read past end of data") << c.name;
    }

    // A stored line offset of 0 points before the run data: it must fail, not read the table.
    Bytes wrapped = raw_frame(false, 4, {{4, 0}, {4, 0}});
    put_u32(wrapped, 20, 0);
    const Bytes bytes = sample::shape_from_frames({wrapped});
    const ShapeFrame f = single_frame(bytes);
    Surface8 s(4, 2, 0);
    EXPECT_EQ(testing::error_text([&] { f.draw(s, 0, 0, false, nullptr); }), "read past end of data");
    EXPECT_EQ(testing::error_text([&] { f.pixel_at(0, 0); }), "read past end of data");
    EXPECT_EQ(f.pixel_at(0, 1), -1);
}

TEST(Shape, ZeroWidthAndExtremeHotSpots) {
    // Width 0 reads nothing: its line offsets point nowhere.
    Bytes empty = raw_frame(false, 0, {{}, {}});
    put_u32(empty, 20, 0xFFFFFFFF);
    const Bytes empty_shape = sample::shape_from_frames({empty});
    Surface8 s(4, 4, 0);
    EXPECT_EQ(testing::error_text([&] { single_frame(empty_shape).draw(s, 0, 0, true, nullptr); }), "");
    EXPECT_EQ(single_frame(empty_shape).pixel_at(0, 0), -1);

    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    const Bytes far = sample::shape_from_frames({raw_frame(true, 4, {{0, 9, 1}}, lo, hi)});
    const ShapeFrame f = single_frame(far);
    for (bool mirrored : {false, true})
        for (auto [x, y] : {std::pair{hi, lo}, {lo, hi}, {hi, hi}, {lo, lo}}) f.draw(s, x, y, mirrored, nullptr);
    // Only the unmirrored draw at (lo, hi) puts the hot spot's offsets back onto the surface.
    EXPECT_EQ(text_of(s), "1111/0000/0000/0000");
}

TEST(Shape, BlendTableNumbersWithoutATableDrawPlain) {
    BlendData blend{};
    blend[5] = 3;
    blend[768 + 2] = 11;  // colour 5 over colour 2
    blend[6] = 100;       // no such table
    blend[7] = 0;         // no such table either
    blend[9] = 2;
    const Bytes bytes = sample::shape_from_frames({raw_frame(true, 4, {{0, 2, 5, 0, 2, 6, 0, 2, 7, 0, 5, 9}})});
    Surface8 s(4, 1, 2);
    blend[2] = 4;  // what table 0 would give colour 7 over colour 2
    blend[256 * 2 + 2] = 12;
    single_frame(bytes).draw(s, 0, 0, false, &blend);
    EXPECT_EQ(text_of(s), "b67c");
}

Bytes frame_with_size(std::int32_t width, std::int32_t height) {
    Bytes frame;
    append_u32(frame, 0);
    append_u32(frame, static_cast<std::uint32_t>(width));
    append_u32(frame, static_cast<std::uint32_t>(height));
    append_u32(frame, 0);
    append_u32(frame, 0);
    if (height > 0 && height <= 4096) append_bytes(frame, Bytes(4 * static_cast<std::size_t>(height), 0));
    return frame;
}

TEST(Shape, FrameDimensions) {
    struct Case {
        std::int32_t width, height;
        const char* expected;
    } cases[] = {
        {4096, 4096, ""},
        {0, 0, ""},
        {4097, 1, "shape frame has invalid dimensions"},
        {1, 4097, "shape frame has invalid dimensions"},
        {std::numeric_limits<std::int32_t>::min(), 1, "shape frame has invalid dimensions"},
        {1, -1, "shape frame has invalid dimensions"},
    };
    for (auto c : cases) {
        const Bytes bytes = sample::shape_from_frames({frame_with_size(c.width, c.height)});
        EXPECT_EQ(testing::error_text([&] { read_shape(bytes, true, false); }), c.expected)
            << c.width << "x" << c.height;
    }
}

TEST(Shape, DecodeLayoutAndErrors) {
    EXPECT_TRUE(read_shape(Bytes{0, 0, 0, 0, 0, 0}, true, false).frames.empty());
    EXPECT_EQ(testing::error_text([] { read_shape(Bytes{0, 0, 0, 0, 1}, true, false); }), "read past end of data");

    const Bytes golden = sample::encode_frame(picture_of(golden_rows, 1, 2), FrameCoding{});
    Bytes shape = sample::shape_from_frames({golden});
    // A frame size larger than what remains is cut to the shape's end.
    put_u32(shape, 10, 0xFFFFFFFF);
    const ShapeFrame cut = read_shape_frame(shape, 0, 0);
    EXPECT_EQ(cut.run_data.data() + cut.run_data.size(), shape.data() + shape.size());
    EXPECT_EQ(cut.run_data.data(), shape.data() + 14 + 20 + 12);  // points into the bytes, not a copy

    struct Case {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
    } cases[] = {
        {"frame past the shape", 6, 0x00FFFFFF},
        {"frame at the shape's end", 6, static_cast<std::uint32_t>(14 + golden.size()) | 0x01000000},
        {"header cut short", 10, 19},
        {"line offsets cut short", 10, 20 + 4 * 3 - 1},
    };
    for (const auto& c : cases) {
        Bytes damaged = sample::shape_from_frames({golden});
        put_u32(damaged, c.offset, c.value);
        EXPECT_EQ(testing::error_text([&] { read_shape(damaged, true, false); }), "read past end of data") << c.name;
    }
    // Only the frame table entries that exist count, also for numbers whose entry position would
    // wrap round to a real entry.
    for (const std::uint64_t n : {std::uint64_t{1}, std::uint64_t{1} << 61, (std::uint64_t{1} << 61) + 1, ~std::uint64_t{0}})
        EXPECT_EQ(testing::error_text([&] { read_shape_frame(shape, n, 0); }), "read past end of data") << n;
}

TEST(Shape, TolerantModeReplacesAndCountsBadFrames) {
    const Picture p = picture_of(golden_rows, 1, 2);
    Bytes bad = sample::encode_frame(p, FrameCoding{});
    bad.resize(20 + 4);  // the line offset table runs beyond the frame
    const Bytes bytes = sample::shape_from_frames(
        {sample::encode_frame(p, FrameCoding{}), bad, sample::encode_frame(p, FrameCoding{})});

    const Shape shape = read_shape(bytes, true, true);
    ASSERT_EQ(shape.frames.size(), 3u);
    EXPECT_EQ(shape.bad_frames, 1);
    EXPECT_EQ(shape.frames[0].width, 5);
    EXPECT_EQ(shape.frames[1].width, 0);
    EXPECT_EQ(shape.frames[1].height, 0);
    EXPECT_TRUE(shape.frames[1].line_offsets.empty());
    EXPECT_TRUE(shape.frames[1].run_data.empty());
    EXPECT_EQ(shape.frames[2].height, 3);

    EXPECT_EQ(testing::error_text([&] { read_shape(bytes, true, false); }), "read past end of data");
    EXPECT_EQ(read_shape(sample::shape_from_frames({frame_with_size(5000, 1)}), true, true).bad_frames, 1);

    // A frame count beyond the frame table: the missing frames are empty and counted.
    Bytes claims_more = sample::shape_from_frames({sample::encode_frame(p, FrameCoding{})});
    put_u16(claims_more, 4, 65535);
    const Shape many = read_shape(claims_more, true, true);
    ASSERT_EQ(many.frames.size(), 65535u);
    EXPECT_EQ(many.bad_frames, 65534);
    EXPECT_EQ(many.frames[0].width, 5);
    EXPECT_EQ(many.frames[65534].width, 0);
}

}  // namespace
}  // namespace halvrost
