/*
 * Checks the sound slots that tie sounds to world items, through one GameAudio built over a
 * three-sound archive. Each test places items relative to the avatar and calls SlotSoundSources to
 * play, stop, forget or clear sounds. It then reads back the slot state, the mixer's channel use
 * and the first rendered sample. One-shots land on channels 0 to 7 and looping sounds on channels
 * 8 to 11. With the filter off, a rendered sample is the plain sum of the voices' gains, so
 * heard_at turns a volume into the expected output.
 */
#include "audio/slot_sound_sources.h"

#include <gtest/gtest.h>

#include "audio/game_audio.h"
#include "mixer_fixture.h"
#include "sample-data/flex_image.h"
#include "sample-data/sound_data.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// Sound numbers of the fixture archive: constant levels, so a render shows each voice's gain.
constexpr int one_shot = 1;  // 4000 bytes of 100
constexpr int looping = 2;   // the same, looped whole
constexpr int unmarked = 3;  // no "ASFX"
constexpr std::size_t one_shot_length = 4000;

// One voice of level 100 at this volume, with the effects master at 64 and no filter.
int heard_at(int volume) { return 100 * volume / 2; }

// All three sounds hold the same 4000 bytes of level 100. The looped one loops over the whole
// sample, and the third is built like the first and then has its mark broken.
SoundArchive fixture_archive() {
    const Bytes level(one_shot_length, 100);
    Bytes no_mark = sample::asfx_sample({.data = level});
    // Overwriting the first byte of the sample's "ASFX" mark makes the archive's third sound fail
    // as a sample.
    no_mark[0] = 'Z';
    return SoundArchive(FlexArchive(
        sample::flex_image({sample::sound_name_list({"ONE", "LOOP", "UNMARKED"}), sample::asfx_sample({.data = level}),
                            sample::asfx_sample({.loop_start = 0, .loop_length = 4000, .data = level}), no_mark}),
        "SOUND.FLX"));
}

// The avatar stands far off the view (screen x 5000); items are placed relative to it.
constexpr std::int32_t avatar_x = 10000;

class ItemSoundsTest : public ::testing::Test {
protected:
    ItemSoundsTest() {
        // Without the filter, the first sample of a render is not averaged with the zero before
        // it, so it equals the sum of the voices.
        audio.mixer().set_filter(false);
        // Gives every item, whatever its shape and frame, the same 32 by 32 frame box.
        world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{.width = 32, .height = 32}; };
        world.insert_item(Item{.id = item_id::player, .x = avatar_x});
    }

    // An item off the view at dx, dy from the avatar.
    std::uint16_t add_item(std::int32_t dx, std::int32_t dy = 0) {
        // Each added item takes the next id, counting up from 300.
        const std::uint16_t id = next_id++;
        world.insert_item(Item{.id = id, .x = avatar_x + dx, .y = dy});
        return id;
    }
    // An item at the view's origin, whatever its distance.
    std::uint16_t add_item_on_screen() {
        const std::uint16_t id = next_id++;
        // No coordinates are set, so the item sits at 0, 0, which is 10000 units from the avatar.
        world.insert_item(Item{.id = id});
        return id;
    }
    // Renders one block and returns its first sample, the sum of every voice heard in that block.
    int heard() { return render(audio.mixer(), block)[0]; }
    // Counts the busy channels from first up to, but not including, end.
    int busy_channels(int first, int end) {
        int busy = 0;
        for (int c = first; c < end; ++c) busy += audio.mixer().channel_busy(c);
        return busy;
    }

    World world{{}};
    GameAudio audio{fixture_archive(), "SOUND"};
    SlotSoundSources& sources = audio.sound_sources();
    std::uint16_t next_id = 300;
};

// The volume bands step down from 50 to 32, 16 and 8 at 381, 641 and 961 units. Going by the
// cases, the larger of the x and y offsets picks the band: (-960, 500) still gives 16, and (100,
// 961) gives 8.
TEST_F(ItemSoundsTest, VolumeByDistanceFromTheAvatar) {
    const struct {
        std::int32_t dx, dy;
        int volume;
    } cases[] = {
        {380, 0, 50}, {381, 0, 32}, {640, 0, 32}, {641, 0, 16}, {960, 0, 16}, {961, 0, 8},
        {-380, 0, 50}, {0, -381, 32}, {100, 961, 8}, {-960, 500, 16},
    };
    for (const auto& c : cases) {
        const std::uint16_t item = add_item(c.dx, c.dy);
        EXPECT_EQ(sources.distance_volume(world, item), c.volume) << c.dx << ", " << c.dy;
        sources.play_once(world, one_shot, item);
        EXPECT_EQ(heard(), heard_at(c.volume)) << c.dx << ", " << c.dy;
        // Stopping each item's sound keeps it from adding to the next case's render.
        sources.stop_item(item);
    }
}

