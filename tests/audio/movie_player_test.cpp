/*
 * Tests MoviePlayer under simulated time. Players come from MovieFixture and encoder-made movies,
 * and tests advance them by multiples of band_period with a key-test callback. They check the
 * frame and band counters, the one-shot start and sound flags, skip keys, greyed pictures and
 * built palettes, where frames and subtitles land, and decoded frames against the encoder's
 * sources. movie_palette and movie_grey_map are also checked on their own.
 */
#include "audio/movie/movie_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/movie/movie_keys.h"
#include "audio/movie/movie_picture.h"
#include "movie_fixture.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"
#include "world/palette_fade.h"

namespace halvrost::testing {
namespace {

using sample::MovieFormat;

// A 16 x 15 silent movie with no preload, so only video chunks drive the timing.
MovieFormat small_format(const std::string& codec, int frames = 4) {
    return {.width = 16,
            .height = 15,
            .codec = codec,
            .video_code = "00db",
            .frame_count = frames,
            .audio = false,
            .preload = 0};
}

// Advances by one band period at a time until the movie ends (at most `limit` steps).
void play_out(MoviePlayer& player, const MovieKeyTest& keys = no_keys, int limit = 100000) {
    // The finished check stops early; the limit only bounds a player that never finishes.
    for (int i = 0; i < limit && !player.finished(); ++i) player.advance(player.band_period(), keys);
}

class MoviePlayerTest : public ::testing::Test {
protected:
    MovieFixture fixture;
};

// A case's bands times its period stays near one frame's time: 5 × 13333 = 66665, 15 × 4444 =
// 66660, 13 × 5128 = 66664.
TEST_F(MoviePlayerTest, BandsAndStepPeriodFollowCodecAndKind) {
    const struct {
        const char* codec;
        MovieKind kind;
        std::int32_t bands;
        std::uint32_t period;
    } cases[] = {
        {"RRV1", MovieKind::immediate, 5, 13333},
        {"RRV2", MovieKind::immediate, 15, 4444},
        {"RRV2", MovieKind::overlay, 13, 5128},
        {"CVID", MovieKind::overlay, 5, 13333},
    };
    for (const auto& c : cases) {
        MoviePlayer player = fixture.play(movie_of(small_format(c.codec)), {.kind = c.kind});
        EXPECT_EQ(player.bands(), c.bands) << c.codec;
        EXPECT_EQ(player.band_period(), c.period) << c.codec;
        // take_started is one-shot: the second read returns false even though the player is still
        // started.
        EXPECT_TRUE(player.take_started());
        EXPECT_FALSE(player.take_started());
    }
}

TEST_F(MoviePlayerTest, KindZeroFadesToGreyBeforeItStarts) {
    MovieSetup setup{.kind = MovieKind::faded};
    fill_palette(setup.palette, 10, 20, 30);
    MoviePlayer player = fixture.play(movie_of(small_format("RRV1")), std::move(setup));
    EXPECT_FALSE(player.started());
    // Before it starts, a faded movie steps at the fade's own period rather than the codec's.
    EXPECT_EQ(player.band_period(), 25000u);
    player.advance(25000, no_keys);
    // One unit per step toward the grey of (10, 20, 30): luminance 18.
    EXPECT_EQ(player.palette()[0], widen_component(11));
    EXPECT_EQ(player.palette()[2], widen_component(29));
    // The bound leaves room for the widest gap in the palette, 30 down to 18, at one unit a step.
    for (int i = 0; i < 20 && !player.started(); ++i) player.advance(25000, no_keys);
    EXPECT_TRUE(player.started());
    EXPECT_TRUE(player.take_started());
    // Once started, the period goes back to RRV1's value.
    EXPECT_EQ(player.band_period(), 13333u);
}

TEST_F(MoviePlayerTest, FinishesOneFrameBeforeTheFrameCount) {
    MoviePlayer player = fixture.play(movie_of(small_format("RRV1", 100)), {});
    play_out(player);
    // A 100-frame movie stops at counter 99.
    EXPECT_EQ(player.frame_counter(), 99);

    // A frame count of 0 ends at the first step rather than running on.
    sample::SampleMovie none = sample::make_sample_movie("T", small_format("RRV1", 3));
    // Only the header's count is zeroed; the frame chunks remain, yet the count alone ends
    // playback.
    none.avi.frame_count = 0;
    MoviePlayer empty = fixture.play(movie_of(none), {});
    empty.advance(empty.band_period(), no_keys);
    EXPECT_TRUE(empty.finished());
    EXPECT_EQ(empty.frame_counter(), 0);
}

TEST_F(MoviePlayerTest, ALateTickCatchesUpAtMostBandsPlusOneSteps) {
    MoviePlayer player = fixture.play(movie_of(small_format("RRV1", 50)), {});
    // However large the tick, at most bands + 1 steps run.
    player.advance(10'000'000, no_keys);
    // Six steps: one whole frame of five bands, then band 0 of the next.
    EXPECT_EQ(player.frame_counter(), 2);
    EXPECT_EQ(player.band_index(), 1);
}

TEST_F(MoviePlayerTest, SkipKeysEndTheMovieButAKeyHeldFromTheStartDoesNot) {
    for (const std::uint8_t key : {movie_scan::escape, movie_scan::space, movie_scan::enter}) {
        MoviePlayer player = fixture.play(movie_of(small_format("RRV1", 50)), {});
        // Three band periods keep frame 1 in progress, so the skip lands at counter 1.
        player.advance(player.band_period() * 3, no_keys);
        player.advance(player.band_period(), [key](std::uint8_t code) { return code == key; });
        EXPECT_TRUE(player.finished()) << int(key);
        EXPECT_EQ(player.frame_counter(), 1);
    }

    bool space_down = true;  // held when the movie starts
    // MovieKeys wraps the raw key test. A key already down at the start counts only after it is
    // released and pressed again.
    MovieKeys keys([&](std::uint8_t code) { return code == movie_scan::space && space_down; });
    MoviePlayer player = fixture.play(movie_of(small_format("RRV1", 50)), {});
    // std::ref passes this one MovieKeys object, so the held-key state it keeps carries over
    // between advance calls instead of living in a copy.
    player.advance(player.band_period() * 4, std::ref(keys));
    EXPECT_FALSE(player.finished());
    space_down = false;
    player.advance(player.band_period(), std::ref(keys));
    EXPECT_FALSE(player.finished());
    space_down = true;
    player.advance(player.band_period(), std::ref(keys));
    EXPECT_TRUE(player.finished());
}

TEST_F(MoviePlayerTest, SoundStartsAfterThePreloadAndIsTheJoinedSignedSound) {
    // Preloads of 0, 2 and 9 are tried; the sound start must not move with any of them.
    for (const std::uint32_t preload : {0u, 2u, 9u}) {
        const MovieFormat format{.width = 16,
                                 .height = 10,
                                 .codec = "RRV1",
                                 .video_code = "00db",
                                 .frame_count = 12,
                                 .audio = true,
                                 .preload = preload};
        const sample::SampleMovie source = sample::make_sample_movie("T", format);
        MoviePlayer player = fixture.play(movie_of(source), {});
        // The whole sound track is joined and converted before any advance.
        EXPECT_EQ(player.sound(), to_signed_pcm(source.sound)) << preload;
        EXPECT_FALSE(player.take_sound_start()) << preload;
        // The first sound chunk after the preload is passed at the end of the first frame.
        player.advance(player.band_period() * 4, no_keys);
        // After four of RRV1's five band periods, the first frame is not done, so no sound start
        // has been passed yet.
        EXPECT_FALSE(player.take_sound_start()) << preload;
        player.advance(player.band_period(), no_keys);
        EXPECT_TRUE(player.take_sound_start()) << preload;
        EXPECT_FALSE(player.take_sound_start()) << preload;
        play_out(player);
        // The sound start fires once per movie; playing to the end raises it no more.
        EXPECT_FALSE(player.take_sound_start()) << preload;
    }
}

Palette ramp_palette() {
    Palette p{};
    // The byte cast wraps, so entry 52's 260 is stored as 4.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 5);
    return p;
}

// take_picture moves the surface out. The player must still play to the end without it and then
// reports an empty picture.
TEST_F(MoviePlayerTest, PictureTakenBackEndsTheDrawingSafely) {
    MoviePlayer player = fixture.play(movie_of(small_format("RRV1")), {.kind = MovieKind::immediate,
                                                                      .subtitles = {{.duration = 5, .text = "ab"}},
                                                                      .picture = Surface8(movie_screen_width,
                                                                                          movie_screen_height, 77),
                                                                      .palette = ramp_palette()});
    const Surface8 picture = player.take_picture();
    ASSERT_EQ(picture.pixels.size(), std::size_t(movie_screen_width) * movie_screen_height);
    // An immediate movie greys the given picture at once: 77 goes through the grey map of the game
    // palette.
    EXPECT_EQ(picture.pixels[0], movie_grey_map(ramp_palette())[77]);
    play_out(player);
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.picture().pixels.empty());
}

TEST(MoviePalette, GreyRampsAroundTheMovieColours) {
    AviMovie movie;
    // Bytes count down from 255, so each movie entry differs from the game ramp and from the grey
    // ramps.
    for (std::size_t i = 0; i < movie.palette.size(); ++i) movie.palette[i] = static_cast<std::uint8_t>(255 - i % 256);
    // six cuts an 8-bit component to 6 bits; movie_colour does the same by dividing the movie's
    // bytes by 4.
    const auto six = [](const Palette& p, std::size_t entry) {
        return std::array<int, 3>{p[3 * entry] >> 2, p[3 * entry + 1] >> 2, p[3 * entry + 2] >> 2};
    };
    const auto grey = [](int v) { return std::array<int, 3>{v, v, v}; };
    const auto movie_colour = [&](std::size_t entry) {
        return std::array<int, 3>{movie.palette[3 * entry] / 4, movie.palette[3 * entry + 1] / 4,
                                  movie.palette[3 * entry + 2] / 4};
    };

    movie.colour_count = 240;
    const Palette p240 = movie_palette(ramp_palette(), movie);
    // With 240 colours, entries 0-7 get greys 2, 4 … 16 and entries 248-255 get greys 16 … 30.
    for (std::size_t j = 0; j < 8; ++j) {
        EXPECT_EQ(six(p240, j), grey(int(2 * j + 2))) << j;
        EXPECT_EQ(six(p240, 248 + j), grey(int(16 + 2 * j))) << j;
    }
    // Entries 8-247 come from the movie's own colours.
    for (const std::size_t k : {8u, 9u, 100u, 247u}) EXPECT_EQ(six(p240, k), movie_colour(k)) << k;
    // The built palette holds the 6-bit value widened back, not the movie's raw byte.
    EXPECT_EQ(p240[3 * 100], widen_component(static_cast<std::uint8_t>(movie.palette[300] / 4)));

    movie.colour_count = 256;
    const Palette p256 = movie_palette(ramp_palette(), movie);
    // With 256 colours there are no ramps: every entry comes from the movie.
    for (const std::size_t k : {0u, 8u, 9u, 255u}) EXPECT_EQ(six(p256, k), movie_colour(k)) << k;

    // 200 colours: ramps of 28 at both ends; 8 and 9 fall in the low ramp and become white and red.
    movie.colour_count = 200;
    const Palette p200 = movie_palette(ramp_palette(), movie);
    EXPECT_EQ(six(p200, 8), grey(63));
    EXPECT_EQ(six(p200, 9), (std::array<int, 3>{63, 0, 0}));
    EXPECT_EQ(six(p200, 27), grey(56));
    EXPECT_EQ(six(p200, 228), grey(56));
    EXPECT_EQ(six(p200, 255), grey(63));  // 2 i + 2 j would be 110: the ramp stops at white
    EXPECT_EQ(six(p200, 28), movie_colour(28));

    movie.colour_count = 0;
    // With no movie colours, entry 9 keeps the game palette's value, cut to 6 bits and widened.
    EXPECT_EQ(movie_palette(ramp_palette(), movie)[3 * 9], widen_component(ramp_palette()[3 * 9] >> 2));
}

TEST(MoviePalette, GreyMapSendsDarkColoursLowAndBrightOnesHigh) {
    Palette game{};
    const std::uint8_t levels[] = {0, 100, 128, 255};
    for (std::size_t c = 0; c < 4; ++c) game[3 * c] = game[3 * c + 1] = game[3 * c + 2] = levels[c];
    // Results are bytes, so 8 - 16 is stored as 248 and 15 - 16 as 255.
    const auto map = movie_grey_map(game);
    EXPECT_EQ(map[0], 0);    // luminance 0
    EXPECT_EQ(map[1], 6);    // 6-bit 25 -> 25 / 4
    EXPECT_EQ(map[2], 248);  // 6-bit 32 -> 8 -> 8 - 16
    EXPECT_EQ(map[3], 255);  // 6-bit 63 -> 15 -> 15 - 16
}

TEST_F(MoviePlayerTest, PictureIsGreyedAndPaletteBuiltUnlessTheMovieIsAnOverlay) {
    for (const MovieKind kind : {MovieKind::immediate, MovieKind::overlay}) {
        MovieSetup setup{
            .kind = kind, .picture = Surface8(movie_screen_width, movie_screen_height, 3), .palette = ramp_palette()};
        const AviMovie movie = movie_of(small_format("RRV1"));
        // An overlay keeps the game palette and pixels; other kinds get movie_palette and a greyed
        // picture.
        const Palette expected = kind == MovieKind::overlay ? ramp_palette() : movie_palette(ramp_palette(), movie);
        const std::uint8_t expected_pixel = kind == MovieKind::overlay ? 3 : movie_grey_map(ramp_palette())[3];
        MoviePlayer player = fixture.play(movie, std::move(setup));
        EXPECT_EQ(player.palette(), expected);
        EXPECT_EQ(player.picture().pixels[0], expected_pixel);
        // final_palette is the game palette for both kinds, whatever is shown during play.
        EXPECT_EQ(player.final_palette(), ramp_palette());
    }
}

struct PlacementCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    bool doubling;
    bool doubled;
    std::int32_t origin_x;
    std::int32_t origin_y;
    std::int32_t subtitle_row;
    // 51, 52 or 53 selects a frame shape from the sample screen shapes.
    int frame_shape;  // 0 for none
};

