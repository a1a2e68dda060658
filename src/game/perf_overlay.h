#pragma once
// The performance overlay: a block of text in the top-left corner of the 8-bit frame with the
// frame rate and frame times, the lighting's timings and counts, the view size and the lighting
// mode. Times (milliseconds) are summed every pass; the text is rebuilt once per 500 ms of frame
// time, so it shows averages over about half a second. Drawn into the frame before lighting, so
// it is lit with the rest of the picture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/config.h"
#include "gamedata/font.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"

namespace halvrost {

struct LightingStats;
class WorldLighting;

// One pass's times in milliseconds.
struct FrameTimes {
    double frame = 0;  // since the previous pass
    double game = 0;   // the Game's tick
    double draw = 0;   // Game::render
    double light = 0;  // the lighting pass and the laser beams
    double show = 0;   // presentation, with the wait for vertical sync
};

class PerfOverlay {
public:
    // The period after which the lines are rebuilt, in milliseconds of frame time.
    static constexpr double period_ms = 500;

    // Adds one pass. `lit` is the lighting's figures when it captured a view this pass, else null.
    void add_sample(const FrameTimes& times, const LightingStats* lit);
    // The lines of the last completed period; empty before the first.
    const std::vector<std::string>& lines() const { return lines_; }
    // Forgets the lines (the figures of the running period stay).
    void clear_lines() { lines_.clear(); }

private:
    void rebuild_lines();

    FrameTimes sums_;
    double capture_ = 0, gather_ = 0, prepare_ = 0, processor_ = 0, send_ = 0, shade_ = 0, read_ = 0;
    bool gpu_used_ = false;
    std::uint64_t lights_ = 0, boxes_ = 0, puffs_ = 0;
    std::int64_t tile_ = 0;
    double worst_ = 0;
    std::int32_t samples_ = 0, lit_samples_ = 0;
    std::vector<std::string> lines_;
};

// The lighting's figures of this frame when it captured a view since the frame began (its
// captured width is above 0); null for no lighting.
const LightingStats* captured_lighting_stats(const WorldLighting* lighting);

// "VIEW %dX%d  LIGHTING LOW|MEDIUM|HIGH" (quality clamped to 0..2), or "... LIGHTING OFF"; then,
// when lighting is on and a graphics-processor description is given, it in upper case, cut to 60
// characters.
std::vector<std::string> overlay_header_lines(const Config& settings, std::int32_t frame_width,
                                              std::int32_t frame_height, std::optional<std::string_view> gpu);

// The overlay's two colours, by brightness 3r + 6g + b: the text the brightest of entries 15..255,
// the box the darkest of entry 0 and 15..255; the lowest index wins ties. Entries 1..14 never.
struct OverlayColours {
    std::uint8_t text = 0;
    std::uint8_t box = 0;
    bool operator==(const OverlayColours&) const = default;
};
OverlayColours overlay_colours(const Palette& palette);

// The box's rows and columns (both ends included) for `line_count` lines at most `widest` pixels
// wide: rows 3 to min(h - 1, 12 * lines + 8), columns 2 to min(w - 1, widest + 10).
struct OverlayBox {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const OverlayBox&) const = default;
};
OverlayBox overlay_box(std::int32_t frame_width, std::int32_t frame_height, std::int32_t widest,
                       std::int32_t line_count);

// Draws `lines` then `header` in font 6 over their box: line k at x 6, y = line height + 6 + 12k.
void draw_perf_overlay(Surface8& frame, const FontSet& fonts, const Palette& palette,
                       const std::vector<std::string>& lines, const std::vector<std::string>& header);

}  // namespace halvrost