// The on-screen test wins over distance, and a missing item or a missing avatar gives the full
// volume of 64.
TEST_F(ItemSoundsTest, FullVolumeOnScreenForMissingItemsAndWithoutAvatar) {
    const std::uint16_t on_screen = add_item_on_screen();
    const std::uint16_t far = add_item(5000);
    EXPECT_EQ(sources.distance_volume(world, on_screen), 64) << "10000 units away but on screen";
    EXPECT_EQ(sources.distance_volume(world, 0), 64);
    EXPECT_EQ(sources.distance_volume(world, 4321), 64) << "no such item";
    EXPECT_EQ(sources.distance_volume(world, far), 8);
    world.destroy_item(item_id::player);
    EXPECT_EQ(sources.distance_volume(world, far), 64) << "no avatar";
}

TEST_F(ItemSoundsTest, BadSoundNumbersAndInvalidSamplesAreDropped) {
    const std::uint16_t item = add_item_on_screen();
    // The cases cover zero, a negative number, numbers too large for the archive and a sample
    // whose mark is broken. Each of the three play calls must refuse every one of them.
    for (const int sound : {0, -1, 513, 70000, unmarked}) {
        sources.play(world, sound, item);
        sources.play_once(world, sound, item);
        sources.play_or_restart(world, sound, item);
        EXPECT_FALSE(sources.is_playing(sound, item)) << sound;
        sources.stop(sound, item);
    }
    // Refused sounds leave every channel free and the output silent.
    EXPECT_EQ(busy_channels(0, Mixer::channel_count), 0);
    EXPECT_EQ(heard(), 0);
}

// A looping sound is held by the first item that starts it. A play from a second item is refused
// rather than stacked, until the holder's loop is stopped.
TEST_F(ItemSoundsTest, ALoopingSoundIsHeardOnceWhicheverItemStartedIt) {
    const std::uint16_t first = add_item_on_screen();
    const std::uint16_t second = add_item_on_screen();
    sources.play(world, looping, first);
    sources.play(world, looping, second);
    EXPECT_TRUE(sources.is_playing(looping, first));
    EXPECT_FALSE(sources.is_playing(looping, second));
    EXPECT_EQ(busy_channels(8, 12), 1);
    EXPECT_EQ(busy_channels(0, 8), 0) << "looping sounds use the loop channels";
    EXPECT_EQ(heard(), heard_at(64)) << "one voice, not two";

    // Once the first item's loop is stopped the second one can start it.
    sources.stop_looping(first);
    // The stop takes effect at the block that heard() renders, so that block is already silent.
    EXPECT_EQ(heard(), 0);
    sources.play(world, looping, second);
    EXPECT_TRUE(sources.is_playing(looping, second));
    EXPECT_EQ(heard(), heard_at(64));
}

// Forgetting each item frees its slot for the next play of the same sound, while its channel keeps
// looping. The fifth play then finds all four loop channels busy and takes none of them.
TEST_F(ItemSoundsTest, LoopSlotsFillUpWithoutStealing) {
    for (int i = 0; i < 4; ++i) {
        const std::uint16_t item = add_item_on_screen();
        sources.play(world, looping, item);
        sources.forget_item(item);  // a forgotten loop no longer blocks the same sound
    }
    EXPECT_EQ(busy_channels(8, 12), 4);
    const std::uint16_t late = add_item_on_screen();
    sources.play(world, looping, late);
    EXPECT_FALSE(sources.is_playing(looping, late)) << "all four loop slots are busy";
    EXPECT_EQ(heard(), 4 * heard_at(64));
}

// The nine one-shots are heard at full volume. The ninth finds channels 0 to 7 in use and takes
// the first item's channel, so eight channels stay busy.
TEST_F(ItemSoundsTest, TheNinthOneShotStealsAChannelAndFreesTheStolenSlot) {
    std::vector<std::uint16_t> items;
    for (int i = 0; i < 9; ++i) {
        items.push_back(add_item_on_screen());
        sources.play_once(world, one_shot, items.back());
    }
    EXPECT_FALSE(sources.is_playing(one_shot, items[0])) << "its channel went to the ninth";
    EXPECT_TRUE(sources.is_playing(one_shot, items[8]));
    EXPECT_EQ(busy_channels(0, 8), 8);
    // The stolen slot no longer names the first item: stopping it leaves the ninth sound alone.
    sources.stop_item(items[0]);
    EXPECT_EQ(busy_channels(0, 8), 8);
    EXPECT_EQ(heard(), 8 * heard_at(64));
}

