/*
 * Tests how PickupListView draws the eight pickup notices onto a 640 x 480 layer, using the shared
 * HUD sample data. Each notice keeps the row of its index, 32 pixels apart, even when earlier rows
 * are empty. tiles_in_row finds the blended background tiles in a row, and pixel and has_text
 * check the icon colour, the count and the name at fixed offsets. Cases cover how many tiles a
 * name and icon need, hidden counts of 1, and drawing without a tile shape.
 */
#include "render/pickup_list_view.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "hud_fixture.h"

namespace halvrost::testing {
namespace {

// The number of tiles in the row starting at y: tiles go through the blend table, 28 apart from x 4.
int tiles_in_row(const Surface8& layer, int row_top) {
    int right = -1;
    for (int x = 0; x < layer.width; ++x)
        if (pixel(layer, x, row_top + 4) == hud_colour::blended) right = x;
    return right < 0 ? 0 : (right - 3) / PickupListView::tile_width;
}

class PickupListViewTest : public ::testing::Test {
protected:
    // Each call draws on a fresh zeroed layer, so rows from earlier cases cannot show through.
    Surface8 drawn(const std::array<PickupNotice, 8>& notices) {
        Surface8 layer(640, 480, 0);
        view.draw(layer, notices);
        return layer;
    }

    HudData hud;
    PickupListView view{hud.shapes, hud.fonts, hud.blend};
};

TEST_F(PickupListViewTest, TilesCoverIconAndName) {
    // Font 13 measures 5 pixels a letter: "ABCDEFGH" is 40 wide.
    struct Case {
        const char* name;
        std::uint16_t icon_shape;
        std::uint16_t icon_frame;
        int tiles;
    } cases[] = {
        {"ABCDEFGH", wide_icon_shape, 0, 4},  // (40 + 20 + 14) / 28 + 2
        {"A", 5, 0, 2},
        {"A", 5, 200, 2},   // absent frame: 1 wide
        {"A", 40, 0, 2},    // absent shape
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", wide_icon_shape, 0, 7},  // (130 + 20 + 14) / 28 + 2
    };
    for (const Case& c : cases) {
        std::array<PickupNotice, 8> notices{};
        // Every case goes in slot 2, so its tiles are counted in the row starting at y 64.
        notices[2] = {c.name, static_cast<std::uint8_t>(c.icon_shape), c.icon_frame, 1, 4};
        EXPECT_EQ(tiles_in_row(drawn(notices), 64), c.tiles) << c.name;
    }
}

TEST_F(PickupListViewTest, RowsKeepTheirPlacesAndShowIconCountAndName) {
    std::array<PickupNotice, 8> notices{};
    notices[0] = {"FIRST", 5, 4, 1, 3};
    notices[3] = {"FOURTH", 3, 2, 12, 3};
    notices[5] = {"SIXTH", 3, 2, 65000, 3};  // a large credits pile
    const Surface8 layer = drawn(notices);
    EXPECT_EQ(tiles_in_row(layer, 0), 3);  // (25 + 1 + 14) / 28 + 2
    EXPECT_EQ(tiles_in_row(layer, 32), 0);
    EXPECT_EQ(tiles_in_row(layer, 64), 0);
    EXPECT_GT(tiles_in_row(layer, 96), 0);
    // An icon pixel's colour is its base colour plus the frame number, so frame 4 of the item icon
    // reads item_icon + 4.
    EXPECT_EQ(pixel(layer, 37, 18), hud_colour::item_icon + 4);
    EXPECT_EQ(pixel(layer, 37, 96 + 18), hud_colour::weapon_icon + 2);
    EXPECT_TRUE(has_text(layer, hud.fonts, 13, 70, 14, "FIRST"));
    EXPECT_TRUE(has_text(layer, hud.fonts, 13, 70, 96 + 14, "FOURTH"));
    // Counts are written in font 12 at x 57, to the left of the names, which start at x 70.
    EXPECT_TRUE(has_text(layer, hud.fonts, 12, 57, 96 + 24, "12"));
    EXPECT_TRUE(has_text(layer, hud.fonts, 12, 57, 160 + 24, "65000"));
    // A count of 1 is not written: font 12 (colour 13) appears only in row 3.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_NE(pixel(layer, x, y), 13) << x << "," << y;
}

// The archive has only entry 5, the icon shape; without the tile shape the row shows no blended
// tiles, while the icon and name are still drawn at their usual places.
TEST(PickupListView, WithoutTileShapeDrawsIconAndNameOnly) {
    HudData hud;
    Bytes no_tiles = sample::flex_image({std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                         sample::encode_shape(icon_pictures(5, hud_colour::item_icon), {})});
    FlexArchive gumps(no_tiles, "gumps");
    ShapeCache shapes(gumps, shape_header_form::screen);
    PickupListView view(shapes, hud.fonts, hud.blend);
    std::array<PickupNotice, 8> notices{};
    notices[1] = {"NAME", 5, 1, 1, 3};
    Surface8 layer(640, 480, 0);
    view.draw(layer, notices);
    EXPECT_EQ(tiles_in_row(layer, 32), 0);
    EXPECT_EQ(pixel(layer, 37, 32 + 18), hud_colour::item_icon + 1);
    EXPECT_TRUE(has_text(layer, hud.fonts, 13, 70, 32 + 14, "NAME"));
}

}  // namespace
}  // namespace halvrost::testing
