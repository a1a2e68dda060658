/*
 * Tests for room building. placed_item moves one source item into the level and settles its height
 * against the piece's floor. build_room_contents copies a piece's items into the result for one
 * room, giving them new links from build->next_link. It keeps only as many NPCs as the step asks
 * for, ties cameras and alarm boxes to the room's alarm link, keeps doors paired with their eggs,
 * adds a panel for an armed gun and records steam spots. gun_mode and choose_biome pick values by
 * counting items. The fixture's placements shift items by (1000, 2000).
 */
#include "gen/mission_rooms.h"

#include <gtest/gtest.h>

#include "gen/mission_biome.h"
#include "gen/npc_eggs.h"
#include "gen_fixtures.h"
#include "mission_fixtures.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/generator_mission_map.h"

namespace halvrost::editor::gen {
namespace {

namespace kit = sample::kit_shape;
using testing::map_item;
using testing::MissionFixture;
using testing::open_piece;
using testing::walled_piece;

constexpr std::uint16_t alarm_box = 1143;

// The pointers point into result.items and are valid only until that vector changes.
std::vector<const MapItem*> with_shape(const Result& result, std::uint16_t shape) {
    std::vector<const MapItem*> found;
    for (const MapItem& item : result.items)
        if (item.shape == shape) found.push_back(&item);
    return found;
}

// Heights are taken relative to the piece's floor at z 96. A crate 3 above lands at 3, and one 5
// below is dropped. floor_a up to 9 below snaps to 0, but 10 below is dropped. Shape 2000 is
// dropped even 1 below.
TEST(PlacedItem, MovesIntoTheLevelAndLandsFlatItemsJustBelowTheFloor) {
    RoomPiece piece = open_piece(512, 512, 20, 20);
    piece.z = 96;
    MissionFixture f({piece}, {step_role::arrival});
    struct Case {
        std::uint16_t shape;
        std::int32_t z;
        std::optional<std::int32_t> placed_z;
    };
    const Case cases[] = {
        {kit::floor_a, 96 - 5, 0},          {kit::floor_a, 96 - 9, 0}, {kit::floor_a, 96 - 10, std::nullopt},
        {kit::crate, 96 - 5, std::nullopt}, {kit::crate, 96 + 3, 3},   {2000, 96 - 1, std::nullopt}};
    for (const Case& c : cases) {
        MapItem item = map_item(c.shape, 700, 800, c.z);
        // next is set to a non-zero value to show that placed_item clears it and gives the copy a
        // new id.
        item.next = 77;
        const auto placed = placed_item(*f.build, 0, item);
        ASSERT_EQ(placed.has_value(), c.placed_z.has_value()) << c.shape << " at " << c.z;
        if (!placed) continue;
        EXPECT_EQ(placed->z, *c.placed_z);
        EXPECT_EQ(placed->x, 1700);
        EXPECT_EQ(placed->y, 2800);
        EXPECT_EQ(placed->next, 0);
        EXPECT_NE(placed->id, item.id);
    }
}

// Both rooms use the same piece, so its link 7 becomes 32 in room 0 and 33 in room 1. The control
// on link 9 is not in piece.links and is dropped.
TEST(RoomContents, LinksAreRenumberedFrom32AndNeverMeetAcrossRooms) {
    RoomPiece piece = open_piece(512, 512, 20, 20);
    piece.items = {map_item(kit::gun_control, 600, 600, 0, 7), map_item(kit::gun_control, 640, 600, 0, 9)};
    piece.links = {7};
    MissionFixture f({piece, piece}, {step_role::arrival, step_role::contact});
    build_room_contents(*f.build, 0);
    build_room_contents(*f.build, 1);
    const auto controls = with_shape(f.build->result, kit::gun_control);
    ASSERT_EQ(controls.size(), 2u) << "link 9 is not the piece's own, so its item is dropped";
    EXPECT_EQ(controls[0]->quality, 32);
    EXPECT_EQ(controls[1]->quality, 33);
    ASSERT_EQ(f.build->result.rooms.size(), 2u);
    // The second room counts its one new link, and x0 is the piece's 512 moved by 1000.
    EXPECT_EQ(f.build->result.rooms[1].links, 1);
    EXPECT_EQ(f.build->result.rooms[1].x0, 1512);
    EXPECT_EQ(f.build->result.rooms[1].source, (Point3{512, 512, 0}));
}

// With next_link at 249, only one link is left below 250. The first control takes it, the second
// control and the camera are dropped, and the counter stops at 250.
TEST(RoomContents, BoundedTakesStopAt250) {
    RoomPiece piece = open_piece(512, 512, 20, 20);
    piece.items = {map_item(kit::gun_control, 600, 600, 0, 7), map_item(kit::gun_control, 640, 600, 0, 8),
                   map_item(kit::camera, 700, 700, 0, 5)};
    piece.links = {7, 8};
    MissionFixture f({piece}, {step_role::contact});
    f.build->next_link = 249;
    build_room_contents(*f.build, 0);
    const auto controls = with_shape(f.build->result, kit::gun_control);
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0]->quality, 249);
    EXPECT_EQ(f.build->alarm_links[0], 0) << "no alarm link from 250 on";
    EXPECT_TRUE(with_shape(f.build->result, kit::camera).empty());
    EXPECT_EQ(f.build->next_link, 250);
}

