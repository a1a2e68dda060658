/*
 * Checks that ModuleMusicTracks turns track numbers into module files in a music folder, finds
 * those files whatever their case, and plays them through the Mixer. Each test writes the sample
 * modules into a temporary SOUND folder and turns the mixer's filter off. It then drives play,
 * push_and_play, pop, pause, resume, restore or stop, and reads the first sample of the next mix
 * block. Each sample module starts at its own level, so heard_level(level_of(file)) tells which
 * file is sounding. The last test reaches the same tracks through GameAudio's Audio interface.
 */
#include "audio/module_music_tracks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/game_audio.h"
#include "audio/mixer.h"
#include "audio/music_file.h"
#include "mixer_fixture.h"
#include "sample-data/flex_image.h"
#include "sample-data/music_data.h"
#include "sample-data/sound_data.h"
#include "support/temp_dir.h"

namespace halvrost::testing {
namespace {

namespace fs = std::filesystem;

// Mix blocks rendered in the stopped-track test so that track 2 has moved on to a later level
// whose first sample is negative; only the sign of that sample is relied on.
constexpr int blocks_past_row_4 = 30;

// The first sample a music level gives at the music master's 32 without the filter.
int heard_level(int level) { return level * 32 / 2; }

// The level of each sample track file, by track number.
int level_of(const std::string& file_name) {
    // Linear search of the sample track list by exact file name, so "M05.AMF" and "m05.amf" are
    // different keys.
    for (const sample::MusicTrackFile& track : sample::sample_music_tracks())
        if (track.file_name == file_name) return track.level;
    // A name not in the list is a non-fatal failure: the test carries on with level 0.
    ADD_FAILURE() << "no track file " << file_name;
    return 0;
}

// Every test gets a fresh temporary folder, mixer and track player, so no playing state or
// track-16 variant count carries over between tests.
class MusicTracksTest : public ::testing::Test {
protected:
    // The sample files are written before any test plays, and the filter is off so the first
    // sample equals heard_level exactly.
    MusicTracksTest() {
        sample::write_sample_music(folder);
        mixer.set_filter(false);
    }

    // The first sample of the next mix block.
    int heard() { return render(mixer, block)[0]; }
    // Checks all four signs of silence together (no current track, no flags, no module in the
    // mixer, a zero sample); why labels the case that failed.
    void expect_silent(const char* why) {
        EXPECT_EQ(music.current_track(), 0) << why;
        EXPECT_EQ(music.flags(), 0u) << why;
        EXPECT_FALSE(mixer.module_playing()) << why;
        EXPECT_EQ(heard(), 0) << why;
    }

