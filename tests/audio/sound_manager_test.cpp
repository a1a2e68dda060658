/*
 * Exercises ChannelSoundManager through GameAudio on an archive of five sounds. Handles come from
 * a counter and are never reused. Sounds play in channel groups, where group 0 is channels 0 to 7
 * and group 1 is channels 8 to 11. A full group steals its channels in turn and reports each
 * displaced handle through the lost-handle callback. Sounds that ended, or never could start, keep
 * their slot until prune.
 */
#include "audio/channel_sound_manager.h"

#include <gtest/gtest.h>

#include "audio/game_audio.h"
#include "mixer_fixture.h"
#include "sample-data/flex_image.h"
#include "sample-data/sound_data.h"

namespace halvrost::testing {
namespace {

// Sound numbers of the manager's archive.
constexpr int one_shot_sound = 1;  // 1000 bytes of 100
constexpr int looping_sound = 2;   // the same, looped whole
constexpr int blip = 3;       // 10 bytes
constexpr int short_loop = 4;  // a loop of 2 bytes, which never loops
constexpr int unmarked_sound = 5;  // no "ASFX"

// Entry 0 is the name list, so the five samples after it are sounds 1 to 5 in the order of the
// constants above.
SoundArchive manager_archive() {
    const Bytes level(1000, 100);
    Bytes no_mark = sample::asfx_sample({.data = level});
    // Overwriting the first byte spoils the mark, so sound 5 is a sample the mixer will not play.
    no_mark[0] = 'Z';
    return SoundArchive(FlexArchive(
        sample::flex_image({sample::sound_name_list({"ONE", "LOOP", "BLIP", "SHORTLOOP", "UNMARKED"}),
                            sample::asfx_sample({.data = level}),
                            sample::asfx_sample({.loop_start = 0, .loop_length = 1000, .data = level}),
                            sample::asfx_sample({.data = Bytes(10, 100)}),
                            sample::asfx_sample({.loop_start = 0, .loop_length = 2, .data = level}), no_mark}),
        "SOUND.FLX"));
}

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        audio.mixer().set_filter(false);
        // Every handle the manager reports as lost is collected in order, so tests can check
        // exactly which plays were stolen.
        effects.set_lost_handle_callback([this](std::int32_t handle) { lost.push_back(handle); });
    }

    GameAudio audio{manager_archive(), "SOUND"};
    // Declared after audio, so the manager it owns exists when this reference is bound.
    ChannelSoundManager& effects = *audio.sound_manager();
    std::vector<std::int32_t> lost;
};

