#pragma once
// What a reader can make out of a drawn 8-bit picture: the contrast of two palette colours, as the
// web's accessibility rule computes it, and the marks that read as letters in a part of the picture.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamedata/surface8.h"

namespace halvrost::testing {

// Relative luminance of an 8-bit colour, 0 for black to 1 for white.
inline double relative_luminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    constexpr double weights[] = {0.2126, 0.7152, 0.0722};
    const std::uint8_t components[] = {red, green, blue};
    double sum = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double c = components[k] / 255.0;
        sum += weights[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The luminance of entry n of a palette of 256 (red, green, blue) triples with 8-bit components.
inline double entry_luminance(std::span<const std::uint8_t> palette, std::uint8_t n) {
    const std::size_t at = 3 * std::size_t{n};
    return relative_luminance(palette[at], palette[at + 1], palette[at + 2]);
}

// The contrast of two luminances: 1 for the same colour, 21 for black against white.
inline double luminance_contrast(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of two entries. Text wants 4.5.
inline double contrast_ratio(std::span<const std::uint8_t> palette, std::uint8_t a, std::uint8_t b) {
    return luminance_contrast(entry_luminance(palette, a), entry_luminance(palette, b));
}

inline constexpr double readable_contrast = 4.5;

inline std::uint8_t colour_at(const Surface8& s, std::int32_t x, std::int32_t y) {
    return s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)];
}

// The most common colour of the rectangle (x0, y0)-(x1, y1), corners inclusive.
inline std::uint8_t background_colour(const Surface8& s, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                      std::int32_t y1) {
    std::array<std::size_t, 256> counts{};
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x) ++counts[colour_at(s, x, y)];
    return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The rectangle as rows of '#' where a pixel stands out from the rectangle's most common colour
// with a readable contrast and '.' elsewhere.
inline std::vector<std::string> ink_rows(const Surface8& s, std::span<const std::uint8_t> palette, std::int32_t x0,
                                         std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    const std::uint8_t ground = background_colour(s, x0, y0, x1, y1);
    std::array<bool, 256> ink{};
    for (std::size_t c = 0; c < ink.size(); ++c)
        ink[c] = contrast_ratio(palette, static_cast<std::uint8_t>(c), ground) >= readable_contrast;
    std::vector<std::string> rows;
    for (std::int32_t y = y0; y <= y1; ++y) {
        std::string row;
        for (std::int32_t x = x0; x <= x1; ++x) row += ink[colour_at(s, x, y)] ? '#' : '.';
        rows.push_back(std::move(row));
    }
    return rows;
}

inline std::size_t ink_count(const std::vector<std::string>& rows) {
    std::size_t n = 0;
    for (const std::string& row : rows) n += static_cast<std::size_t>(std::count(row.begin(), row.end(), '#'));
    return n;
}

// How many marks of the rectangle read as letters: groups of touching pixels (diagonals included)
// that stand out from the rectangle's most common colour with a readable contrast, each no larger
// than a letter drawn with 2 x 2 pixels (12 x 16). Borders, stripes and panels are larger and are
// left out.
inline std::size_t letter_marks(const Surface8& s, std::span<const std::uint8_t> palette, std::int32_t x0,
                                std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    constexpr std::int32_t letter_w = 12, letter_h = 16;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, s.width - 1), y1 = std::min(y1, s.height - 1);
    std::vector<std::string> ink = ink_rows(s, palette, x0, y0, x1, y1);
    const std::int32_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Takes the ink at (x, y) of the rectangle, so that each pixel joins one mark.
    const auto take = [&](std::int32_t x, std::int32_t y) {
        if (x < 0 || x >= w || y < 0 || y >= h || ink[std::size_t(y)][std::size_t(x)] != '#') return false;
        ink[std::size_t(y)][std::size_t(x)] = '.';
        return true;
    };
    std::size_t marks = 0;
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            if (!take(x, y)) continue;
            std::int32_t left = x, right = x, top = y, bottom = y;
            std::vector<std::pair<std::int32_t, std::int32_t>> todo{{x, y}};
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                left = std::min(left, px), right = std::max(right, px);
                top = std::min(top, py), bottom = std::max(bottom, py);
                for (std::int32_t dy = -1; dy <= 1; ++dy)
                    for (std::int32_t dx = -1; dx <= 1; ++dx)
                        if (take(px + dx, py + dy)) todo.emplace_back(px + dx, py + dy);
            }
            if (right - left < letter_w && bottom - top < letter_h) ++marks;
        }
    return marks;
}

}  // namespace halvrost::testing
