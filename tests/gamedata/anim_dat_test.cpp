/*
 * Checks the ANIM.DAT reader: AnimDat::parse reads a table of per-shape offsets, each leading to a
 * table of 256 action offsets, each leading to a 4-byte action header and its 8-byte frame
 * records, which AnimFrame::decode splits into fields. The tests cover those bit fields, the
 * sample file, frame lookup by direction and frame number, bounds on every offset, one block
 * shared by many slots, refusal of overlapping blocks and set_action.
 */
#include "gamedata/anim_dat.h"
#include "gamedata/data_files.h"

#include <gtest/gtest.h>

#include "sample-data/anim_dat_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

using sample::AnimFrameFields;

// Compares every decoded field; the record's byte3 is checked against the sample's sound field.
void expect_frame(const AnimFrame& got, const AnimFrameFields& want) {
    EXPECT_EQ(got.frame, want.frame);
    EXPECT_EQ(got.flag_a, want.flag_a);
    EXPECT_EQ(got.flag_b, want.flag_b);
    EXPECT_EQ(got.mirrored, want.mirrored);
    EXPECT_EQ(got.z, want.z);
    EXPECT_EQ(got.byte3, want.sound);
    EXPECT_EQ(got.distance, want.distance);
    EXPECT_EQ(got.sweep, want.sweep);
    EXPECT_EQ(got.muzzle_x, want.muzzle_x);
    EXPECT_EQ(got.muzzle_y, want.muzzle_y);
    EXPECT_EQ(got.muzzle_z, want.muzzle_z);
}

// A file whose shape 0 has one action (action 0) at the given header and frame count.
Bytes one_action_file(std::uint8_t frames_per_direction, std::uint8_t flags3) {
    sample::SampleAnimAction action{frames_per_direction, 0, 0, flags3, {}};
    // Sixteen directions when bit 0x40 of flags3 is set, eight otherwise, each with
    // frames_per_direction records.
    action.frames.resize(((flags3 & 0x40) ? 16u : 8u) * frames_per_direction);
    // Each frame is numbered by its index, so a lookup's result shows which record it reached.
    for (std::size_t i = 0; i < action.frames.size(); ++i) action.frames[i].frame = static_cast<unsigned>(i);
    return sample::anim_dat_file({{{0, 0}, action}});
}

TEST(AnimDat, FrameRecordBitFields) {
    const Bytes record{0x34, 0x12, 0x80, 0x01, 0x40, 0xC1, 0xF8, 0x0A};
    const AnimFrame f = AnimFrame::decode(record);
    expect_frame(f, {0x234, true, false, false, -128, 1, -192, false, 3, -1, 10});
    // The decoded frame also keeps its 8 raw bytes unchanged.
    EXPECT_EQ(Bytes(f.raw.begin(), f.raw.end()), record);

    // Each field at its extremes, with the unread bits set around them.
    const AnimFrameFields cases[] = {
        {0xFFF, true, true, true, -128, 255, -256, true, -16, -16, 15, true},
        {0x000, false, false, false, 127, 0, 255, false, 15, 15, 0, true},
        {0x800, false, true, false, -1, 128, -1, true, -1, 0, 8, false},
        {0x001, true, false, true, 1, 1, 1, false, 0, -1, 1, true},
    };
    for (const AnimFrameFields& c : cases) {
        SCOPED_TRACE(c.frame);
        // pack_anim_frame builds a record from the fields, so each case must decode back to
        // exactly the fields it was built from.
        expect_frame(AnimFrame::decode(sample::pack_anim_frame(c)), c);
    }
}

TEST(AnimDat, ReadsEveryActionOfTheSampleFile) {
    testing::TempDir dir;
    sample::write_sample_data(dir.path());
    const AnimDat table = read_anim_dat(dir / "STATIC/ANIM.DAT");

    for (const auto& [key, want] : sample::sample_anim_actions()) {
        SCOPED_TRACE(::testing::Message() << "shape " << key.first << " action " << key.second);
        const AnimAction* got = table.action(static_cast<std::uint16_t>(key.first), static_cast<std::uint16_t>(key.second));
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->frames_per_direction, want.frames_per_direction);
        EXPECT_EQ(got->flags1, want.flags1);
        EXPECT_EQ(got->flags2, want.flags2);
        EXPECT_EQ(got->flags3, want.flags3);
        EXPECT_EQ(got->directions(), (want.flags3 & 0x40) ? 16u : 8u);
        ASSERT_EQ(got->frames.size(), want.frames.size());
        for (std::size_t i = 0; i < want.frames.size(); ++i) expect_frame(got->frames[i], want.frames[i]);
    }
    // Neither slot is among the sample actions, so both are absent.
    EXPECT_EQ(table.action(1, 6), nullptr);
    EXPECT_EQ(table.action(0, 0), nullptr);
}