TEST_F(SoundManagerTest, FullGroupsStealRoundRobin) {
    std::vector<std::int32_t> handles;
    for (int i = 0; i < 8; ++i) handles.push_back(effects.play(one_shot_sound, 64, 255, 0));
    EXPECT_EQ(handles, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(lost.empty());

    // With channels 0 to 7 busy, the ninth play takes handle 8 and steals channel 0, whose handle
    // 0 is reported lost.
    const std::int32_t ninth = effects.play(one_shot_sound, 64, 255, 0);
    EXPECT_EQ(ninth, 8);
    EXPECT_EQ(lost, (std::vector<std::int32_t>{0})) << "the ninth takes channel 0";
    EXPECT_EQ(effects.sound_of(0), -1);
    EXPECT_EQ(effects.sound_of(ninth), one_shot_sound);

    // A free channel is taken without moving the cursor: the next steal takes channel 1.
    effects.stop(handles[4]);
    EXPECT_EQ(effects.sound_of(handles[4]), -1);
    // Channel 4 is free, so this play takes it and reports nothing lost.
    effects.play(one_shot_sound, 64, 255, 0);
    EXPECT_EQ(lost.size(), 1u);
    // The group is full again, and the steal cursor, still at channel 1, displaces handle 1.
    effects.play(one_shot_sound, 64, 255, 0);
    EXPECT_EQ(lost, (std::vector<std::int32_t>{0, 1}));

    // Group 1: the fifth loop takes channel 8.
    std::vector<std::int32_t> loops;
    // Group 1 has four channels, so the fifth loop steals channel 8 from loops[0].
    for (int i = 0; i < 5; ++i) loops.push_back(effects.play(looping_sound, 64, 0, 1));
    EXPECT_EQ(lost, (std::vector<std::int32_t>{0, 1, loops[0]}));
    for (int i = 0; i < 4; ++i) effects.play(looping_sound, 64, 0, 1);
    // Four more plays steal channels 9, 10 and 11 and then 8 again, which was holding loops[4].
    EXPECT_EQ(lost.back(), loops[4]) << "8, 9, 10, 11, then 8 again";
}

TEST_F(SoundManagerTest, EndedSoundsAnswerMinusOneBeforeAnyPrune) {
    const std::int32_t handle = effects.play(blip, 64, 255, 0);
    const std::int32_t loop = effects.play(looping_sound, 64, 255, 1);
    const std::int32_t never_loops = effects.play(short_loop, 64, 255, 1);
    EXPECT_EQ(effects.sound_of(handle), blip);
    // Three blocks play out the 10-byte blip and the non-looping short loop, while the 1000-byte
    // whole loop keeps going.
    render(audio.mixer(), 3 * block);
    EXPECT_EQ(effects.sound_of(handle), -1);
    // sound_of already answers -1, but handle_of still finds the ended slot until prune removes
    // it.
    EXPECT_EQ(effects.handle_of(blip), handle) << "the slot is not pruned yet";
    EXPECT_EQ(effects.sound_of(never_loops), -1) << "a loop of 2 bytes or less never loops";
    EXPECT_EQ(effects.sound_of(loop), looping_sound);
    effects.prune();
    EXPECT_EQ(effects.handle_of(blip), -1);
    EXPECT_EQ(effects.handle_of(looping_sound), loop);
}

TEST_F(SoundManagerTest, RestartAndVolume) {
    Mixer& mixer = audio.mixer();
    const std::int32_t handle = effects.play(one_shot_sound, 40, 255, 0);
    // block + 1 and then block - 1 samples end on a block boundary, so the single sample read next
    // is the first of a new block.
    render(mixer, block + 1);
    // Restarting a live handle keeps the same handle.
    EXPECT_EQ(effects.restart(handle, one_shot_sound, 10, 7), handle);
    render(mixer, block - 1);
    // The sample value 100 at volume 40, shifted right by one, is 2000.
    EXPECT_EQ(render(mixer, 1)[0], 100 * 40 >> 1) << "the stored volume plays";
    EXPECT_EQ(effects.sound_of(handle), one_shot_sound);

    effects.set_volume(handle, 20);
    render(mixer, block - 1);
    // The new volume 20 gives 100 × 20 >> 1 = 1000 from the next block.
    EXPECT_EQ(render(mixer, 1)[0], 100 * 20 >> 1);

    effects.stop(handle);
    // Restarting a stopped handle plays a fresh sound under the next handle from the counter.
    const std::int32_t fresh = effects.restart(handle, one_shot_sound, 30, 255);
    EXPECT_EQ(fresh, handle + 1) << "a stopped handle plays as a new sound";
    // Handle -1 is refused and -1 is returned.
    EXPECT_EQ(effects.restart(-1, one_shot_sound, 30, 255), -1);
    effects.set_volume(handle, 64);  // ignored: no slot holds it
    render(mixer, block - 1);
    // The fresh sound keeps volume 30, 100 × 30 >> 1 = 1500, because the set_volume on the old
    // handle found no slot.
    EXPECT_EQ(render(mixer, 1)[0], 100 * 30 >> 1);
}

TEST_F(SoundManagerTest, InvalidSamplesStillTakeASlot) {
    // Seven loops fill channels 0 to 6, leaving only channel 7 for the unplayable sound.
    for (int i = 0; i < 7; ++i) effects.play(looping_sound, 64, 255, 0);
    const std::int32_t invalid = effects.play(unmarked_sound, 64, 255, 0);
    EXPECT_EQ(invalid, 7);
    EXPECT_EQ(effects.handle_of(unmarked_sound), invalid);
    EXPECT_EQ(effects.sound_of(invalid), -1);
    // The invalid sample holds a slot and a handle but leaves its channel idle.
    EXPECT_FALSE(audio.mixer().channel_busy(7));
    // Sounds 0, -3 and 99 are not in the archive; each one is played in turn on the same idle
    // channel.
    for (const int sound : {0, -3, 99}) effects.play(sound, 64, 255, 0);
    EXPECT_TRUE(lost.empty()) << "each prune frees the silent channel for the next";
    // One of those plays pruned the unmarked sound's slot.
    EXPECT_EQ(effects.handle_of(unmarked_sound), -1);
}

TEST_F(SoundManagerTest, StopAll) {
    const std::int32_t a = effects.play(one_shot_sound, 64, 255, 0);
    const std::int32_t b = effects.play(looping_sound, 64, 255, 1);
    effects.stop_all();
    for (const std::int32_t h : {a, b}) EXPECT_EQ(effects.sound_of(h), -1);
    for (int channel = 0; channel < Mixer::channel_count; ++channel) EXPECT_FALSE(audio.mixer().channel_busy(channel));
    // Handles 0 and 1 were used, so the next is 2 even though both were stopped.
    EXPECT_EQ(effects.play(one_shot_sound, 64, 255, 0), 2) << "handles are never reused";
    EXPECT_TRUE(lost.empty());
}

}  // namespace
}  // namespace halvrost::testing
