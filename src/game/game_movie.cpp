// The Game's movies: started over a first picture, fed time, sound and keys each tick, ended with
// the palette, music and autosave put right, and the queue played one movie after the other.
#include <exception>
#include <utility>

#include "audio/movie/movie_name.h"
#include "game/game.h"
#include "usecode/uc_process.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

// How the mixer plays a movie's sound.
constexpr int movie_channel = 0;
constexpr std::uint16_t movie_sound_rate = 22050;
constexpr int movie_sound_volume = 65;
constexpr std::size_t movie_sound_copies = 2;

// The autosave after a movie: its delay, and how long it waits for the scripts that started it.
constexpr std::uint32_t autosave_after_movie = 60;
constexpr std::uint32_t autosave_script_wait = 600;

constexpr std::int32_t menu_music = 18;

Surface8 movie_picture() { return Surface8(movie_screen_width, movie_screen_height, 0); }

}  // namespace

bool Game::start_movie(const std::string& name, MovieKind kind, Surface8 picture) {
    // Only plain names: anything else could resolve outside the data folder.
    const std::optional<std::string> avi = movie_file_path(name, ".AVI");
    if (!avi) return false;
    AviMovie file;
    try {
        file = read_avi_file(paths_.find(*avi));
    } catch (const std::exception&) {
        return false;  // a missing or damaged movie plays nothing
    }
    MovieSetup setup;
    setup.kind = kind;
    setup.doubling = settings_.bigvideo;
    setup.picture = std::move(picture);
    setup.palette = world_->palette;
    // An overlay movie plays over the game's own picture, which its subtitle strip would wipe.
    if (settings_.subtitles && kind != MovieKind::overlay) {
        if (const std::optional<std::string> text = movie_file_path(name, ".TXT")) {
            try {
                setup.subtitles = read_subtitles(paths_.find(*text), fonts_, movie_subtitle_font);
            } catch (const std::exception&) {
                setup.subtitles.clear();  // the movie plays without subtitles
            }
        }
    }
    movie_ = std::make_unique<MoviePlayer>(
        std::move(file), std::move(setup),
        [this](std::uint16_t shape) -> const ShapeFrame* {
            const Shape* found = gump_cache_.get(shape);
            return found && !found->frames.empty() ? &found->frames.front() : nullptr;
        },
        fonts_);
    world_->palette_override = 1;
    movie_resume_cycling_ = world_->keep_palette_override == 0 ? 1 : 0;
    // A key held as the movie starts (Enter that chose it) skips nothing until it is released.
    movie_keys_ = std::make_unique<MovieKeys>([this](std::uint8_t scan) { return key_input_.is_down(scan, 0) != 0; });
    kernel_->stop = true;
    return true;
}

void Game::play_movie(const std::string& name, MovieKind kind) {
    if (movie_) return;
    Surface8 picture = movie_picture();
    render_view(picture, nullptr, true);
    start_movie(name, kind, std::move(picture));
}

std::uint32_t Game::start_movie_from_script(const std::string& name, MovieKind kind, UCProcess& caller) {
    play_movie(name, kind);
    movie_wait_token_ = movie_ ? static_cast<std::int32_t>(caller.group) : 0;
    return static_cast<std::uint32_t>(movie_wait_token_);
}

void Game::play_shop_clip(const std::string& name) {
    if (movie_) return;
    Surface8 picture = movie_picture();
    render_view(picture, nullptr, true);
    if (modal_) modal_->draw(picture);
    shop_movie_ = start_movie(name, MovieKind::faded, std::move(picture)) ? 1 : 0;
}

void Game::update_movie(std::uint32_t dt) {
    movie_->advance(dt, [this](std::uint8_t scan) { return (*movie_keys_)(scan); });
    const bool overlay = movie_->kind() == MovieKind::overlay;
    if (movie_->take_started() && audio_) {
        audio_->sound_manager()->stop_all();
        if (!overlay) audio_->music_tracks()->pause();
    }
    if (movie_->take_sound_start() && audio_) {
        movie_sound_queue_.push_back(movie_->sound());
        if (movie_sound_queue_.size() > movie_sound_copies) movie_sound_queue_.pop_front();
        const Bytes& sound = movie_sound_queue_.back();
        SoundSample sample;
        sample.data = sound.data();
        sample.length = sound.size();
        sample.rate = movie_sound_rate;
        sample.valid = true;
        audio_->mixer().start_channel(movie_channel, sample, movie_sound_volume, 0, false);
    }
    world_->palette = movie_->palette();
    if (movie_->finished()) end_movie();
}

void Game::end_movie() {
    const bool shop = shop_movie_ != 0;
    const bool overlay = movie_->kind() == MovieKind::overlay;
    if (audio_) {
        audio_->mixer().stop_channel(movie_channel);
        if (!overlay) audio_->music_tracks()->resume();
    }
    key_input_.clear();
    if (!overlay) world_->palette = movie_->final_palette();
    if (movie_resume_cycling_ && !title_menu_) world_->palette_override = 0;
    if (shop_movie_) {
        shop_movie_ = 0;
        world_->palette = world_->base_palette;
        world_->palette_override = 0;
    }
    movie_.reset();
    movie_keys_.reset();
    if (!shop && !title_menu_ && !title_sequence_ && !game_finished_ && settings_.autosave) {
        const std::uint32_t now = kernel_->tick();
        autosave_armed_ = 1;
        autosave_due_ = now + autosave_after_movie;
        if (movie_wait_token_ != 0) {
            autosave_wait_token_ = movie_wait_token_;
            autosave_wait_deadline_ = now + autosave_script_wait;
        }
    }
    movie_wait_token_ = 0;
    play_queued_movies();
}

void Game::queue_movies(std::vector<std::string> names) {
    movie_queue_.insert(movie_queue_.end(), std::make_move_iterator(names.begin()),
                        std::make_move_iterator(names.end()));
    play_queued_movies();
}

void Game::play_queued_movies() {
    while (!movie_ && !movie_queue_.empty()) {
        const std::string name = std::move(movie_queue_.front());
        movie_queue_.erase(movie_queue_.begin());
        start_movie(name, MovieKind::immediate, movie_picture());
    }
    if (movie_ || !title_sequence_) return;
    title_sequence_ = 0;
    if (audio_) audio_->music_tracks()->push_and_play(menu_music);
}

}  // namespace halvrost