TEST(AnimDat, FrameLookupByDirection) {
    const AnimDat eight = AnimDat::parse(one_action_file(3, 0x00));
    const AnimDat sixteen = AnimDat::parse(one_action_file(3, 0x40));
    const AnimAction& e = *eight.action(0, 0);
    const AnimAction& s = *sixteen.action(0, 0);

    // With eight directions the direction is halved: 5 gives 2, so k = 1 finds frame 2 × 3 + 1 =
    // 7, and 0x105 gives the same frame as 5; with sixteen the direction is used as it is and
    // 0x105 finds none. Direction 16, and k = 3 (equal to frames_per_direction), find none in
    // either.
    const struct {
        const AnimAction* action;
        std::uint32_t direction, k;
        int frame;  // -1: none
    } cases[] = {
        {&e, 5, 1, 2 * 3 + 1},  {&e, 4, 0, 2 * 3},   {&e, 15, 2, 7 * 3 + 2}, {&e, 16, 0, -1},
        {&e, 0, 3, -1},         {&e, 0x105, 0, 2 * 3}, {&s, 5, 1, 5 * 3 + 1}, {&s, 15, 2, 15 * 3 + 2},
        {&s, 16, 0, -1},        {&s, 0x105, 0, -1},   {&s, 0, 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.direction << "/" << c.k);
        const AnimFrame* f = c.action->frame(c.direction, c.k);
        if (c.frame < 0) {
            EXPECT_EQ(f, nullptr);
        } else {
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->frame, c.frame);
        }
    }
}

TEST(AnimDat, TableWithoutActionsAndOutOfRangeLookups) {
    // 8192 zero bytes hold only the shape table, 2048 four-byte offsets, and a zero offset gives a
    // shape without actions.
    const AnimDat table = AnimDat::parse(Bytes(8192, 0));
    for (std::uint32_t shape = 0; shape < AnimDat::shape_count; ++shape)
        for (std::uint32_t action : {0u, 255u}) EXPECT_EQ(table.action(shape, action), nullptr);

    const AnimDat one = AnimDat::parse(one_action_file(1, 0));
    EXPECT_NE(one.action(0, 0), nullptr);
    // Action numbers run 0 to 255 and shape numbers stay below 2048; a number past either is
    // absent rather than an error.
    EXPECT_EQ(one.action(0, 256), nullptr);
    EXPECT_EQ(one.action(0x10000 - 1, 0), nullptr);
    EXPECT_EQ(one.action(2048, 0), nullptr);

    // A G = 0 action is present without frames.
    const AnimDat empty = AnimDat::parse(one_action_file(0, 0));
    ASSERT_NE(empty.action(0, 0), nullptr);
    EXPECT_EQ(empty.action(0, 0)->frame(0, 0), nullptr);
}

TEST(AnimDat, MalformedFilesFail) {
    const Bytes good = one_action_file(2, 0);

    auto with_u32 = [&](Bytes bytes, std::size_t at, std::uint32_t value) {
        put_u32(bytes, at, value);
        return bytes;
    };
    Bytes truncated_frames = good;
    truncated_frames.pop_back();
    Bytes action_in_tail = good;
    // Moves shape 0's action 0 to three bytes before the end, where its 4-byte header cannot fit.
    put_u32(action_in_tail, 8192, static_cast<std::uint32_t>(good.size() - 3));

    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"shorter than the shape table", Bytes(8191, 0)},
        {"action table past the end", with_u32(Bytes(8192, 0), 4 * 7, 8190)},
        {"action header in the last 3 bytes", action_in_tail},
        {"frame block one byte short", truncated_frames},
        {"action offset past the end", with_u32(good, 8192 + 4 * 9, 0xFFFFFFFF)},
    };
    // 8191 bytes cannot hold the 2048 offsets; shape 7 at 8190 leaves no room for its 1024-byte
    // action table; the truncated file lacks the last byte of its 16 frame records.
    for (const auto& c : cases)
        EXPECT_EQ(testing::error_text([&] { AnimDat::parse(c.bytes); }), "read past end of data") << c.name;
    // The same failure surfaces as a std::out_of_range exception.
    EXPECT_THROW(AnimDat::parse(truncated_frames), std::out_of_range);
    // Two frames per direction times eight directions.
    EXPECT_EQ(AnimDat::parse(good).action(0, 0)->frames.size(), 16u);

    testing::TempDir dir;
    const auto missing = dir / "ANIM.DAT";
    EXPECT_EQ(testing::error_text([&] { read_anim_dat(missing); }), "cannot open " + missing.string());
}

