/*
 * Tests WeaponOverlays, which reads WPNOVLAY.DAT as a FLX archive with one entry per animation
 * action. Each entry is a run of 4-byte records: an x byte, a y byte and a 16-bit frame. frame()
 * returns invalid when there is no action, when the action lacks the overlay flag or frames, or
 * when the weapon has no overlay class. Otherwise it picks a record from the weapon's overlay
 * class, the direction and the frame index, and tags it with the weapon's overlay shape. Tests on
 * in-memory archives cover the record arithmetic, and a last test checks every overlay action of
 * the generated sample ANIM.DAT against the generator's records.
 */
#include "gamedata/weapon_overlays.h"

#include <gtest/gtest.h>

#include "gamedata/data_files.h"
#include "gamedata/weapon_tables.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/sample_data.h"
#include "sample-data/weapon_overlays_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

// Record i holds x = i, y = -i, frame = 500 + i.
Bytes numbered_records(unsigned count) {
    Bytes entry;
    for (unsigned i = 0; i < count; ++i) {
        append_u8(entry, static_cast<std::uint8_t>(i));
        // y is stored as the two's-complement byte of -i, so a reader that takes it as signed sees
        // -55 for record 55.
        append_u8(entry, static_cast<std::uint8_t>(-static_cast<int>(i)));
        append_u16(entry, static_cast<std::uint16_t>(500 + i));
    }
    return entry;
}

// frames_per_direction is the multiplier in the record number; the sixteen-direction bit in flags3
// chooses 16 or 8 directions per class.
AnimAction overlay_action(std::uint8_t frames_per_direction, bool sixteen) {
    AnimAction action;
    action.frames_per_direction = frames_per_direction;
    action.flags1 = anim_flag::weapon_overlay;
    action.flags3 = sixteen ? anim_flag::sixteen_directions : 0;
    return action;
}

// Entry index k of the list is the entry for action number k.
WeaponOverlays overlays_of(const std::vector<std::optional<Bytes>>& entries) {
    return WeaponOverlays(FlexArchive(sample::flex_image(entries), "WPNOVLAY.DAT"));
}

TEST(WeaponOverlays, RecordNumberFromClassDirectionAndFrame) {
    const AnimAction eight = overlay_action(3, false);
    const AnimAction sixteen = overlay_action(3, true);
    // Entry 1 ends right after record 55; entry 2 one byte short of it.
    Bytes cut = numbered_records(56);
    cut.pop_back();
    // Action 0 has 200 records, action 1 ends right after record 55, and action 2 is cut one byte
    // into that record.
    const WeaponOverlays overlays = overlays_of({numbered_records(200), numbered_records(56), cut});

    // Weapon 908 has class 2 (shape 879): 3 x (2 x 8 + 5 / 2) + 1 = 55.
    const WeaponOverlay o = overlays.frame(908, 1, &eight, 5, 1);
    ASSERT_TRUE(o.valid);
    EXPECT_EQ(o.shape, 879);
    EXPECT_EQ(o.frame, 555);
    EXPECT_EQ(o.x, 55);
    EXPECT_EQ(o.y, -55);
    // Action 2's entry lacks the last byte of record 55, so a record that is only partly present
    // counts as missing.
    EXPECT_FALSE(overlays.frame(908, 2, &eight, 5, 1).valid);

    const struct {
        std::uint16_t weapon;
        const AnimAction* action;
        std::uint32_t direction, frame_index;
        int record;  // -1: invalid
    } cases[] = {
        {814, &eight, 0, 0, 0},         {818, &eight, 15, 2, 3 * (4 * 8 + 7) + 2},
        {908, &sixteen, 5, 1, 3 * (2 * 16 + 5) + 1}, {908, &sixteen, 21, 1, 3 * (2 * 16 + 5) + 1},
        {908, &eight, 16 + 5, 1, 3 * (2 * 8 + 10) + 1},  // halved, then taken modulo 16
        {816, &eight, 0, 7, 3 * 8 + 7},  // the frame index is not held to the frame count
        {816, &eight, 0, 0xFFFFFFFF, -1}, {917, &eight, 0, 0, -1}, {0, &eight, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.weapon << " d" << c.direction << " f" << c.frame_index);
        // Every case uses action 0, the entry with 200 records, so only the arithmetic decides
        // validity; weapons 917 and 0 have no overlay class.
        const WeaponOverlay got = overlays.frame(c.weapon, 0, c.action, c.direction, c.frame_index);
        EXPECT_EQ(got.valid, c.record >= 0);
        if (c.record >= 0) {
            EXPECT_EQ(got.frame, 500 + c.record);
        }
    }
}