TEST(RoomContents, KeepsAsManyNpcsAsTheStepAsksForWithBothEggs) {
    RoomPiece piece = open_piece(512, 512, 40, 40);
    for (std::uint8_t i = 0; i < 5; ++i) {
        // Five type-8 pairs on links 60 to 64; the step keeps two of them.
        auto [place, kind] = make_npc_eggs(600 + 100 * i, 700, 0, 8, static_cast<std::uint8_t>(60 + i));
        piece.items.push_back(place);
        piece.items.push_back(kind);
        piece.links.push_back(static_cast<std::uint8_t>(60 + i));
    }
    MissionFixture f({piece}, {step_role::contact});
    f.steps[0].npcs = 2;
    build_room_contents(*f.build, 0);
    const auto eggs = with_shape(f.build->result, monster_egg_shape);
    ASSERT_EQ(eggs.size(), 4u);
    std::map<std::uint16_t, std::vector<std::uint8_t>> frames_by_link;
    for (const MapItem* egg : eggs) {
        // Eggs are grouped by the low byte of quality, which is their new link. Each group must
        // hold frame 0 then frame 1, so pairs stay whole and in order.
        frames_by_link[egg->quality & 0xFF].push_back(egg->frame);
        if (egg->frame == 0) {
            EXPECT_EQ(egg->map & 0x08, 0x08);
        }
    }
    EXPECT_EQ(frames_by_link.size(), 2u);
    for (const auto& [link, frames] : frames_by_link) EXPECT_EQ(frames, (std::vector<std::uint8_t>{0, 1})) << link;
}

TEST(RoomContents, CamerasAndAlarmBoxesCarryTheRoomsAlarmLink) {
    struct Case {
        bool box;
        std::int32_t role;
        std::uint16_t camera_quality, camera_packed;
    };
    // With a box in a contact room, the camera carries 0x100 | 32 and the alarm box's shape.
    // Without a box, it carries 32 and the monster egg shape. An arrival room places neither item
    // and gets no alarm link.
    const Case cases[] = {{true, step_role::contact, 256 + 32, alarm_box},
                          {false, step_role::contact, 32, monster_egg_shape},
                          {true, step_role::arrival, 0, 0}};
    for (const Case& c : cases) {
        RoomPiece piece = open_piece(512, 512, 20, 20);
        piece.items.push_back(map_item(kit::camera, 700, 700, 0, 5));
        if (c.box) piece.items.push_back(map_item(alarm_box, 800, 700, 0, 5));
        MissionFixture f({piece}, {c.role});
        build_room_contents(*f.build, 0);
        const auto cameras = with_shape(f.build->result, kit::camera);
        const auto boxes = with_shape(f.build->result, alarm_box);
        if (c.role == step_role::arrival) {
            EXPECT_TRUE(cameras.empty() && boxes.empty());
            EXPECT_EQ(f.build->alarm_links[0], 0);
            continue;
        }
        // Both contact cases get 32, the first link handed out, as the room's alarm link.
        EXPECT_EQ(f.build->alarm_links[0], 32);
        ASSERT_EQ(cameras.size(), 1u);
        EXPECT_EQ(cameras[0]->quality, c.camera_quality);
        EXPECT_EQ(cameras[0]->packed_shape(), c.camera_packed);
        EXPECT_EQ(cameras[0]->map & 0x1F, 6);
        ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            // The box shares link 32 and packs the monster egg shape.
            EXPECT_EQ(boxes[0]->quality, 32);
            EXPECT_EQ(boxes[0]->packed_shape(), monster_egg_shape);
        }
    }
}