// Every slot of every shape naming one large action: a 40 KB file that would decode to tens of
// gigabytes if each slot had its own copy.
TEST(AnimDat, SlotsShareOneActionBlock) {
    Bytes file(8192, 0);
    for (std::uint32_t shape = 0; shape < 2048; ++shape) put_u32(file, 4 * shape, 8192);
    // All 256 slots point just past the 1024-byte action table that starts at 8192.
    for (std::uint32_t action = 0; action < 256; ++action) append_u32(file, 8192 + 1024);
    // 255 frames per direction with 0x40 set in flags3: 16 × 255 = 4,080 frames of 8 bytes after
    // the header.
    append_bytes(file, Bytes{255, 0, 0, 0x40});
    file.resize(file.size() + 16 * 255 * 8, 0x11);

    const AnimDat table = AnimDat::parse(file);
    ASSERT_NE(table.action(0, 0), nullptr);
    EXPECT_EQ(table.action(0, 0)->frames.size(), 16u * 255);
    // The last slot of the last shape returns the very object of the first, so the block is
    // decoded once and shared.
    EXPECT_EQ(table.action(2047, 255), table.action(0, 0));
}

// Blocks at distinct offsets that overlap ask for more frames than the file holds.
TEST(AnimDat, OverlappingActionBlocksFail) {
    Bytes file(8192, 0);
    put_u32(file, 0, 8192);
    file.resize(8192 + 1024, 0);
    const std::uint32_t block = static_cast<std::uint32_t>(file.size());
    // Two 8-direction actions of 255 frames, the second starting one record into the first.
    for (std::uint32_t j = 0; j < 2; ++j) put_u32(file, 8192 + 4 * j, block + 8 * j);
    // Each block needs 4 header bytes plus 255 × 8 × 8 = 16,320 frame bytes; the file ends exactly
    // where the second block would, so each block alone fits and only their overlap is refused.
    file.resize(block + 8 + 4 + 8 * 255 * 8, 0);
    // Only the first header byte is set: 255 frames per direction, and with flags3 zero, eight
    // directions.
    file[block] = 255;
    file[block + 8] = 255;

    EXPECT_EQ(testing::error_text([&] { AnimDat::parse(file); }), "ANIM.DAT: action blocks overlap");
}

TEST(AnimDat, SetAction) {
    AnimDat table = AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()));
    const AnimAction* shared = table.action(2, 255);
    // The sample file gives shape 2's slots 0 and 255 one shared action.
    ASSERT_EQ(table.action(2, 0), shared);

    // No value on a shape without actions: it stays without a list.
    table.set_action(5, 3, std::nullopt);
    EXPECT_EQ(table.action(5, 3), nullptr);

    // A value on a shape without actions: only that slot is present.
    AnimAction walk;
    walk.frames_per_direction = 1;
    walk.frames.resize(8);
    walk.frames[4].frame = 77;
    table.set_action(5, 3, walk);
    ASSERT_NE(table.action(5, 3), nullptr);
    // Direction 8 among eight directions is halved to 4 and reaches frames[4], set to 77 above.
    EXPECT_EQ(table.action(5, 3)->frame(8, 0)->frame, 77);
    for (std::uint32_t action = 0; action < 256; ++action)
        if (action != 3) {
            EXPECT_EQ(table.action(5, action), nullptr) << action;
        }

    // Replacing a shared slot leaves the other slot's action as it was.
    table.set_action(2, 0, walk);
    EXPECT_EQ(table.action(2, 0)->frames_per_direction, 1);
    // Slot 255 keeps the old shared object, still with 2 frames per direction.
    EXPECT_EQ(table.action(2, 255), shared);
    EXPECT_EQ(shared->frames_per_direction, 2);

    // No value empties a present slot.
    table.set_action(1, 0, std::nullopt);
    EXPECT_EQ(table.action(1, 0), nullptr);
    // Only the named slot is emptied; slot 1 of the same shape stays.
    EXPECT_NE(table.action(1, 1), nullptr);

    // Out-of-range numbers change nothing.
    table.set_action(2048, 0, walk);
    // 0x10000 + 6 must not wrap round to shape 6, which the check below confirms is still empty.
    table.set_action(0x10000 + 6, 0, walk);
    table.set_action(6, 256, walk);
    EXPECT_EQ(table.action(6, 0), nullptr);

    // A hand-made action with fewer frames than its header says gives none past its frames.
    AnimAction short_action;
    short_action.frames_per_direction = 4;
    short_action.frames.resize(3);
    table.set_action(7, 0, short_action);
    EXPECT_NE(table.action(7, 0)->frame(0, 2), nullptr);
    // k = 3 is below frames_per_direction, but index 3 lies past the 3 frames held, so no frame is
    // given.
    EXPECT_EQ(table.action(7, 0)->frame(0, 3), nullptr);
}

}  // namespace
}  // namespace halvrost
