#pragma once
// CreditsScreen: the credits script played over the credits picture, page by page, each page
// faded in from black and out again in 17 steps. The shell calls `update` once per kernel frame,
// shows `picture` with `palette` and ends the screen when `done` or `closed` is set.

#include <cstdint>

#include "gamedata/font.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"
#include "ui/credits_data.h"

namespace halvrost {

class CreditsScreen {
public:
    // Copies the picture and the palette; data and fonts must outlive the screen.
    CreditsScreen(const CreditsData& data, const FontSet& fonts);

    // Nothing once done or closed; else one script step for the frame, then one fade step.
    void update(std::uint64_t frame);
    // Runs the script up to its next wait or page end. Throws ReadPastEnd for a '!' near the
    // end, which load_credits has already refused.
    void step(std::uint64_t frame);
    void fade_step();

    // The picture on a black layer, clipped to the smaller of the two sizes.
    void draw(Surface8& layer) const;

    // Set by the title menu when a key is pressed.
    void close() { closed_ = true; }

    const Surface8& picture() const { return picture_; }
    const Palette& palette() const { return palette_; }
    bool done() const { return done_; }
    bool closed() const { return closed_; }
    bool fading() const { return fading_; }
    bool fading_in() const { return fading_in_; }
    // 0 full colour to 63 black: the level the next fade step applies.
    std::int32_t level() const { return level_; }
    std::int32_t y() const { return y_; }
    std::uint64_t position() const { return position_; }

private:
    void restore_picture();
    void start_fade(bool fade_in);
    void draw_line(std::int32_t font, std::string_view text, std::int32_t& line_y);

    const CreditsData* data_;
    const FontSet* fonts_;
    Surface8 picture_;
    Palette palette_;
    std::uint64_t position_ = 0;
    std::int32_t y_ = 80;
    std::int32_t delay_ = 0;
    bool clear_pending_ = false;
    bool done_ = false;
    bool closed_ = false;
    std::uint64_t last_frame_ = ~std::uint64_t{0};
    bool fading_ = false;
    bool fading_in_ = false;
    std::int32_t level_ = 0;
};

}  // namespace halvrost