TEST(RoomContents, ItemsThatOnlyWorkInTheirOwnMapAreDropped) {
    RoomPiece piece = open_piece(512, 512, 20, 20);
    // Shapes 404, 591 and special_egg go. So does the shape-17 item with quality 10, which has no
    // door paired with it. Only the crate survives.
    piece.items = {map_item(404, 600, 600), map_item(591, 620, 600), map_item(kit::special_egg, 640, 600),
                   map_item(kit::crate, 700, 700), map_item(17, 720, 700, 0, 10)};
    MissionFixture f({piece}, {step_role::contact});
    build_room_contents(*f.build, 0);
    ASSERT_EQ(f.build->result.items.size(), 1u) << "a trigger egg without a door link goes too";
    EXPECT_EQ(f.build->result.items[0].shape, kit::crate);
}

TEST(RoomContents, DoorsOpenedByTriggerEggsKeepTheirPairWithANewLink) {
    RoomPiece piece = open_piece(512, 512, 30, 30);
    piece.openings = {{.side = opening_side::low_y, .from = 768, .to = 896, .line = 512}};
    // Each egg's map byte holds the link of the door it opens.
    const auto trigger = [](std::int32_t x, std::uint16_t quality, std::uint8_t link) {
        MapItem egg = map_item(17, x, 700, 0, quality);
        egg.map = link;
        return egg;
    };
    piece.items = {map_item(169, 700, 800, 0, 40), trigger(720, 10, 40),   // a door and its trigger
                   map_item(169, 880, 527, 0, 41), trigger(740, 10, 41),   // a door at the opening
                   map_item(169, 700, 900, 0, 42), trigger(760, 11, 42)};  // no trigger of quality 10
    MissionFixture f({piece}, {step_role::contact});
    f.build->next_link = 249;  // door links are taken beyond 250
    build_room_contents(*f.build, 0);
    const Result& result = f.build->result;
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0].quality, 249);
    EXPECT_EQ(result.items[1].map, 249);
    EXPECT_EQ(result.items[1].quality, 10);
    EXPECT_EQ(f.build->next_link, 250);
}

TEST(RoomContents, AnArmedGunGetsAPanelOnTheWallAndSteamKeepsClearOfIt) {
    RoomPiece piece = walled_piece();
    // The gun's quality has 3 in its high byte and the source map's gun link in its low byte.
    piece.items.push_back(map_item(kit::gun, 800, 800, 0, 0x300 | sample::mission_link::gun));
    MissionFixture f({piece}, {step_role::contact});
    build_room_contents(*f.build, 0);
    const Result& result = f.build->result;
    ASSERT_EQ(result.gun_panels.size(), 1u);
    const GunPanel& panel = result.gun_panels[0];
    EXPECT_EQ(panel.link, 32);
    EXPECT_EQ(panel.shape, kit::gun);
    // The gun at (800, 800) lands at (1800, 2800), and the panel record gets link 32 and the gun's
    // shape.
    EXPECT_EQ(panel.gun, (Point3{1800, 2800, 0}));
    EXPECT_EQ(panel.panel, (Point3{1000 + 527, 2000 + 655, 40}));
    EXPECT_EQ(panel.aim, (std::array{1000 + 591, 2000 + 663}));
    const auto guns = with_shape(result, kit::gun);
    ASSERT_EQ(guns.size(), 1u);
    // Giving a new link replaces only the low byte of quality, so 0x300 stays.
    EXPECT_EQ(guns[0]->quality, 0x300 | 32);
    EXPECT_EQ(guns[0]->npc, sample::mission_link::gun_mode) << "from the control in the source map";
    const auto panels = with_shape(result, 162);
    ASSERT_EQ(panels.size(), 1u);
    // The shape-162 panel points at the gun through its packed shape and has map low bits 6, as
    // cameras do.
    EXPECT_EQ(panels[0]->quality, 0x600 | 32);
    EXPECT_EQ(panels[0]->packed_shape(), kit::gun);
    EXPECT_EQ(panels[0]->map & 0x1F, 6);
    EXPECT_TRUE(f.build->steam_spots[0].empty()) << "the only pipe would hang beside the panel";

    // Without the gun, the same walled piece keeps its single steam spot, which the panel case
    // removed.
    MissionFixture unarmed({walled_piece()}, {step_role::contact});
    build_room_contents(*unarmed.build, 0);
    EXPECT_TRUE(unarmed.build->result.gun_panels.empty());
    ASSERT_EQ(unarmed.build->steam_spots[0].size(), 1u);
    EXPECT_EQ(unarmed.build->steam_spots[0][0].pipe.x, 1000 + 575);
    EXPECT_EQ(unarmed.build->steam_spots[0][0].aim, (Point3{1000 + 623, 2000 + 663, 0}));
}

