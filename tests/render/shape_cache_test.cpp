/*
 * Tests ShapeCache through CountingCache, a generated flex archive whose loader counts how often
 * each entry number is requested. Each test checks one of these: a shape is decoded once and keeps
 * its address, missing or malformed entries come back as null and are never requested again, the
 * screen header form is read, frames are appended, and frame_box_of reads a frame's size and hot
 * spot. Pictures are given as width, height, hot spot and colour.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/flex_archive.h"
#include "render/frame_box_of.h"
#include "render/shape_cache.h"
#include "sample-data/flex_image.h"
#include "sample-data/shape_encoder.h"
#include "support/error_text.h"

namespace halvrost::testing {
namespace {

using sample::Picture;

// Frames for the world header form are compressed and carry a prefix; every test except the screen
// one encodes with this.
constexpr sample::FrameCoding world_coding{.compressed = true, .prefix = true};

// Each of the `frames` frames is the same 3 x 2 picture with hot spot (1, 1) in `colour`; the
// default 7 is what the address test reads back at pixel (0, 0).
Bytes small_shape(int frames, int colour = 7) {
    return sample::encode_shape(std::vector<Picture>(static_cast<std::size_t>(frames), Picture(3, 2, 1, 1, colour)),
                                world_coding);
}

// A cache over an archive that counts how often each entry is asked for.
class CountingCache {
public:
    // The loader bumps the count, then returns the entry through the comma operator. Members are
    // built in declaration order, so archive_ and asked_ exist before cache_ takes the lambda that
    // uses them.
    explicit CountingCache(const std::vector<std::optional<Bytes>>& entries, std::int32_t form = shape_header_form::world)
        : archive_(sample::flex_image(entries), "shapes"),
          cache_([this](std::uint64_t n) { return ++asked_[n], archive_.entry(n); }, form) {}

    ShapeCache& cache() { return cache_; }
    // Reads without inserting, so entries never requested count as 0.
    int asked(std::uint64_t n) const { return asked_.contains(n) ? asked_.at(n) : 0; }

private:
    FlexArchive archive_;
    std::map<std::uint64_t, int> asked_;
    ShapeCache cache_;
};

TEST(ShapeCache, DecodesEachNumberOnceAndRemembersAbsentOnes) {
    // Entry 0 has no data, entry 1 is a two-frame shape and entry 2 is present but empty.
    CountingCache counting({std::nullopt, small_shape(2), Bytes{}});
    ShapeCache& cache = counting.cache();
    const Shape* shape = cache.get(1);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->frames.size(), 2u);
    // The same pointer on the second call shows the shape was kept rather than decoded again.
    EXPECT_EQ(cache.get(1), shape);
    // Entry 0 has offset 0, entry 2 is empty, entry 500 is past the archive's entry count.
    for (std::uint16_t n : {0, 2, 500}) {
        EXPECT_EQ(cache.get(n), nullptr) << n;
        EXPECT_EQ(cache.get(n), nullptr) << n;
    }
    // A count of 1 for each number, including the out-of-range 500, shows absence is cached as
    // well as success.
    for (std::uint16_t n : {0, 1, 2, 500}) EXPECT_EQ(counting.asked(n), 1) << n;
}

TEST(ShapeCache, ShapesWithOneBadFrameAreAbsentAsAWhole) {
    Bytes wide = sample::shape_from_frames(
        {sample::encode_frame(Picture(4, 4, 0, 0, 5), world_coding), sample::encode_frame(Picture(5000, 1, 0, 0, 5), world_coding)});
    Bytes cut_runs = small_shape(1);
    cut_runs.pop_back();  // the last line's last run loses its colour byte
    Bytes cut_table = small_shape(3);
    cut_table.resize(20);  // the frame table ends inside the second record
    // Decoding alone accepts run data cut short; only reading its pixels would fail.
    const Shape unchecked = read_shape(cut_runs, false, false);
    // Pixel (2, 1) is the last pixel of the 3 x 2 frame, so it lies in the run that lost its
    // colour byte.
    EXPECT_EQ(error_text([&] { (void)unchecked.frames[0].pixel_at(2, 1); }), "read past end of data");

    // The cache must reject entry 1 even though plain decoding above accepted it, and the
    // three-byte entry is too short for any table.
    CountingCache counting({wide, cut_runs, cut_table, Bytes{1, 2, 3}});
    for (std::uint16_t n = 0; n < 4; ++n) {
        EXPECT_EQ(counting.cache().get(n), nullptr) << n;
        EXPECT_EQ(counting.cache().get(n), nullptr) << n;
        EXPECT_EQ(counting.asked(n), 1) << n;
    }
}

TEST(ShapeCache, ScreenFormReadsFramesWithoutPrefix) {
    // Uncompressed with no prefix, as the screen form expects; pixel (4, 2) below is the
    // bottom-right corner of the 5 x 3 frame.
    const Bytes screen = sample::encode_shape({Picture(5, 3, 2, 1, 9)}, {.compressed = false, .prefix = false});
    CountingCache counting({screen}, shape_header_form::screen);
    const Shape* shape = counting.cache().get(0);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->frames[0].width, 5);
    EXPECT_EQ(shape->frames[0].pixel_at(4, 2), 9);
}

TEST(ShapeCache, AppendFramesAddsCopiesAtTheEnd) {
    const Bytes extra_bytes = sample::encode_shape({Picture(9, 2, 0, 0, 3), Picture(8, 2, 0, 0, 4), Picture(7, 2, 0, 0, 5)},
                                                   world_coding);
    const std::vector<ShapeFrame> extra = read_shape(extra_bytes, false, false).frames;
    CountingCache counting({small_shape(100)});
    ShapeCache& cache = counting.cache();
    // The result is the index of the first appended frame: the shape had 100, so the copies land
    // at 100 to 102.
    EXPECT_EQ(cache.append_frames(0, extra), 100);
    const Shape* shape = cache.get(0);
    ASSERT_EQ(shape->frames.size(), 103u);
    EXPECT_EQ(shape->frames[100].width, 9);
    EXPECT_EQ(shape->frames[102].pixel_at(6, 1), 5);
    // Entry 1 is past the one-entry archive, so appending fails with -1 and leaves nothing cached
    // under that number.
    EXPECT_EQ(cache.append_frames(1, extra), -1);
    EXPECT_EQ(cache.get(1), nullptr);
}

TEST(ShapeCache, ShapesKeepTheirAddressAsTheCacheGrows) {
    std::vector<std::optional<Bytes>> entries(2000, small_shape(1));
    CountingCache counting(entries);
    const Shape* first = counting.cache().get(0);
    // Numbers 2000 to 2999 are past the archive, so they add absent entries as well as shapes
    // while the cache grows.
    for (std::uint16_t n = 1; n < 3000; ++n) counting.cache().get(n);
    EXPECT_EQ(counting.cache().get(0), first);
    // Reading through the old pointer checks that the shape's storage did not move when the cache
    // grew.
    EXPECT_EQ(first->frames[0].pixel_at(0, 0), 7);
}

TEST(ShapeCache, FrameBoxesForTheWorld) {
    CountingCache counting({sample::encode_shape({Picture(3, 2, 1, 1, 7), Picture(9, 4, -2, 6, 7)}, world_coding)});
    const std::optional<FrameBox> box = frame_box_of(counting.cache(), 0, 1);
    ASSERT_TRUE(box.has_value());
    // The negative hot spot x of -2 comes back unchanged.
    EXPECT_EQ(std::tuple(box->width, box->height, box->hot_x, box->hot_y), std::tuple(9, 4, -2, 6));
    // Frame 2 is past the shape's two frames and shape 1 is past the archive; both give an empty
    // box rather than failing.
    EXPECT_FALSE(frame_box_of(counting.cache(), 0, 2).has_value());
    EXPECT_FALSE(frame_box_of(counting.cache(), 1, 0).has_value());
}

}  // namespace
}  // namespace halvrost::testing