TEST(WeaponOverlays, InvalidWithoutEntryOrOverlayFrames) {
    const WeaponOverlays overlays = overlays_of({numbered_records(400), Bytes{}, std::nullopt});
    const AnimAction good = overlay_action(3, false);
    AnimAction no_bit = good;
    // 0x05 is expected not to count as the weapon-overlay flag, so this action must be refused.
    no_bit.flags1 = 0x05;
    const AnimAction no_frames = overlay_action(0, false);

    EXPECT_TRUE(overlays.frame(814, 0, &good, 0, 0).valid);
    EXPECT_FALSE(overlays.frame(814, 0, nullptr, 0, 0).valid);
    EXPECT_FALSE(overlays.frame(814, 0, &no_bit, 0, 0).valid);
    EXPECT_FALSE(overlays.frame(814, 0, &no_frames, 0, 0).valid);
    // Action 1 is an empty entry, 2 is absent, and 3 and 0xFFFFFFFF lie past the archive's three
    // entries.
    for (std::uint32_t action : {1u, 2u, 3u, 0xFFFFFFFFu}) EXPECT_FALSE(overlays.frame(814, action, &good, 0, 0).valid);
}

TEST(WeaponOverlays, ReadsTheSampleFile) {
    testing::TempDir dir;
    sample::write_sample_data(dir.path());
    const WeaponOverlays overlays = read_weapon_overlays(dir / "STATIC/WPNOVLAY.DAT");
    const AnimDat anim = read_anim_dat(dir / "STATIC/ANIM.DAT");

    const std::uint16_t weapons[] = {814, 815, 816, 908, 818, 819, 820, 910, 904, 906, 909, 907, 902};
    int checked = 0;
    for (std::uint16_t action_number = 0; action_number < 256; ++action_number) {
        const AnimAction* action = anim.action(1, action_number);
        // Only actions carrying the weapon-overlay flag have overlay records to check.
        if (!action || !(action->flags1 & anim_flag::weapon_overlay)) continue;
        for (std::uint16_t weapon : weapons) {
            // Every weapon in the list is expected to have an overlay class, so the optional is
            // read without a check.
            const std::uint32_t k = *weapon_overlay_class(weapon);
            for (std::uint32_t d = 0; d < 16; ++d)
                for (std::uint32_t f = 0; f < action->frames_per_direction; ++f) {
                    // The generator is asked with the same halved direction that eight-direction
                    // actions use.
                    const auto want = sample::sample_overlay_record(k, action->directions() == 16 ? d : d / 2, f);
                    const WeaponOverlay got = overlays.frame(weapon, action_number, action, d, f);
                    ASSERT_TRUE(got.valid) << action_number << " " << weapon << " " << d << " " << f;
                    EXPECT_EQ(got.shape, weapon_overlay_shape(weapon));
                    EXPECT_EQ(got.frame, want.frame);
                    EXPECT_EQ(got.x, want.x);
                    EXPECT_EQ(got.y, want.y);
                    ++checked;
                }
        }
    }
    // This keeps the test from passing when no sample action carries the overlay flag and the
    // loops check nothing.
    EXPECT_GT(checked, 0);

    const auto missing = dir / "WPNOVLAY.DAT";
    // A missing file fails with "cannot open" and the full path.
    EXPECT_EQ(testing::error_text([&] { read_weapon_overlays(missing); }), "cannot open " + missing.string());
}

}  // namespace
}  // namespace halvrost