    // Members are built in declaration order: dir before folder, which is made from it, and mixer
    // and folder before music, which is given both.
    TempDir dir;
    fs::path folder = dir / "SOUND";
    Mixer mixer;
    ModuleMusicTracks music{mixer, folder};
};

// Tracks 1 to 15 name m01 to m15 with two digits, 16 names m16a, 17 and 18 have their own names,
// and 0, 19 and negative numbers name nothing.
TEST_F(MusicTracksTest, FileNames) {
    const struct {
        std::int32_t track;
        const char* name;  // null for none
    } cases[] = {{0, nullptr},  {1, "m01"},  {9, "m09"},  {10, "m10"},   {15, "m15"},
                 {16, "m16a"},  {17, "cred"}, {18, "menu"}, {19, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        const auto name = music.file_name(c.track);
        // The result tests false when there is no name and otherwise compares equal to the
        // expected C string.
        if (c.name) EXPECT_EQ(name, c.name) << c.track;
        else EXPECT_FALSE(name) << c.track;
    }
}

// Lookup compares names without case and gives back the file's real spelling, for example "m05"
// finds M05.AMF.
TEST_F(MusicTracksTest, FindsMusicFilesWhateverTheirCase) {
    EXPECT_EQ(find_music_file(folder, "m05"), folder / "M05.AMF");
    EXPECT_EQ(find_music_file(folder, "M02"), folder / "m02.amf");
    // With no file of any case, the path is the folder, the name as given and ".amf".
    EXPECT_EQ(find_music_file(folder, "m09"), folder / "m09.amf") << "none: the name as given";
    // A folder that does not exist falls back the same way instead of throwing.
    EXPECT_EQ(find_music_file(dir / "NOSUCH", "M01"), dir / "NOSUCH" / "M01.amf") << "a missing folder lists nothing";
    // A symlink pointing at itself makes listing the folder fail, unlike a folder that is simply
    // absent.
    fs::create_symlink("loop", dir / "loop");
    EXPECT_THROW(find_music_file(dir / "loop", "m01"), fs::filesystem_error);
    ModuleMusicTracks broken(mixer, dir / "loop");
    // play does not catch the listing error, so it reaches the test.
    EXPECT_THROW(broken.play(2), fs::filesystem_error) << "listing failures reach the caller";
}

TEST_F(MusicTracksTest, EachTrackPlaysItsOwnModule) {
    const struct {
        std::int32_t track;
        const char* file;
    } cases[] = {{2, "m02.amf"}, {5, "M05.AMF"}, {8, "m08.amf"}, {15, "m15.amf"}, {17, "cred.amf"}, {18, "menu.amf"}};
    // Each play replaces the previous track, and the flags read exactly playing, with no paused
    // bit left over.
    for (const auto& c : cases) {
        music.play(c.track);
        EXPECT_EQ(music.current_track(), c.track);
        EXPECT_EQ(music.flags(), music_flag::playing);
        EXPECT_TRUE(mixer.module_playing());
        EXPECT_EQ(heard(), heard_level(level_of(c.file))) << c.file;
    }
}

TEST_F(MusicTracksTest, MissingAndMalformedTracksLeaveSilence) {
    const struct {
        std::int32_t track;
        const char* why;
    } cases[] = {{7, "malformed m07.amf"}, {9, "no m09.amf"}, {0, "track 0"}, {19, "no such track"}, {-5, "negative"}};
    // Starting track 2 first shows that a failed play also stops what was already playing.
    for (const auto& c : cases) {
        music.play(2);
        music.play(c.track);
        expect_silent(c.why);
    }
    // A track player on a folder that does not exist leaves track 0 current and the shared mixer
    // silent.
    ModuleMusicTracks no_folder(mixer, dir / "NOSUCH");
    no_folder.play(2);
    EXPECT_EQ(no_folder.current_track(), 0);
    EXPECT_EQ(heard(), 0);
}

// Successive plays of track 16 cycle through b, c, a, b, so the first play already takes the
// variant after m16a, the one file_name(16) names.
TEST_F(MusicTracksTest, Track16TakesItsVariantsInTurn) {
    for (const char* file : {"m16b.amf", "m16c.amf", "m16a.amf", "m16b.amf"}) {
        music.play(16);
        EXPECT_EQ(music.current_track(), 16);
        EXPECT_EQ(heard(), heard_level(level_of(file))) << file;
    }
}

// The interrupted-track stack holds four entries; a push while it is full is dropped, and a pop on
// an empty stack leaves the current track playing.
TEST_F(MusicTracksTest, PushAndPopKeepFourInterruptedTracks) {
    music.push_and_play(2);
    music.pop();
    EXPECT_EQ(music.current_track(), 2) << "nothing was pushed, so nothing is popped";

    // Each push_and_play pushes the track it interrupts: 2, 3, 4 and 5 fill the stack, so 6 is
    // lost when 8 starts.
    for (const std::int32_t track : {3, 4, 5, 6, 8}) music.push_and_play(track);  // pushes 2, 3, 4, 5; not 6
    EXPECT_EQ(music.current_track(), 8);
    // Pops come back in reverse order of pushing, and each popped module is heard from its first
    // level.
    for (const char* file : {"M05.AMF", "m04.amf", "m03.amf", "m02.amf"}) {
        music.pop();
        EXPECT_EQ(heard(), heard_level(level_of(file))) << file;
    }
    music.pop();
    EXPECT_EQ(music.current_track(), 2) << "the stack is empty";

    music.push_and_play(3);
    // stop_all empties the stack as well as stopping, so the pop after it finds nothing.
    music.stop_all();
    expect_silent("stop_all");
    music.pop();
    EXPECT_EQ(music.current_track(), 0) << "stop_all empties the stack";
}

TEST_F(MusicTracksTest, PlayEndsUnpaused) {
    music.play(2);
    music.pause();
    EXPECT_TRUE(mixer.music_paused());
    EXPECT_EQ(music.flags(), music_flag::playing | music_flag::paused);
    // While paused the mixer gives zero samples even though the playing flag stays set.
    EXPECT_EQ(heard(), 0);
    // A new play clears the paused state in both the mixer and the flags.
    music.play(3);
    EXPECT_FALSE(mixer.music_paused());
    EXPECT_EQ(music.flags(), music_flag::playing);
    EXPECT_EQ(heard(), heard_level(level_of("m03.amf")));

    music.pause();
    music.resume();
    EXPECT_EQ(heard(), heard_level(level_of("m03.amf")));
    // restore sets the track from saved state, but a saved paused bit is dropped and the track
    // plays.
    music.restore(4, music_flag::playing | music_flag::paused);
    EXPECT_EQ(music.current_track(), 4);
    EXPECT_EQ(music.flags(), music_flag::playing);
    EXPECT_EQ(heard(), heard_level(level_of("m04.amf")));
}

TEST_F(MusicTracksTest, AStoppedTrackIsPushedAndReplayedFromItsStart) {
    music.play(2);
    render(mixer, blocks_past_row_4 * block);
    EXPECT_LT(heard(), 0) << "the module has reached its second level";
    // stop silences the module but keeps track 2 current, so a later push_and_play still pushes
    // it.
    music.stop();
    EXPECT_EQ(music.current_track(), 2);
    EXPECT_FALSE(mixer.module_playing());
    EXPECT_EQ(heard(), 0);

    music.push_and_play(3);
    EXPECT_EQ(heard(), heard_level(level_of("m03.amf")));
    // The popped track restarts from its first row: the level heard is the first level again, not
    // the later negative one.
    music.pop();
    EXPECT_EQ(music.current_track(), 2);
    EXPECT_EQ(heard(), heard_level(level_of("m02.amf"))) << "from the first row again";
}

TEST_F(MusicTracksTest, TheAudioObjectPlaysTheMusicFolder) {
    // GameAudio builds its own mixer, so the filter is turned off on audio.mixer() and not on the
    // fixture's mixer.
    GameAudio audio(SoundArchive(FlexArchive(sample::sound_flx(sample::sample_sounds()), "SOUND.FLX")), folder);
    audio.mixer().set_filter(false);
    // Music tracks are reached through the Audio base reference, so the interface exposes them
    // too.
    Audio& game_audio = audio;
    ASSERT_TRUE(game_audio.music_tracks());
    // A track player made by GameAudio has automatic choice turned on.
    EXPECT_TRUE(game_audio.music_tracks()->automatic_choice());
    game_audio.music_tracks()->play(5);
    EXPECT_EQ(render(audio.mixer(), block)[0], heard_level(level_of("M05.AMF")));
}

}  // namespace
}  // namespace halvrost::testing