// Among map 1's controls with packed shape gun and map low bits 6 on the gun's link, gun_mode
// returns the most common high byte, the lower one on ties.
TEST(GunMode, MostCommonControlByteOfTheGunsLink) {
    MissionFixture f({open_piece(512, 512, 20, 20)}, {step_role::contact});
    const auto control = [](std::uint8_t high, std::uint8_t link, std::uint8_t low_bits = 6) {
        MapItem item = map_item(kit::gun_control, 100, 100, 0, static_cast<std::uint16_t>(high << 8 | link));
        item.set_packed_shape(kit::gun);
        item.map = static_cast<std::uint8_t>((item.map & 0xE0) | low_bits);
        return item;
    };
    MapItem gun = map_item(kit::gun, 600, 600, 0, 0x300 | 70);
    gun.npc = 6;
    struct Case {
        std::vector<MapItem> map;
        std::uint8_t mode;
    };
    // In order, 4 and 3 tie at two each and 3 wins. Then 6 and 95 are not counted, which leaves 7.
    // In the third case one control is on link 71 and the other has low bits 5, so none counts and
    // the result is 2. An empty map also gives 2, not the gun's own 6.
    const Case cases[] = {
        {{control(4, 70), control(3, 70), control(4, 70), control(3, 70)}, 3},
        {{control(6, 70), control(95, 70), control(6, 70), control(7, 70)}, 7},
        {{control(3, 71), control(3, 70, 5)}, 2},
        {{}, 2},
    };
    for (const Case& c : cases) {
        // Each case replaces map 1 of the game data.
        f.data.maps[1] = c.map;
        EXPECT_EQ(gun_mode(f.data, f.assignment.pieces[0], gun), c.mode);
    }
    // A gun whose link byte is 0 is not counted against, and its npc byte 9 comes back unchanged.
    gun.quality = 0x300;
    gun.npc = 9;
    f.data.maps[1] = {control(4, 0)};
    EXPECT_EQ(gun_mode(f.data, f.assignment.pieces[0], gun), 9) << "a gun without link keeps its byte";
}

// A biome scores one point per piece item that matches one of its listed floors or walls. Biome 1
// lists wall 1510 twice, once in walls and once in far_walls.
TEST(ChooseBiome, MostUsedPiecesWinFromABestOfMinusOne) {
    std::vector<Biome> biomes(2);
    biomes[0].floors = {{204, 0}};
    biomes[1].floors = {{20, 0}};
    biomes[1].walls[0][4] = {1510, 0};
    biomes[1].far_walls[0][4] = {1510, 1};
    RoomPiece piece = open_piece(0, 0, 4, 4);
    // With no items, or with no biomes at all, the result is 0.
    EXPECT_EQ(choose_biome(biomes, {&piece}), 0) << "nothing counted";
    EXPECT_EQ(choose_biome({}, {&piece}), 0);
    piece.items = {map_item(204, 0, 0), map_item(204, 0, 0), map_item(1510, 0, 0)};
    EXPECT_EQ(choose_biome(biomes, {&piece}), 0) << "2 against 2: the first wins";
    piece.items.erase(piece.items.begin());
    EXPECT_EQ(choose_biome(biomes, {&piece}), 1) << "a wall listed twice counts twice: 1 against 2";
    // Listing the same piece twice doubles both counts, giving 2 against 4.
    EXPECT_EQ(choose_biome(biomes, {&piece, &piece}), 1);
}

}  // namespace
}  // namespace halvrost::editor::gen
