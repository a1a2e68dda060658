// The overlay's figures, its text lines and its drawing.
#include "game/perf_overlay.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "lighting/world_lighting.h"
#include "ui/menu_text.h"

namespace halvrost {

namespace {

constexpr std::int32_t overlay_font = 6;
constexpr std::int32_t line_step = 12;
constexpr std::int32_t text_x = 6;
constexpr std::int32_t text_top = 6;
constexpr std::int32_t box_top = 3, box_left = 2, box_bottom_margin = 8, box_right_margin = 10;
constexpr std::size_t first_free_colour = 15;
constexpr std::size_t description_limit = 60;
constexpr const char* quality_names[] = {"LOW", "MEDIUM", "HIGH"};

// Formats into a 160-byte buffer; std::snprintf cuts longer text to 159 characters.
template <typename... Args>
std::string format(const char* pattern, Args... values) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Reads three bytes per entry, weighted 3, 6 and 1: an entry of 10, 20, 30 gives 30 + 120 + 30 =
// 180.
std::int32_t brightness(const Palette& palette, std::size_t entry) {
    return 3 * palette[entry * 3] + 6 * palette[entry * 3 + 1] + palette[entry * 3 + 2];
}

}  // namespace

// Frame times and lighting timings are summed for averaging, while the worst frame is a running
// maximum and the GPU flag and counts keep only the latest lit pass's values.
void PerfOverlay::add_sample(const FrameTimes& times, const LightingStats* lit) {
    sums_.frame += times.frame;
    sums_.game += times.game;
    sums_.draw += times.draw;
    sums_.light += times.light;
    sums_.show += times.show;
    worst_ = std::max(worst_, times.frame);
    if (lit) {
        capture_ += lit->capture_ms;
        gather_ += lit->gather_ms;
        prepare_ += lit->packing_ms;
        processor_ += lit->processor_ms;
        send_ += lit->send_ms;
        shade_ += lit->shade_ms;
        read_ += lit->read_ms;
        gpu_used_ = lit->graphics_used;
        lights_ = lit->light_count;
        boxes_ = lit->box_count;
        puffs_ = lit->puff_count;
        tile_ = static_cast<std::int64_t>(lit->most_lights_in_tile);
        // lit_samples_ divides only the lighting timings, which may be reported on fewer passes
        // than samples_.
        ++lit_samples_;
    }
    ++samples_;
    // Once the summed frame time reaches period_ms, the lines are rebuilt and every figure resets:
    // 30 passes of 16.7 ms make 501 ms, so the 30th pass rebuilds.
    if (sums_.frame < period_ms) return;
    rebuild_lines();
    // The new lines are moved aside so the reset by assignment does not wipe them.
    std::vector<std::string> lines = std::move(lines_);
    *this = PerfOverlay{};
    lines_ = std::move(lines);
}

void PerfOverlay::rebuild_lines() {
    const double n = samples_;
    lines_.clear();
    // samples_ is at least 1 and sums_.frame at least 500 here, so neither division is by zero; 30
    // passes over 501 ms show 60 FPS and a frame of 16.7.
    lines_.push_back(format("%.0f FPS  FRAME %.1f MS  WORST %.1f", n * 1000 / sums_.frame, sums_.frame / n, worst_));
    lines_.push_back(format("GAME %.1f  DRAW %.1f  LIGHT %.1f  SHOW %.1f", sums_.game / n, sums_.draw / n,
                            sums_.light / n, sums_.show / n));
    // Without any lit pass, the overlay keeps only its two timing lines.
    if (lit_samples_ == 0) return;
    const double m = lit_samples_;
    lines_.push_back(format("CAPTURE %.1f  GATHER %.1f  %s %.1f", capture_ / m, gather_ / m,
                            gpu_used_ ? "PREPARE" : "PROCESSOR", (gpu_used_ ? prepare_ : processor_) / m));
    if (gpu_used_) lines_.push_back(format("GPU: SEND %.1f  SHADE %.1f  READ %.1f", send_ / m, shade_ / m, read_ / m));
    lines_.push_back(format("LIGHTS %llu  BOXES %llu  PUFFS %llu  TILE %lld", static_cast<unsigned long long>(lights_),
                            static_cast<unsigned long long>(boxes_), static_cast<unsigned long long>(puffs_),
                            static_cast<long long>(tile_)));
}

const LightingStats* captured_lighting_stats(const WorldLighting* lighting) {
    if (!lighting || lighting->captured().width <= 0) return nullptr;
    return &lighting->stats();
}

std::vector<std::string> overlay_header_lines(const Config& settings, std::int32_t frame_width,
                                              std::int32_t frame_height, std::optional<std::string_view> gpu) {
    if (!settings.lighting) return {format("VIEW %dX%d  LIGHTING OFF", frame_width, frame_height)};
    // The clamp keeps an out-of-range quality from indexing outside quality_names.
    const std::int32_t quality = std::clamp(settings.lightingquality, 0, 2);
    std::vector<std::string> lines{
        format("VIEW %dX%d  LIGHTING %s", frame_width, frame_height, quality_names[quality])};
    if (gpu) {
        std::string description(gpu->substr(0, description_limit));
        // The cast to unsigned char keeps std::toupper defined for negative char values.
        for (char& c : description) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        lines.push_back(std::move(description));
    }
    return lines;
}

OverlayColours overlay_colours(const Palette& palette) {
    OverlayColours colours{.text = static_cast<std::uint8_t>(first_free_colour), .box = 0};
    std::int32_t brightest = brightness(palette, first_free_colour), darkest = brightness(palette, 0);
    for (std::size_t entry = first_free_colour; entry < 256; ++entry) {
        const std::int32_t value = brightness(palette, entry);
        if (value > brightest) {
            brightest = value;
            colours.text = static_cast<std::uint8_t>(entry);
        }
        if (value < darkest) {
            darkest = value;
            colours.box = static_cast<std::uint8_t>(entry);
        }
    }
    return colours;
}

OverlayBox overlay_box(std::int32_t frame_width, std::int32_t frame_height, std::int32_t widest,
                       std::int32_t line_count) {
    // For a 640 x 480 frame with 5 lines and widest 100, the box spans columns 2 to 110 and rows 3
    // to 68; the min keeps it inside the frame.
    return {.x0 = box_left,
            .y0 = box_top,
            .x1 = std::min(frame_width - 1, widest + box_right_margin),
            .y1 = std::min(frame_height - 1, line_step * line_count + box_bottom_margin)};
}

void draw_perf_overlay(Surface8& frame, const FontSet& fonts, const Palette& palette,
                       const std::vector<std::string>& lines, const std::vector<std::string>& header) {
    // The period's lines come first and the header lines below them.
    std::vector<std::string_view> all(lines.begin(), lines.end());
    all.insert(all.end(), header.begin(), header.end());
    const Font font(fonts, overlay_font);
    std::int32_t widest = 0;
    // The box width follows the widest line of both groups.
    for (std::string_view line : all) widest = std::max(widest, font.text_size(line).width);
    const OverlayColours colours = overlay_colours(palette);
    const OverlayBox box = overlay_box(frame.width, frame.height, widest, static_cast<std::int32_t>(all.size()));
    // The box is filled before the text, so the text draws over it.
    frame.fill_rect(box.x0, box.y0, box.x1, box.y1, colours.box);
    const std::int32_t top = font.line_height() + text_top;
    for (std::size_t k = 0; k < all.size(); ++k)
        draw_text_in_colour(frame, fonts, overlay_font, {text_x, top + line_step * static_cast<std::int32_t>(k)},
                            all[k], colours.text);
}

}  // namespace halvrost
