// The colour tables of the marks: the nearest-colour search and the tables built on it.
#include "render/effects/mark_colour_tables.h"

#include <gtest/gtest.h>

#include "marks_fixture.h"

namespace halvrost {
namespace {

// A palette holds three bytes per colour, so colour c takes bytes 3c, 3c + 1 and 3c + 2.
void set_colour(Palette& p, std::uint32_t c, PaletteRgb rgb) {
    p[3 * c] = static_cast<std::uint8_t>(rgb.r);
    p[3 * c + 1] = static_cast<std::uint8_t>(rgb.g);
    p[3 * c + 2] = static_cast<std::uint8_t>(rgb.b);
}

// The comments below cost a colour as squared channel differences weighted 2 for red, 4 for green
// and 3 for blue; cycling colour 5 and colour 255 lose even though they match exactly.
TEST(MarkColourTables, NearestColourSkipsCyclingColoursAnd255) {
    Palette p{};
    fill_palette(p, 0, 0, 0);
    // Every other colour is white, far from the sought colour, so only the colours set below
    // compete.
    for (std::uint32_t c = 0; c < 256; ++c) set_colour(p, c, {255, 255, 255});
    set_colour(p, 5, {10, 20, 30});     // cycling: never chosen
    set_colour(p, 255, {10, 20, 30});   // never chosen
    set_colour(p, 40, {12, 20, 30});    // 2 * 2^2 = 8
    set_colour(p, 60, {10, 21, 30});    // 4 * 1 = 4
    set_colour(p, 70, {10, 20, 31});    // 3 * 1 = 3: the best
    set_colour(p, 80, {10, 20, 29});    // also 3: a tie goes to the lower index
    EXPECT_EQ(nearest_colour(p, {10, 20, 30}), 70);
    set_colour(p, 0, {10, 20, 30});
    EXPECT_EQ(nearest_colour(p, {10, 20, 30}), 0) << "colour 0 takes part";
}

// Cycling colours (1 to 14 in this palette) map to themselves in every table; every other colour
// maps to a colour that is neither cycling nor 255.
TEST(MarkColourTables, EveryTableKeepsCyclingColoursAndNever255) {
    const Palette p = testing::distinct_palette();
    const MarkTables tables = build_mark_tables(p);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        for (std::uint32_t c = 0; c < 256; ++c) {
            if (is_cycling_colour(c)) {
                EXPECT_EQ(tables[t][c], c) << "table " << t;
            } else {
                EXPECT_FALSE(is_cycling_colour(tables[t][c]) || tables[t][c] == 255) << "table " << t << " colour " << c;
            }
        }
    }
}

// Half of (200, 100, 50) is (100, 50, 25); halfway toward (170, 24, 16) is ((200 + 170) / 2, (100
// + 24) / 2, (50 + 16) / 2) = (185, 62, 33); colour 9 is cycling, so even the fixed table keeps
// it.
TEST(MarkColourTables, ShadesTintsAndFixedColours) {
    Palette p{};
    for (std::uint32_t c = 0; c < 256; ++c) set_colour(p, c, {255, 255, 255});
    set_colour(p, 20, {200, 100, 50});
    set_colour(p, 21, {100, 50, 25});    // 20 at 50 %
    set_colour(p, 22, {185, 62, 33});    // 20 tinted 50 % toward (170, 24, 16)
    set_colour(p, 23, {250, 214, 120});  // brass
    EXPECT_EQ(shade_table(p, 50)[20], 21);
    EXPECT_EQ(tint_table(p, {170, 24, 16}, 50)[20], 22);
    EXPECT_EQ(fixed_table(p, {250, 214, 120})[20], 23);
    EXPECT_EQ(fixed_table(p, {250, 214, 120})[9], 9);
}

}  // namespace
}  // namespace halvrost