// A forgotten item's one-shot is out of reach of stop_item and stop, yet it keeps its channel
// until its 4000 samples end. Sample 3999 is still heard, sample 4000 is silent and the channel is
// free again.
TEST_F(ItemSoundsTest, AForgottenItemsSoundPlaysOnToItsEnd) {
    const std::uint16_t item = add_item_on_screen();
    sources.play_once(world, one_shot, item);
    sources.forget_item(item);
    sources.stop_item(item);
    sources.stop(one_shot, item);
    EXPECT_TRUE(audio.mixer().channel_busy(0));
    EXPECT_FALSE(sources.is_playing(one_shot, item));
    const std::vector<std::int16_t> out = render(audio.mixer(), 10 * block);
    EXPECT_EQ(out[one_shot_length - 1], heard_at(64));
    EXPECT_EQ(out[one_shot_length], 0);
    EXPECT_FALSE(audio.mixer().channel_busy(0));
}

TEST_F(ItemSoundsTest, PlayOrRestartRestartsOnTheSameChannelWithTheSameHandle) {
    // At 100 units the item is in the 50 band, the volume the restart must keep.
    const std::uint16_t item = add_item(100);
    sources.play_or_restart(world, one_shot, item);
    const std::int32_t handle = audio.sound_manager()->handle_of(one_shot);
    render(audio.mixer(), 7 * block);  // 3087 of 4000 samples played

    sources.play_or_restart(world, one_shot, item);
    EXPECT_EQ(audio.sound_manager()->handle_of(one_shot), handle);
    // The restart reuses the one busy channel, channel 0, instead of taking a second one.
    EXPECT_EQ(busy_channels(0, 12), 1);
    EXPECT_TRUE(audio.mixer().channel_busy(0));
    // From its start at its first volume: 4000 more samples, where the first play had 913 left.
    const std::vector<std::int16_t> out = render(audio.mixer(), 10 * block);
    EXPECT_EQ(out[0], heard_at(50));
    EXPECT_EQ(out[one_shot_length - 1], heard_at(50));
    EXPECT_EQ(out[one_shot_length], 0);

    // Once the ended sound was pruned, the stale slot is cleared and the sound plays afresh.
    EXPECT_FALSE(sources.is_playing(one_shot, item));
    sources.play_or_restart(world, one_shot, item);
    EXPECT_NE(audio.sound_manager()->handle_of(one_shot), handle);
    EXPECT_TRUE(sources.is_playing(one_shot, item));
}

// Two one-shots from the same item take channels 0 and 1. stop ends only the first of them, and
// stop_item ends the one left.
TEST_F(ItemSoundsTest, StopTakesTheFirstMatchingSlotOnly) {
    const std::uint16_t item = add_item_on_screen();
    sources.play_once(world, one_shot, item);
    sources.play_once(world, one_shot, item);
    sources.stop(one_shot, item);
    EXPECT_FALSE(audio.mixer().channel_busy(0));
    EXPECT_TRUE(audio.mixer().channel_busy(1));
    EXPECT_TRUE(sources.is_playing(one_shot, item));
    sources.stop_item(item);
    EXPECT_EQ(busy_channels(0, 12), 0);
}

// update_volumes sets a loop's volume again from the item's current distance: 700 units is in the
// 16 band. A forgotten loop is passed over, so moving its item back to the avatar leaves it at 16.
TEST_F(ItemSoundsTest, LoopVolumesFollowTheItem) {
    const std::uint16_t item = add_item(380);
    sources.play(world, looping, item);
    EXPECT_EQ(heard(), heard_at(50));
    world.move_item(item, avatar_x + 700, 0, 0);
    sources.update_volumes(world);
    EXPECT_EQ(heard(), heard_at(16));
    // A forgotten loop keeps its volume.
    sources.forget_item(item);
    world.move_item(item, avatar_x, 0, 0);
    sources.update_volumes(world);
    EXPECT_EQ(heard(), heard_at(16));
}

// clear drops every slot's link to its item while both channels go on sounding. Afterwards
// is_playing is false and stop_item reaches nothing.
TEST_F(ItemSoundsTest, ClearFreesEverySlotWithoutStopping) {
    const std::uint16_t item = add_item_on_screen();
    sources.play(world, looping, item);
    sources.play_once(world, one_shot, item);
    sources.clear();
    EXPECT_FALSE(sources.is_playing(looping, item));
    sources.stop_item(item);
    EXPECT_EQ(busy_channels(0, 12), 2) << "nothing names the item any more";
}

// The sources are destroyed before the manager plays. The nine plays fill the one-shot group and
// force a steal, and the test passes if the manager makes no call into the destroyed sources and
// channel 0 is left busy.
TEST(ItemSounds, TheirEndTakesTheirCallbackAway) {
    const SoundArchive archive = fixture_archive();
    Mixer mixer;
    ChannelSoundManager manager(archive, mixer);
    { SlotSoundSources gone(archive, manager); }
    // A full group steals and would call into the destroyed sources.
    for (int i = 0; i < 9; ++i) manager.play(one_shot, 64, 0, 0);
    EXPECT_TRUE(mixer.channel_busy(0));
}

}  // namespace
}  // namespace halvrost::testing
