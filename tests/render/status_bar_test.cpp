/*
 * Tests StatusBar over the HudData fixture and a World whose avatar, item 1 of hundred_hp_shape,
 * has the bar switched on. The fixture's `carry` puts new items into the avatar's inventory slots,
 * and the select helpers write the chosen weapon and item slots. `drawn` renders onto a fresh
 * zeroed layer. bounds_of, shown_boxes, centre_colour and font_used read that layer back by
 * colour: box placement, slot lookup, bar scaling, which boxes show, bar rectangles, icons and
 * quality numbers are all checked from the pixels and from read_values.
 */
#include "render/status_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/type_flags.h"
#include "gamedata/weapon_tables.h"
#include "hud_fixture.h"
#include "world/inventory/pickup_shapes.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

constexpr std::uint16_t grenade_shape = 835;  // family 12 below
// Fill colours of the hit point bar and the energy bar, which bounds_of looks for on the drawn
// layer.
constexpr std::uint16_t hp_colour = 65;
constexpr std::uint16_t energy_colour = 245;

// A weapon shape from the weapons table with or without an ammunition shape.
std::uint16_t weapon_shape(bool with_ammunition) {
    // Takes the first of weapons 1 to 20 whose shape is set and whose ammunition shape presence
    // matches; 0 when none does.
    for (std::uint32_t n = 1; n <= 20; ++n) {
        const std::uint16_t shape = weapon_info(n).shape;
        if (shape != 0 && (weapon_ammo_shape(shape) != 0) == with_ammunition) return shape;
    }
    return 0;
}

std::vector<ShapeInfo> hud_shape_infos() {
    // Every entry is a default ShapeInfo except grenade_shape, whose inventory family is what the
    // icon test relies on for the grenade icon.
    std::vector<ShapeInfo> infos(2048);
    infos[grenade_shape].family = family::inventory_item;
    return infos;
}

// The avatar (shape with 100 full hit points) with its status bar on; items go into inventory
// entries through `carry`.
class StatusBarTest : public ::testing::Test {
protected:
    // hud is declared before bar, so the shapes, fonts, blend table and NPC types it lends to bar
    // already exist when bar is built.
    StatusBarTest() : world(hud_shape_infos()), bar(hud.shapes, hud.fonts, hud.blend, hud.npc_types) {
        // Item 1 is the avatar; the helpers write its fields through NPC record 1.
        world.insert_item(Item{.id = 1, .shape = hundred_hp_shape});
        world.status_bar_shown = 1;
    }

    // Puts a new item into inventory entry `slot` of the avatar and returns its id.
    std::uint16_t carry(std::uint32_t slot, std::uint16_t shape, std::uint16_t quality = 0, std::uint16_t frame = 0) {
        // Ids start at 300, so carried items never collide with the avatar (1) or the other NPC
        // (7).
        const std::uint16_t id = next_id++;
        world.insert_item(Item{.id = id, .shape = shape, .frame = frame, .quality = quality});
        // Each slot is a 16-bit field, so slot n lives 2 * n bytes past the start of the
        // inventory.
        world.set_npc_u16(1, npc_field::inventory + 2 * slot, id);
        return id;
    }
    void select_weapon(std::uint16_t slot) { world.set_npc_u16(1, npc_field::active_slot, slot); }
    void select_item(std::uint16_t slot) { world.set_npc_u16(1, npc_field::item_slot, slot); }

    Surface8 drawn() {
        // A new zeroed layer each call keeps pixels from an earlier draw out of the next check.
        Surface8 layer(640, 480, 0);
        bar.draw(layer, world);
        return layer;
    }

    HudData hud;
    World world;
    StatusBar bar;
    std::uint16_t next_id = 300;
};