class MoviePlacement : public MoviePlayerTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MoviePlacement, CentresFramesAndPlacesSubtitles) {
    const PlacementCase& c = GetParam();
    const MovieFormat format{
        .width = c.width, .height = c.height, .codec = "RRV1", .video_code = "00db", .frame_count = 3};
    const std::vector<Subtitle> subtitles{{.duration = 5, .has_text = true, .text = "ab", .width = 3}};
    MoviePlayer player =
        fixture.play(movie_of(format), {.kind = MovieKind::immediate,
                                        .subtitles = subtitles,
                                        .doubling = c.doubling,
                                        .picture = Surface8(movie_screen_width, movie_screen_height, 77),
                                        .palette = ramp_palette()});
    const std::uint8_t background = movie_grey_map(ramp_palette())[77];  // the greyed game view
    // The strip clears to 0, so the background must differ from 0 for the wipe checks to mean
    // anything.
    ASSERT_NE(background, 0);
    EXPECT_EQ(player.doubled(), c.doubled);
    EXPECT_EQ(player.origin_x(), c.origin_x);
    EXPECT_EQ(player.origin_y(), c.origin_y);
    const Surface8& picture = player.picture();
    const auto at = [&](int x, int y) { return picture.pixels[std::size_t(y) * movie_screen_width + std::size_t(x)]; };
    // The frame shape and the cleared place are drawn before the picture turns grey.
    const auto grey = movie_grey_map(ramp_palette());
    if (c.frame_shape != 0) {
        // The frame shape shows one row above the movie; its expected pixel is grey[200 + shape -
        // 51], so 201 for shape 52.
        EXPECT_EQ(at(c.origin_x + 2, c.origin_y - 1), grey[std::size_t(200 + c.frame_shape - 51)]);
    } else if (c.doubled) {
        // Without a frame shape, the pixel just below the doubled area's last column is the
        // cleared place, grey[0].
        EXPECT_EQ(at(c.origin_x + 2 * c.width - 1, c.origin_y + 2 * c.height), grey[0]);
    }
    // Frame 1's band 1 shows the subtitle: the strip wipes 601 columns from x = 20 and the text
    // is centred at (600 - 3) / 2 + 20, two rows down.
    player.advance(player.band_period() * 2, no_keys);
    // Column 19 is left of the strip and keeps the greyed game view.
    EXPECT_EQ(at(19, c.subtitle_row), background);
    EXPECT_EQ(at(20, c.subtitle_row), 0);
    EXPECT_EQ(at(317, c.subtitle_row + 2), 0);
    // "ab" is 3 wide, so it starts at (600 - 3) / 2 + 20 = 318 and column 317 stays clear.
    EXPECT_EQ(at(318, c.subtitle_row + 2), subtitle_ink);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MoviePlacement,
    ::testing::Values(PlacementCase{"DoubledLow", 320, 200, true, true, 0, 40, 448, 0},
                      PlacementCase{"FullWidthNotDoubled", 640, 400, true, false, 0, 40, 448, 0},
                      PlacementCase{"ShortAndWide", 320, 120, false, false, 160, 180, 308, 53},
                      PlacementCase{"ShortAndNarrow", 100, 120, false, false, 270, 180, 308, 52},
                      PlacementCase{"Tall", 100, 150, false, false, 270, 165, 323, 51},
                      PlacementCase{"TallestWithoutFrame", 100, 460, false, false, 270, 10, 470, 0}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(MoviePlayerTest, SubtitlesLastTheirDurationAndAFirstDurationOfZeroDropsThem) {
    const std::vector<Subtitle> zero_first{{.duration = 0, .has_text = true, .text = "a", .width = 0},
                                           {.duration = 3, .has_text = true, .text = "b", .width = 0}};
    // A zero first duration drops every record, including the later valid one.
    EXPECT_TRUE(fixture.play(movie_of(small_format("RRV1")), {.subtitles = zero_first}).subtitles().empty());

    const std::vector<Subtitle> two{{.duration = 1, .has_text = true, .text = "ab", .width = 3},
                                    {.duration = -9, .has_text = false, .text = "", .width = 0}};
    MoviePlayer player =
        fixture.play(movie_of(small_format("RRV1", 20)), {.kind = MovieKind::overlay, .subtitles = two});
    // Overlay movies are never greyed, so the row and pixel checks read raw values; 15 is
    // small_format's height.
    const std::int32_t row = player.origin_y() + 15 + 8 + 2;
    // Column 319 lies inside the 3-wide text that starts at 318.
    const auto text_pixel = [&] { return player.picture().pixels[std::size_t(row) * movie_screen_width + 319]; };
    // One frame is RRV1's five band periods.
    const std::uint32_t frame = player.band_period() * 5;
    player.advance(player.band_period() * 2, no_keys);
    EXPECT_EQ(text_pixel(), subtitle_ink);  // frame 1 shows the first record
    player.advance(frame, no_keys);
    EXPECT_EQ(text_pixel(), subtitle_ink);  // its duration of 1 keeps it one frame more
    player.advance(frame, no_keys);
    // The second record has no text, so the strip is wiped to 0 and nothing is drawn over it.
    EXPECT_EQ(text_pixel(), 0);  // the second record has no text
}

TEST_F(MoviePlayerTest, TextWiderThanTheStripIsClippedToIt) {
    const std::string text(700, 'w');
    // The width is 699 steps of 4 columns, giving the 2796 used below.
    const std::vector<Subtitle> wide{{.duration = 3, .has_text = true, .text = text, .width = 699 * 4}};
    MoviePlayer player = fixture.play(movie_of(small_format("RRV1", 20)),
                                      {.kind = MovieKind::overlay,
                                       .subtitles = wide,
                                       .picture = Surface8(movie_screen_width, movie_screen_height, 77)});
    player.advance(player.band_period() * 2, no_keys);
    const std::size_t row = std::size_t(player.origin_y() + 15 + 8 + 2) * movie_screen_width;
    // Overlay pictures are not greyed, so the column left of the strip keeps 77.
    EXPECT_EQ(player.picture().pixels[row + 19], 77);
    // Glyphs start at x = (600 - 2796) / 2 = -1098, every 4 columns: 597 falls between two.
    EXPECT_EQ(player.picture().pixels[row + 20 + 597], 0);
    EXPECT_EQ(player.picture().pixels[row + 20 + 600], subtitle_ink);  // the strip's last column
    // The strip covers columns 20 to 620; 621 keeps 77.
    EXPECT_EQ(player.picture().pixels[row + 20 + 601], 77);
}

// The movies play to the end by simulated time, and every frame shown at the origin equals the
// encoder's source frame, doubled where asked.
struct RoundTripCase {
    // Indexes 0-3 select sample movies; 4 selects the ODD variant pushed below.
    std::size_t movie;  // into sample_movies(), then the variant with odd chunks
    MovieKind kind;
    bool doubling;
    int frames_shown;
};

TEST_F(MoviePlayerTest, PlaysTheEncodersFramesToTheEnd) {
    // frames_shown counts frames whose band index wrapped back to 0 before the player finished.
    const RoundTripCase cases[] = {
        {0, MovieKind::immediate, true, 5},   // sound: the last 4 frames pass no sound chunk
        {0, MovieKind::overlay, true, 5},     // never doubled
        {1, MovieKind::immediate, false, 3},  // the last frame is cut off at its band 1
        {2, MovieKind::faded, true, 2},    {3, MovieKind::immediate, false, 5},
    };
    // MVA01 again with a JUNK chunk after the preload and a nested list between a frame and its
    // sound: both are passed over.
    std::vector<sample::SampleMovie> movies = sample::sample_movies();
    sample::SampleMovie odd = movies[0];
    odd.name = "ODD";
    odd.avi.variants = {.junk = true, .nested_list = true, .truncate_to = 0};
    // ODD is written next to the sample movies so it is read through read_avi_file like the
    // others.
    movies.push_back(odd);
    TempDir dir;
    sample::write_sample_movies(dir.path());
    sample::write_data_file(dir.path(), "FLICS/ODD.AVI", sample::avi_file(odd.avi));
    for (const RoundTripCase& c : cases) {
        const sample::SampleMovie& source = movies[c.movie];
        MoviePlayer player = fixture.play(read_avi_file(dir / ("FLICS/" + source.name + ".AVI")),
                                          {.kind = c.kind, .doubling = c.doubling});
        EXPECT_EQ(player.sound(), to_signed_pcm(source.sound)) << source.name;
        const int scale = player.doubled() ? 2 : 1;
        int shown = 0;
        std::int32_t last_band = 0;
        // 5000 is below every period above, so each band is seen. The 10000 bound stops a player
        // that never finishes.
        for (int i = 0; i < 10000 && !player.finished(); ++i) {
            player.advance(5000, no_keys);
            // A frame is complete when the band index returns to 0 from a non-zero band. last_band
            // stops repeated steps inside band 0 from counting it twice.
            if (player.band_index() == 0 && last_band != 0) {
                const sample::MovieFrame& frame = source.frames[std::size_t(shown++)];
                for (int y = 0; y < frame.height * scale; ++y)
                    for (int x = 0; x < frame.width * scale; ++x)
                        ASSERT_EQ(player.picture().pixels[std::size_t(player.origin_y() + y) * movie_screen_width +
                                                          std::size_t(player.origin_x() + x)],
                                  frame.pixels[std::size_t(y / scale * frame.width + x / scale)])
                            << source.name << " frame " << shown - 1 << " at " << x << ", " << y;
            }
            // Kept after the check so the next step compares against this step's band.
            last_band = player.band_index();
        }
        EXPECT_TRUE(player.finished()) << source.name;
        EXPECT_EQ(shown, c.frames_shown) << source.name;
    }
}

TEST_F(MoviePlayerTest, ADamagedFrameEndsTheMovie) {
    sample::SampleMovie source = sample::make_sample_movie("T", small_format("RRV1", 6));
    // Frame 1's chunk keeps only 6 bytes, too few for its band offset table.
    source.avi.frames[1].video.resize(6);  // band offsets cut short
    MoviePlayer player = fixture.play(movie_of(source), {});
    play_out(player);
    EXPECT_TRUE(player.finished());
    // Decoding the damaged frame ends play with the counter at 2.
    EXPECT_EQ(player.frame_counter(), 2);
}

TEST_F(MoviePlayerTest, AMovieWithoutChunksEndsAtOnce) {
    sample::SampleMovie source = sample::make_sample_movie("T", small_format("RRV1", 3));
    source.avi.frames.clear();
    MoviePlayer player = fixture.play(movie_of(source), {});
    // Ten steps suffice: a movie without chunks must finish almost at once.
    play_out(player, no_keys, 10);
    EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace halvrost::testing
