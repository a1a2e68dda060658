/*
 * Builds 256-entry recolouring tables for an 8-bit palette. table_of keeps the cycling colours as
 * they are and asks an entry function for every other index. Each entry function works out a
 * target RGB from the palette colour and maps it back through nearest_colour, a weighted
 * squared-distance search. build_mark_tables makes the twelve mark tables in a fixed order, and
 * same_outside_cycling compares exactly the colours those tables depend on.
 */
#include "render/effects/mark_colour_tables.h"

#include <limits>

namespace halvrost {
namespace {

// The palette holds three components per colour, so colour c starts at 3 * c.
PaletteRgb colour_of(const Palette& palette, std::uint32_t c) {
    return {palette[3 * c], palette[3 * c + 1], palette[3 * c + 2]};
}

// Entry is called once for each index outside 1..14, index 255 included.
template <typename Entry>
ColourTable table_of(const Entry& entry) {
    ColourTable t{};
    for (std::uint32_t c = 0; c < t.size(); ++c)
        t[c] = is_cycling_colour(c) ? static_cast<std::uint8_t>(c) : entry(c);
    return t;
}

}  // namespace

std::uint8_t nearest_colour(const Palette& palette, PaletteRgb colour) {
    std::uint8_t best = 0;
    std::int32_t best_distance = std::numeric_limits<std::int32_t>::max();
    // k stops below 255, so 255 is never a candidate, and the strict < lets the lowest index keep
    // a tie.
    for (std::uint32_t k = 0; k < 255; ++k) {
        if (is_cycling_colour(k)) continue;
        const PaletteRgb p = colour_of(palette, k);
        const std::int32_t dr = p.r - colour.r, dg = p.g - colour.g, db = p.b - colour.b;
        // Green counts most and red least: a difference of 1 in each component gives 2 + 4 + 3 =
        // 9.
        const std::int32_t distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (distance < best_distance) {
            best_distance = distance;
            best = static_cast<std::uint8_t>(k);
        }
    }
    return best;
}

ColourTable shade_table(const Palette& palette, std::int32_t percent) {
    return table_of([&](std::uint32_t c) {
        const PaletteRgb p = colour_of(palette, c);
        // Integer division truncates: 255 at 72 % becomes 183.
        return nearest_colour(palette, {p.r * percent / 100, p.g * percent / 100, p.b * percent / 100});
    });
}

ColourTable tint_table(const Palette& palette, PaletteRgb toward, std::int32_t percent) {
    // At 45 %, a red of 100 toward 170 gives (100 * 55 + 170 * 45) / 100 = 131.
    const std::int32_t keep = 100 - percent;
    return table_of([&](std::uint32_t c) {
        const PaletteRgb p = colour_of(palette, c);
        return nearest_colour(palette, {(p.r * keep + toward.r * percent) / 100, (p.g * keep + toward.g * percent) / 100,
                                        (p.b * keep + toward.b * percent) / 100});
    });
}

ColourTable fixed_table(const Palette& palette, PaletteRgb colour) {
    // The nearest colour is searched once and then shared by every entry.
    const std::uint8_t nearest = nearest_colour(palette, colour);
    return table_of([&](std::uint32_t) { return nearest; });
}

MarkTables build_mark_tables(const Palette& palette) {
    return {shade_table(palette, 72),
            shade_table(palette, 52),
            shade_table(palette, 34),
            shade_table(palette, 16),
            tint_table(palette, {170, 24, 16}, 45),
            tint_table(palette, {130, 6, 4}, 68),
            tint_table(palette, {70, 0, 0}, 85),
            fixed_table(palette, {250, 214, 120}),
            fixed_table(palette, {200, 150, 60}),
            fixed_table(palette, {128, 88, 30}),
            fixed_table(palette, {196, 40, 30}),
            fixed_table(palette, {116, 18, 14})};
}

bool same_outside_cycling(const Palette& a, const Palette& b) {
    // Byte i belongs to colour i / 3.
    for (std::uint32_t i = 0; i < a.size(); ++i)
        if (!is_cycling_colour(i / 3) && a[i] != b[i]) return false;
    return true;
}

}  // namespace halvrost
