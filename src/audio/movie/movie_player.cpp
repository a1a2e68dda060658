/*
 * Plays an AVI movie into the game's 8-bit picture, one band of rows per step. advance turns
 * elapsed microseconds into band steps. Before playback starts, a faded movie first steps a
 * palette fade, and then draw greys the picture, frames or clears the movie area, builds the movie
 * palette, passes over the audio preload and sets the band period. Each frame decodes the bands of
 * one video chunk, then moves past that chunk and, when the movie has audio, past one sound chunk.
 * take_started and take_sound_start report their events once each.
 */
#include "audio/movie/movie_player.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "audio/movie/movie_picture.h"
#include "audio/movie/rrv_codec.h"
#include "gamedata/diagnostics.h"
#include "gamedata/font.h"
#include "gamedata/shape.h"

namespace halvrost {

namespace {

constexpr std::uint32_t frames_per_second = 15;
constexpr std::uint32_t fade_period = 25000;
constexpr std::uint32_t microseconds = 1000000;
constexpr std::int32_t rrv2_bands = 15;
constexpr std::int32_t rrv2_overlay_bands = 13;
constexpr std::int32_t other_bands = 5;
constexpr std::int32_t sound_count_wrap = 7;
constexpr std::int32_t last_sound_frames = 4;  // the last frames pass no sound chunk
constexpr std::int32_t subtitle_strip_width = 601;
constexpr std::int32_t subtitle_strip_height = 16;
constexpr std::int32_t subtitle_text_y = 2;
constexpr std::int32_t subtitle_x = 20;
constexpr std::int32_t subtitle_low_limit = 460;   // movies reaching this far get subtitles at
constexpr std::int32_t subtitle_lowest_row = 470;  // this row
constexpr std::int32_t subtitle_gap = 8;
constexpr std::int32_t frame_shape_dx = 2;  // the frame shape's hot spot from the movie's origin
constexpr std::int32_t frame_shape_dy = -1;

bool is_rrv(std::uint32_t codec) { return codec == avi_code::rrv1 || codec == avi_code::rrv2; }

std::int32_t bands_for(const AviMovie& movie, MovieKind kind) {
    if (movie.codec != avi_code::rrv2) return other_bands;
    return kind == MovieKind::overlay ? rrv2_overlay_bands : rrv2_bands;
}

Palette greyed(const Palette& palette) {
    Palette grey{};
    grey_palette(grey, palette);
    return grey;
}

// Every sound chunk, concatenated in file order and converted to signed samples, is built once at
// construction.
Bytes joined_sound(const AviMovie& movie) {
    Bytes sound;
    for (const RiffChunk& chunk : movie.chunks)
        if (chunk.code == avi_code::sound_data) append_bytes(sound, to_signed_pcm(movie.chunk_data(chunk)));
    return sound;
}

// Doubling requires that neither the width nor the height already matches the screen. Overlays are
// never doubled.
bool wants_doubling(const AviMovie& movie, const MovieSetup& setup) {
    return setup.doubling && setup.kind != MovieKind::overlay && movie.width != movie_screen_width &&
           movie.height != movie_screen_height;
}

}  // namespace

// These initialisers read movie_, doubled_ and bands_, so those members must be declared before
// origin_x_, origin_y_, frame_ and sound_.
MoviePlayer::MoviePlayer(AviMovie movie, MovieSetup setup, MovieFrameShapes frame_shapes, const FontSet& fonts)
    : movie_(std::move(movie)),
      kind_(setup.kind),
      subtitles_(std::move(setup.subtitles)),
      doubled_(wants_doubling(movie_, setup)),
      picture_(std::move(setup.picture)),
      palette_(setup.palette),
      game_palette_(setup.palette),
      frame_shapes_(std::move(frame_shapes)),
      fonts_(&fonts),
      fade_(setup.palette, greyed(setup.palette), 0, 1),
      bands_(bands_for(movie_, kind_)),
      origin_x_((movie_screen_width - shown_width()) / 2),
      origin_y_((movie_screen_height - shown_height()) / 2),
      frame_(movie_.width, movie_.height, 0),
      sound_(joined_sound(movie_)) {
    // A first subtitle with duration 0 switches the subtitles off altogether.
    if (!subtitles_.empty() && subtitles_.front().duration == 0) subtitles_.clear();
    // A faded movie waits for its fade, stepped every 25000 microseconds. Any other movie starts
    // at once.
    if (kind_ == MovieKind::faded) {
        band_period_ = fade_period;
    } else {
        draw();
    }
}

std::int32_t MoviePlayer::shown_width() const { return doubled_ ? 2 * movie_.width : movie_.width; }
std::int32_t MoviePlayer::shown_height() const { return doubled_ ? 2 * movie_.height : movie_.height; }

void MoviePlayer::advance(std::uint32_t elapsed, const MovieKeyTest& keys) {
    // Caps the backlog at bands_ + 1 band periods, so a long stall runs at most that many steps.
    // For RRV2 that is 16 x 4444 = 71104.
    const std::uint64_t cap = std::uint64_t{band_period_} * static_cast<std::uint32_t>(bands_ + 1);
    clock_ = std::min(clock_ + elapsed, cap);
    while (!finished_ && band_period_ != 0 && clock_ >= band_period_) {
        clock_ -= band_period_;
        if (started_) {
            step(keys);
        } else if (!fade_.step(palette_)) {
            draw();
        }
    }
}

void MoviePlayer::step(const MovieKeyTest& keys) {
    // Keys are tested on every band step, so a press ends the movie within one band.
    if (keys(movie_scan::escape) || keys(movie_scan::space) || keys(movie_scan::enter)) {
        finished_ = true;
        return;
    }
    // The 64-bit signed form keeps frame_count 0 from wrapping. Such a movie ends on its first
    // step.
    if (frame_counter_ >= std::int64_t{movie_.frame_count} - 1) {
        finished_ = true;
        return;
    }
    if (band_index_ == 0) {
        ++frame_counter_;
        if (!skip_other_chunks() || !at_video_chunk()) return;
        // A failed decode leaves band_index_ at 0, so band 0 is tried again on the next step.
        if (decode_band(0)) band_index_ = 1;
    } else if (band_index_ == bands_ - 1) {
        step_last_band();
    } else {
        // Band 1 comes once per frame, so the subtitles are advanced and drawn once per frame.
        if (band_index_ == 1) draw_subtitles();
        if (decode_band(band_index_)) ++band_index_;
    }
}

void MoviePlayer::step_last_band() {
    if (!last_band_decoded_) {
        // The flag remembers that the video chunk was decoded and passed, so a retry after the
        // sound part returns early does not decode it again.
        if (!decode_band(band_index_) || !next_chunk()) return;
        last_band_decoded_ = true;
    }
    // Sound chunks are taken only while more than last_sound_frames frames remain. With 100
    // frames, that is while frame_counter_ < 96.
    if (movie_.has_audio && frame_counter_ < std::int64_t{movie_.frame_count} - last_sound_frames) {
        if (!skip_other_chunks()) return;
        // When sound_chunk finds no sound chunk here, the frame ends without moving, and the video
        // chunk waits for band 0.
        if (sound_chunk() && !next_chunk()) return;
    }
    last_band_decoded_ = false;
    band_index_ = 0;
}

void MoviePlayer::draw() {
    if (doubled_) {
        // A doubled movie gets no frame shape; its doubled area is filled with 0 instead.
        picture_.fill_rect(origin_x_, origin_y_, origin_x_ + 2 * movie_.width, origin_y_ + 2 * movie_.height, 0);
    } else {
        frame_movie();
    }
    // Overlays keep the game's picture and palette as they are.
    if (kind_ != MovieKind::overlay) {
        grey_picture();
        palette_ = movie_palette(palette_, movie_);
    }
    if (movie_.has_audio) {
        // Each pass moves one chunk, whatever its kind, and counts it only when it is sound. This
        // reaches the preload count before playback begins.
        for (std::uint64_t k = 0; k < movie_.audio_preload && !finished_; ++k) {
            sound_chunk();
            next_chunk();
        }
    }
    started_ = true;
    clock_ = 0;
    started_pending_ = true;
    // For RRV2 this is 1000000 / (15 x 15) = 4444 microseconds per band; with 5 bands it is 13333.
    band_period_ = microseconds / (static_cast<std::uint32_t>(bands_) * frames_per_second);
}

void MoviePlayer::frame_movie() {
    const auto shape = movie_frame_shape_for(movie_.width, movie_.height);
    // Tall movies, and players built without a shape lookup, draw no frame.
    if (!shape || !frame_shapes_) return;
    if (const ShapeFrame* frame = frame_shapes_(*shape))
        frame->draw(picture_, origin_x_ + frame_shape_dx, origin_y_ + frame_shape_dy, false, nullptr);
}

void MoviePlayer::grey_picture() {
    // Built from game_palette_, the setup palette, not from palette_, which the fade may have
    // changed.
    const auto grey = movie_grey_map(game_palette_);
    // Indexed through the raw buffer: unoptimised builds call an iterator comparison per pixel.
    std::uint8_t* pixels = picture_.pixels.data();
    for (std::size_t i = 0; i < picture_.pixels.size(); ++i) pixels[i] = grey[pixels[i]];
}

bool MoviePlayer::decode_band(std::int32_t band) {
    if (!at_video_chunk()) return false;
    const RiffChunk& chunk = movie_.chunks[chunk_index_];
    // For the RRV codecs, a 00db chunk is decoded with half set and a 00dc chunk without it.
    const bool half = is_rrv(movie_.codec) && chunk.code == avi_code::video_frame;
    try {
        halvrost::decode_band(movie_.chunk_data(chunk), band, bands_, half, frame_);
    } catch (const ReadPastEnd& e) {
        // A damaged frame ends the movie rather than the game.
        report_diagnostic(std::string("movie: ") + e.what());
        finished_ = true;
        return false;
    }
    copy_band_rows(band);
    return true;
}

void MoviePlayer::copy_band_rows(std::int32_t band) {
    // Rows per band are truncated. Height 120 over 15 bands gives 8 rows, so band 2 copies rows 16
    // to 23.
    const std::int32_t rows = movie_.height / bands_;
    const std::int32_t scale = doubled_ ? 2 : 1;
    for (std::int32_t y = rows * band; y < rows * (band + 1); ++y) {
        const std::uint8_t* row = frame_.pixels.data() + std::size_t(y) * std::size_t(movie_.width);
        for (std::int32_t dy = 0; dy < scale; ++dy) {
            const std::int32_t py = origin_y_ + scale * y + dy;
            // Each pixel is clipped to the picture, so parts of a movie that fall off the picture
            // are cut.
            if (py < 0 || py >= picture_.height) continue;
            std::uint8_t* out = picture_.pixels.data() + std::size_t(py) * std::size_t(picture_.width);
            for (std::int32_t x = 0; x < movie_.width; ++x) {
                for (std::int32_t dx = 0; dx < scale; ++dx) {
                    const std::int32_t px = origin_x_ + scale * x + dx;
                    if (px >= 0 && px < picture_.width) out[px] = row[x];
                }
            }
        }
    }
}

bool MoviePlayer::at_chunk(std::uint32_t code) const {
    return chunk_index_ < movie_.chunks.size() && movie_.chunks[chunk_index_].code == code;
}

bool MoviePlayer::at_video_chunk() const {
    return at_chunk(avi_code::video_frame) || at_chunk(avi_code::compressed_frame);
}

bool MoviePlayer::next_chunk() {
    // Never moves past the end. Reaching the end finishes the movie and returns false.
    if (chunk_index_ < movie_.chunks.size()) ++chunk_index_;
    if (chunk_index_ < movie_.chunks.size()) return true;
    finished_ = true;
    return false;
}

bool MoviePlayer::skip_other_chunks() {
    // Passes over every chunk that is neither video nor sound.
    while (!at_video_chunk() && !at_chunk(avi_code::sound_data))
        if (!next_chunk()) return false;
    return true;
}

bool MoviePlayer::sound_chunk() {
    if (!at_chunk(avi_code::sound_data)) return false;
    ++sound_chunk_count_;
    // Sound starts on the first chunk after the preload. A preload of 3 starts it on the 4th sound
    // chunk.
    if (std::int64_t{sound_chunk_count_} > std::int64_t{movie_.audio_preload} && !sound_started_) {
        sound_started_ = true;
        sound_start_pending_ = true;
    }
    // The count only cycles once the sound runs, so a preload of 8 or more still starts it.
    if (sound_started_ && sound_chunk_count_ > sound_count_wrap) sound_chunk_count_ = 0;
    return true;
}

void MoviePlayer::draw_subtitles() {
    if (subtitles_.empty()) return;
    // The countdown is in frames, because this runs once per frame.
    if (subtitle_countdown_ != 0) {
        --subtitle_countdown_;
        return;
    }
    // A fresh blank strip is used each time. After the last subtitle it is still copied, which
    // wipes the old text.
    Surface8 strip(subtitle_strip_width, subtitle_strip_height, 0);
    if (subtitle_index_ < subtitles_.size()) {
        const Subtitle& entry = subtitles_[subtitle_index_++];
        subtitle_countdown_ = entry.duration;
        // A 200-pixel text gives x = (600 - 200) / 2 = 200.
        const std::int32_t x = (subtitle_strip_width - 1 - entry.width) / 2;  // centred on 600
        Font(*fonts_, movie_subtitle_font).draw_text(strip, x, subtitle_text_y, entry.text, x);
    }
    const std::int32_t bottom = origin_y_ + shown_height();
    // A movie bottom at 440 puts the strip at row 448. Any bottom of 460 or more puts it at row
    // 470.
    const std::int32_t row = bottom >= subtitle_low_limit ? subtitle_lowest_row : bottom + subtitle_gap;
    // Clipped to the picture's width. A 640-wide picture leaves 620, so the full 601 pixels are
    // copied.
    const std::int32_t width = std::min(picture_.width - subtitle_x, subtitle_strip_width);
    if (width <= 0) return;
    for (std::int32_t y = 0; y < subtitle_strip_height; ++y) {
        const std::int32_t py = row + y;
        if (py < 0 || py >= picture_.height) continue;
        std::memcpy(picture_.pixels.data() + std::size_t(py) * std::size_t(picture_.width) + subtitle_x,
                    strip.pixels.data() + std::size_t(y) * subtitle_strip_width, std::size_t(width));
    }
}

// One-shot: returns true once after the event, then false until the event happens again.
bool MoviePlayer::take_started() { return std::exchange(started_pending_, false); }
bool MoviePlayer::take_sound_start() { return std::exchange(sound_start_pending_, false); }

}  // namespace halvrost