// Inclusive bounds of every pixel of the colour, or {-1, -1, -1, -1} when there is none.
StatusBar::Box bounds_of(const Surface8& s, int colour) {
    // Rows are scanned top to bottom, so y0 is set once at the first hit and y1 ends at the last;
    // x0 and x1 track the minimum and maximum column.
    StatusBar::Box b{-1, -1, -1, -1};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (pixel(s, x, y) == colour) {
                if (b.x0 < 0 || x < b.x0) b.x0 = x;
                if (b.y0 < 0) b.y0 = y;
                b.x1 = std::max(b.x1, x);
                b.y1 = y;
            }
    return b;
}

bool operator==(const StatusBar::Box& a, const StatusBar::Box& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// A font counts as used when any pixel has colour 1 + font.
bool font_used(const Surface8& layer, int font) { return bounds_of(layer, 1 + font).x0 >= 0; }

TEST_F(StatusBarTest, BoxesSpanTheirBackgroundFrames) {
    const std::array<StatusBar::Box, 5> expected{{
        {15, 450, 114, 469}, {142, 450, 243, 470}, {269, 450, 368, 469}, {396, 450, 499, 471}, {523, 450, 628, 472}}};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(bar.boxes()[i] == expected[i]) << i;
    HudData bare(/*with_backgrounds=*/false);
    StatusBar small(bare.shapes, bare.fonts, bare.blend, bare.npc_types);
    // Without background frames the energy box shrinks to its single origin pixel.
    EXPECT_TRUE(small.boxes()[4] == (StatusBar::Box{523, 450, 523, 450}));
}

TEST_F(StatusBarTest, AvatarSlotItemCountsSlotsFromOne) {
    const std::uint16_t first = carry(1, 900);
    const std::uint16_t last = carry(29, 901);
    carry(0, 902);
    struct Case {
        std::uint16_t slot;
        std::uint16_t item;
    } cases[] = {{0, 0}, {1, first}, {29, last}, {30, 0}, {0xFFFF, 0}};
    for (const Case& c : cases) {
        select_weapon(c.slot);
        EXPECT_EQ(avatar_slot_item(world, npc_field::active_slot), c.item) << c.slot;
    }
}

TEST_F(StatusBarTest, ReadValuesFindsAmmunitionAndScalesBars) {
    const std::uint16_t gun = weapon_shape(true);
    const std::uint16_t clip_shape = weapon_ammo_shape(gun);
    carry(2, 900);
    const std::uint16_t clip = carry(4, clip_shape);
    // Two clips are carried, in slots 4 and 6; the expected ammunition item is the one in slot 4.
    carry(6, clip_shape);
    carry(3, gun);
    select_weapon(3);
    select_item(2);
    world.set_npc_u16(1, npc_field::hit_points, 50);
    world.set_npc_u16(1, npc_field::energy, 10000);
    StatusBar::Values v = bar.read_values(world);
    EXPECT_EQ(v.weapon, world.npc_slot_item(1, 3));
    EXPECT_EQ(v.ammunition_shape, clip_shape);
    EXPECT_EQ(v.ammunition_item, clip);
    EXPECT_EQ(v.selected_item, world.npc_slot_item(1, 2));
    // A full bar is 66: 50 of 100 hit points gives 33.
    EXPECT_EQ(v.hit_point_bar, 33);
    EXPECT_EQ(v.energy_bar, 66);

    struct Bars {
        std::uint16_t body_shape, hp, energy;
        std::int32_t hp_bar, energy_bar;
    } cases[] = {
        {hundred_hp_shape, 100, 151, 66, 0},
        {hundred_hp_shape, 1, 1, 0, 0},
        {hundred_hp_shape, 0, 0, -1, -1},
        {1, 40, 0, 0, -1},  // no NPC type of that shape: maximum 0
    };
    for (const Bars& c : cases) {
        world.find_item(1)->shape = c.body_shape;
        world.set_npc_u16(1, npc_field::hit_points, c.hp);
        world.set_npc_u16(1, npc_field::energy, c.energy);
        v = bar.read_values(world);
        EXPECT_EQ(v.hit_point_bar, c.hp_bar) << c.hp;
        EXPECT_EQ(v.energy_bar, c.energy_bar) << c.energy;
    }
    // There is no NPC record 400, so neither bar has a value.
    world.controlled_npc = 400;  // no such record: no bars
    v = bar.read_values(world);
    EXPECT_EQ(v.hit_point_bar, -1);
    EXPECT_EQ(v.energy_bar, -1);
}

// Which boxes show their background: each box's top-left corner goes through the blend table.
std::vector<bool> shown_boxes(const StatusBar& bar, const Surface8& layer) {
    std::vector<bool> shown;
    // A shown background is blended, so its top-left pixel has the blended colour; a hidden box
    // leaves it 0.
    for (const StatusBar::Box& box : bar.boxes()) shown.push_back(pixel(layer, box.x0, box.y0) == hud_colour::blended);
    return shown;
}

TEST_F(StatusBarTest, ShowsBoxesByWeaponAmmunitionAndControlledNpc) {
    const std::vector<bool> none(5, false);
    world.status_bar_shown = 0;
    carry(3, weapon_shape(true));
    select_weapon(3);
    EXPECT_EQ(shown_boxes(bar, drawn()), none);
    world.status_bar_shown = 1;
    EXPECT_EQ(shown_boxes(bar, drawn()), (std::vector<bool>{true, true, true, true, true}));
    carry(3, weapon_shape(false));
    // A weapon without an ammunition shape hides box 1 only; with no weapon selected, box 0 goes
    // as well.
    EXPECT_EQ(shown_boxes(bar, drawn()), (std::vector<bool>{true, false, true, true, true}));
    select_weapon(0);
    EXPECT_EQ(shown_boxes(bar, drawn()), (std::vector<bool>{false, false, true, true, true}));

    // Another NPC under control: only its hit points.
    select_weapon(3);
    world.insert_item(Item{.id = 7, .shape = hundred_hp_shape});
    world.set_npc_u16(7, npc_field::hit_points, 50);
    world.set_npc_u16(7, npc_field::energy, 5000);
    world.controlled_npc = 7;
    const Surface8 layer = drawn();
    EXPECT_EQ(shown_boxes(bar, layer), (std::vector<bool>{false, false, false, true, false}));
    const StatusBar::Box& hp_box = bar.boxes()[3];
    // 50 of 100 hit points gives a bar value of 33, drawn 34 pixels wide from x0 + 34 to x0 + 67
    // inclusive; no energy bar is drawn at all.
    EXPECT_TRUE(bounds_of(layer, hp_colour) == (StatusBar::Box{hp_box.x0 + 34, hp_box.y0 + 7, hp_box.x0 + 67, hp_box.y0 + 20}));
    EXPECT_EQ(bounds_of(layer, energy_colour).x0, -1);
}

TEST_F(StatusBarTest, BarsFillInclusiveRectangles) {
    struct Case {
        std::uint16_t body_shape, hp, energy;
        int hp_width, energy_width;  // 0 for no bar
    } cases[] = {
        {hundred_hp_shape, 50, 10000, 34, 67},
        {1, 40, 151, 1, 1},  // maximum 0; energy below one pixel's worth
        {hundred_hp_shape, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        world.find_item(1)->shape = c.body_shape;
        world.set_npc_u16(1, npc_field::hit_points, c.hp);
        world.set_npc_u16(1, npc_field::energy, c.energy);
        const Surface8 layer = drawn();
        for (auto [box, colour, width] : {std::tuple(bar.boxes()[3], hp_colour, c.hp_width),
                                          std::tuple(bar.boxes()[4], energy_colour, c.energy_width)}) {
            // The right edge is x0 + 34 + bar value, so the width is the value plus one. For
            // example, energy 10000 gives 66 and a width of 67, and the empty bar of value 0 still
            // fills one column.
            const StatusBar::Box expected = width == 0 ? StatusBar::Box{-1, -1, -1, -1}
                                                       : StatusBar::Box{box.x0 + 34, box.y0 + 7, box.x0 + 33 + width, box.y0 + 20};
            EXPECT_TRUE(bounds_of(layer, colour) == expected) << c.hp << " " << c.energy << " " << colour;
        }
    }
}

// The box's centre, where a one-pixel icon lands.
int centre_colour(const Surface8& layer, const StatusBar::Box& box) {
    // For the first box, (114 - 15 + 1) >> 1 = 50 puts the centre at x = 65.
    return pixel(layer, box.x0 + ((box.x1 - box.x0 + 1) >> 1), box.y0 + ((box.y1 - box.y0 + 1) >> 1));
}

TEST_F(StatusBarTest, IconsComeFromTheirShapesWithoutBlending) {
    const std::uint16_t gun = weapon_shape(true);
    carry(3, gun);
    select_weapon(3);
    // The icon's colour is its palette base plus the frame index, copied without going through the
    // blend table.
    EXPECT_EQ(centre_colour(drawn(), bar.boxes()[0]), hud_colour::weapon_icon + weapon_icon_frame(gun));

    struct Case {
        std::uint16_t shape, frame;
        int colour;
    } cases[] = {
        {pickup_shape::credits, 0, hud_colour::weapon_icon + 13},
        {grenade_shape, 0, hud_colour::grenade_icon + grenade_icon_frame(grenade_shape)},
        {1326, 0, hud_colour::item_icon + 3},
        {1326, 1, hud_colour::item_icon + 18},
        {1327, 2, hud_colour::item_icon + 17},
        {1328, 1, hud_colour::item_icon + 19},
        {849, 1, hud_colour::item_icon + 0},  // other icons have no switched-on look
        {1410, 1, hud_colour::item_icon + 25},
    };
    for (const Case& c : cases) {
        // Each case replaces slot 5 with a new item, so only the latest shape is selected.
        carry(5, c.shape, 0, c.frame);
        select_item(5);
        EXPECT_EQ(centre_colour(drawn(), bar.boxes()[2]), c.colour) << c.shape << " frame " << c.frame;
    }
}

TEST_F(StatusBarTest, NumbersShowQualitiesAtTheirOffsets) {
    const std::uint16_t gun = weapon_shape(true);
    carry(3, gun, 12);
    select_weapon(3);
    const StatusBar::Box& ammo = bar.boxes()[1];
    Surface8 layer = drawn();
    // In font 15, the weapon's quality appears at (30, 11) in the ammunition box and the carried
    // ammunition count at (75, 11).
    EXPECT_TRUE(has_text(layer, hud.fonts, 15, ammo.x0 + 30, ammo.y0 + 11, "12"));
    EXPECT_TRUE(has_text(layer, hud.fonts, 15, ammo.x0 + 75, ammo.y0 + 11, "0"));  // none carried

    // The quality is read as signed 16-bit, so 0xFFF9 is shown as -7.
    carry(8, weapon_ammo_shape(gun), 0xFFF9);  // signed: -7
    layer = drawn();
    EXPECT_TRUE(has_text(layer, hud.fonts, 15, ammo.x0 + 75, ammo.y0 + 11, "-7"));

    const StatusBar::Box& item = bar.boxes()[2];
    struct Case {
        std::uint16_t quality;
        const char* text;  // null: no number
    } cases[] = {{5, "5"}, {2, "2"}, {1, nullptr}, {0, nullptr}, {0xFFFE, nullptr}};
    for (const Case& c : cases) {
        carry(5, 849, c.quality);
        select_item(5);
        layer = drawn();
        if (c.text)
            EXPECT_TRUE(has_text(layer, hud.fonts, 12, item.x0 + 75, item.y0 + 18, c.text)) << c.quality;
        else
            EXPECT_FALSE(font_used(layer, 12)) << c.quality;
    }
}

}  // namespace
}  // namespace halvrost::testing
