#pragma once
// Plays one movie into the 640 x 480 picture that the game shows instead of the world: decodes
// each frame band by band at 15 frames per second, centres the movie (doubled when asked), greys
// the game's picture behind it and builds the palette around the movie's colours, frames small
// movies, shows subtitles under the picture, tells the shell when to start the sound, and ends
// on Esc, Space or Enter, at the last frame or at the end of the chunks.
// Times are in microseconds. A damaged video chunk ends the movie, reported as a diagnostic.

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "audio/movie/avi_movie.h"
#include "audio/movie/subtitles.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"
#include "world/palette_fade.h"
#include "world/sound_services.h"

namespace halvrost {

class FontSet;
struct ShapeFrame;

// MovieKind (world/sound_services.h), as scripts choose it: faded fades the game to grey first,
// immediate starts at once, overlay plays over the game's picture in its palette (no greying,
// music on, never doubled, 13 bands for "RRV2").

// True when the key with this PC scan code was newly pressed since the movie started (MovieKeys).
using MovieKeyTest = std::function<bool(std::uint8_t scan_code)>;

// Frame 0 of a screen shape, or null when there is none; the shell answers from its shape cache.
using MovieFrameShapes = std::function<const ShapeFrame*(std::uint16_t shape)>;

namespace movie_scan {
inline constexpr std::uint8_t escape = 1;
inline constexpr std::uint8_t enter = 28;
inline constexpr std::uint8_t space = 57;
}  // namespace movie_scan

inline constexpr std::int32_t movie_screen_width = 640;
inline constexpr std::int32_t movie_screen_height = 480;
inline constexpr std::int32_t movie_subtitle_font = 4;

struct MovieSetup {
    MovieKind kind = MovieKind::immediate;
    std::vector<Subtitle> subtitles{};
    bool doubling = false;
    Surface8 picture{};  // 640 x 480, holding the game's view
    Palette palette{};   // the game's palette, 8-bit
};

class MoviePlayer {
public:
    // Subtitles whose first duration is 0 are dropped. Kinds 1 and 2 set up the picture at once;
    // kind 0 first fades the palette to grey one unit per step every 25000 microseconds.
    MoviePlayer(AviMovie movie, MovieSetup setup, MovieFrameShapes frame_shapes, const FontSet& fonts);

    // Lets `elapsed` microseconds pass (at most bands + 1 steps' worth are kept) and takes every
    // step that is due, until the movie is finished.
    void advance(std::uint32_t elapsed, const MovieKeyTest& keys);

    // One band step: a key or the last frame ends the movie; else the next band of the frame.
    void step(const MovieKeyTest& keys);

    // The picture set-up at the start of playback: clears or frames the movie's place, greys the
    // picture and builds the palette (not for kind 2), passes the audio preload and starts.
    void draw();

    // Decodes band `band` of the current chunk into the frame and copies its rows to the picture.
    // False, with the movie finished, when the chunk is damaged.
    bool decode_band(std::int32_t band);
    bool at_video_chunk() const;
    // Moves to the next chunk; false, with the movie finished, past the last.
    bool next_chunk();
    // Counts the current chunk when it is sound (true); the sound starts once the count passes
    // the audio preload.
    bool sound_chunk();
    // Once per frame before band 1: shows the next subtitle for its duration.
    void draw_subtitles();

    // The pending signals, cleared as they are taken.
    bool take_started();
    bool take_sound_start();

    const Surface8& picture() const { return picture_; }
    // Gives the picture up, so that a caller playing movie after movie keeps one buffer; the
    // player draws nothing more.
    Surface8 take_picture() { return std::exchange(picture_, Surface8{}); }
    const Palette& palette() const { return palette_; }
    // The game's palette as it was at the start, for the shell to restore at the end.
    const Palette& final_palette() const { return game_palette_; }
    const Surface8& frame() const { return frame_; }
    // Signed 8-bit mono samples of every sound chunk, for mixer channel 0 at 22050 Hz.
    const Bytes& sound() const { return sound_; }
    const AviMovie& movie() const { return movie_; }
    MovieKind kind() const { return kind_; }
    bool doubled() const { return doubled_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }
    std::int32_t bands() const { return bands_; }
    std::uint32_t band_period() const { return band_period_; }
    std::int32_t origin_x() const { return origin_x_; }
    std::int32_t origin_y() const { return origin_y_; }
    std::int32_t band_index() const { return band_index_; }
    std::int64_t frame_counter() const { return frame_counter_; }
    const std::vector<Subtitle>& subtitles() const { return subtitles_; }

private:
    bool at_chunk(std::uint32_t code) const;
    // Passes chunks that are neither video nor sound (JUNK, nested lists); false at the end.
    bool skip_other_chunks();
    void step_last_band();
    void frame_movie();
    void grey_picture();
    void copy_band_rows(std::int32_t band);
    std::int32_t shown_width() const;
    std::int32_t shown_height() const;

    AviMovie movie_;
    MovieKind kind_;
    std::vector<Subtitle> subtitles_;
    bool doubled_;
    Surface8 picture_;
    Palette palette_;
    Palette game_palette_;
    MovieFrameShapes frame_shapes_;
    const FontSet* fonts_;
    bool started_ = false;
    PaletteFade fade_;  // runs until started
    std::uint32_t band_period_ = 0;
    std::uint64_t clock_ = 0;
    bool finished_ = false;
    std::int32_t bands_;
    std::int32_t origin_x_;
    std::int32_t origin_y_;
    Surface8 frame_;
    std::uint64_t chunk_index_ = 0;
    std::int32_t band_index_ = 0;
    std::int64_t frame_counter_ = 0;  // runs on past a stalled chunk, so never 32-bit
    bool last_band_decoded_ = false;
    std::int32_t sound_chunk_count_ = 0;
    bool sound_started_ = false;
    bool sound_start_pending_ = false;
    bool started_pending_ = false;
    Bytes sound_;
    std::uint64_t subtitle_index_ = 0;
    std::int64_t subtitle_countdown_ = 0;
};

}  // namespace halvrost
