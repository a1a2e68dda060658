/*
 * Checks the menu box routines by drawing on small 8-bit surfaces and comparing each row as text,
 * where pixel_rows maps every pixel to the character given for its colour. Boxes take inclusive
 * rectangles, so {1, 1, 10, 7} covers columns 1 to 10 and rows 1 to 7. The tests pin down the
 * corner cut of rounded boxes and the shapes of the outline, plus box and bevel panel. They also
 * cover clipping at all four edges of the surface and boxes whose ends are the extremes of a
 * 32-bit coordinate.
 */
#include "ui/menu_boxes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace halvrost::testing {
namespace {

using Rows = std::vector<std::string>;

TEST(MenuBoxes, RoundedBoxesCutTheirCornersByThreePixels) {
    struct Case {
        const char* name;
        LayerRect box;
        std::int32_t fill;
        Rows expected;
    };
    // Each corner is cut along a diagonal: the top and bottom edges start three pixels in from the
    // sides, at columns 4 to 7 of a box spanning 1 to 10, and a fill of -1 leaves the inside
    // untouched. A box one row high keeps only that shortened edge, so its fill never shows.
    const Case cases[] = {
        {"filled",
         {1, 1, 10, 7},
         5,
         {"............",
          "....####....",
          "...#ffff#...",
          "..#ffffff#..",
          ".#ffffffff#.",
          "..#ffffff#..",
          "...#ffff#...",
          "....####....",
          "............"}},
        {"without fill",
         {1, 1, 10, 7},
         -1,
         {"............",
          "....####....",
          "...#....#...",
          "..#......#..",
          ".#........#.",
          "..#......#..",
          "...#....#...",
          "....####....",
          "............"}},
        {"straight sides several rows long",
         {1, 0, 10, 8},
         -1,
         {"....####....",
          "...#....#...",
          "..#......#..",
          ".#........#.",
          ".#........#.",
          ".#........#.",
          "..#......#..",
          "...#....#...",
          "....####...."}},
        {"one pixel high",
         {1, 4, 10, 4},
         5,
         {"............",
          "............",
          "............",
          "............",
          "....####....",
          "............",
          "............",
          "............",
          "............"}},
    };
    for (const Case& c : cases) {
        Surface8 s(12, 9, background);
        // The edge colour is 9 in every case, so '#' is the edge and 'f' the fill.
        draw_rounded_box(s, c.box, c.fill, 9);
        EXPECT_EQ(pixel_rows(s, {{'.', background}, {'#', 9}, {'f', 5}}), c.expected) << c.name;
    }
}

TEST(MenuBoxes, OutlinePlusBoxAndBevelPanel) {
    Surface8 outline(6, 4, background);
    draw_box_outline(outline, {1, 0, 4, 3}, 9);
    // The outline has no corner cut.
    EXPECT_EQ(pixel_rows(outline, {{'.', background}, {'#', 9}}), (Rows{".####.", ".#..#.", ".#..#.", ".####."}));

    Surface8 plus(11, 11, background);
    // An 11-pixel square from (0, 0): a border plus a cross two pixels thick, vertical at columns
    // 4 and 5 and horizontal at rows 4 and 5, each bar ending one pixel inside the border.
    draw_plus_box(plus, {0, 0}, 11, 9);
    EXPECT_EQ(pixel_rows(plus, {{'.', background}, {'#', 9}}), (Rows{"###########",
                                                                      "#.........#",
                                                                      "#...##....#",
                                                                      "#...##....#",
                                                                      "#.#######.#",
                                                                      "#.#######.#",
                                                                      "#...##....#",
                                                                      "#...##....#",
                                                                      "#...##....#",
                                                                      "#.........#",
                                                                      "###########"}));

    Surface8 bevel(8, 6, background);
    draw_bevel_panel(bevel, {0, 0, 7, 5}, 20);
    // On base 20 the outer ring is 0, the light sides top and left are 18, the dark sides bottom
    // and right are 22, and the inner ring's top-right and bottom-left corners keep the base
    // colour.
    EXPECT_EQ(pixel_rows(bevel, {{'0', 0}, {'L', 18}, {'f', 20}, {'D', 22}}), (Rows{"00000000",
                                                                                      "0LLLLLf0",
                                                                                      "0LffffD0",
                                                                                      "0LffffD0",
                                                                                      "0fDDDDD0",
                                                                                      "00000000"}));
}

// Each routine drawn at places that cut it at every edge of a small surface gives exactly the
// part of the same drawing on a larger surface that the small one covers, and writes nothing else.
TEST(MenuBoxes, EveryRoutineClipsAtAllFourEdges) {
    using Draw = void (*)(Surface8&, LayerPoint);
    // Each routine is drawn with its top-left at the given point: 10 x 7 for the boxes and 14
    // square for the plus box.
    const std::pair<const char*, Draw> routines[] = {
        {"rounded box", [](Surface8& s, LayerPoint p) { draw_rounded_box(s, {p.x, p.y, p.x + 9, p.y + 6}, 5, 9); }},
        {"outline", [](Surface8& s, LayerPoint p) { draw_box_outline(s, {p.x, p.y, p.x + 9, p.y + 6}, 9); }},
        {"plus box", [](Surface8& s, LayerPoint p) { draw_plus_box(s, p, 14, 9); }},
        {"bevel panel", [](Surface8& s, LayerPoint p) { draw_bevel_panel(s, {p.x, p.y, p.x + 9, p.y + 6}, 40); }},
    };
    // Places that push the drawing past the left, right, top and bottom, two opposite corners, and
    // the top-left together; for example, at (8, 2) a box runs to x 17, past the 12-pixel width.
    const LayerPoint places[] = {{-6, 2}, {8, 2}, {2, -5}, {2, 7}, {-6, -5}, {8, 7}, {-3, -3}};
    constexpr std::int32_t margin = 20;
    for (const auto& [name, draw] : routines)
        for (const LayerPoint at : places) {
            Surface8 small(12, 9, background);
            // The 20-pixel margin keeps every shifted drawing whole on the large surface: at (-6,
            // -5) the box lands at (14, 15).
            Surface8 large(12 + 2 * margin, 9 + 2 * margin, background);
            draw(small, at);
            draw(large, {at.x + margin, at.y + margin});
            // A write outside the small surface that grew its pixel vector would change this size.
            ASSERT_EQ(small.pixels.size(), 12u * 9u);
            for (std::int32_t y = 0; y < small.height; ++y)
                for (std::int32_t x = 0; x < small.width; ++x)
                    ASSERT_EQ(pixel(small, x, y), pixel(large, x + margin, y + margin))
                        << name << " at " << at.x << ", " << at.y << ": pixel " << x << ", " << y;
        }
}

TEST(MenuBoxes, BoxesAtTheEndsOfTheCoordinateRangeStayInside) {
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    Surface8 s(5, 4, background);
    // The box's edges and corners lie far outside the 5 x 4 surface, so only fill colour 5 shows;
    // the check holds only if working out the corners from these ends does not wrap into the
    // visible area.
    draw_rounded_box(s, {lo, lo, hi, hi}, 5, 9);
    EXPECT_EQ(pixel_rows(s, {{'f', 5}}), (Rows{"fffff", "fffff", "fffff", "fffff"}));
    draw_box_outline(s, {lo, lo, hi, hi}, 9);
    draw_bevel_panel(s, {lo, lo, hi, hi}, 30);
    // The bevel panel's ring and bevels also lie outside, so pixel (0, 0) holds the base colour
    // 30.
    EXPECT_EQ(pixel(s, 0, 0), 30);
}

}  // namespace
}  // namespace halvrost::testing
