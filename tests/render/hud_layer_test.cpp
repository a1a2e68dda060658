// The whole heads-up layer for one avatar state over the generator's own screen shapes, fonts,
// blend data and NPC types, pinned by a checksum: any change to what is drawn where shows here.

#include <gtest/gtest.h>

#include <cstdint>

#include "gamedata/data_files.h"
#include "gamedata/file_io.h"
#include "gamedata/type_flags.h"
#include "gamedata/weapon_tables.h"
#include "render/pickup_list_view.h"
#include "render/shape_cache.h"
#include "render/status_bar.h"
#include "sample-data/flex_image.h"
#include "sample-data/fonts_data.h"
#include "sample-data/npc_types_data.h"
#include "sample-data/palette_data.h"
#include "sample-data/shapes_data.h"
#include "support/fnv1a.h"
#include "support/temp_dir.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

constexpr std::uint16_t avatar_shape = 718;  // the sample NPC type with 100 hit points
constexpr std::uint16_t gun = 815;  // takes clips
constexpr std::uint16_t grenade = 835;

// Writes an XFORMPAL file built from sample palette 0 into a temporary directory and reads it back
// with read_xformpal, so the blend data passes through the same reader as a game file; the read
// finishes before `dir` is destroyed.
BlendData sample_blend() {
    TempDir dir;
    write_file_replacing(dir / "XFORMPAL.DAT", sample::xformpal_file(sample::palette_file(0)));
    return read_xformpal(dir / "XFORMPAL.DAT");
}

TEST(HudLayer, AvatarStateDrawsThePinnedPicture) {
    const FlexArchive gumps(sample::gumps_file(), "gumps");
    ShapeCache shapes(gumps, shape_header_form::screen);
    const FontSet fonts(FlexArchive(sample::fonts_file(), "fonts"));
    const BlendData blend = sample_blend();
    const dtable::NpcTypes types =
        dtable::npc_types_from_archive(FlexArchive(sample::dtable_file(sample::sample_npc_types()), "dtable"));

    // Sized 2048 so every shape number used here indexes inside the table; only the grenade gets a
    // family (inventory item), and all other shapes keep default info.
    std::vector<ShapeInfo> infos(2048);
    infos[grenade].family = family::inventory_item;
    World world(infos);
    world.status_bar_shown = 1;
    world.insert_item(Item{.id = 1, .shape = avatar_shape});
    world.set_npc_u16(1, npc_field::hit_points, 50);
    world.set_npc_u16(1, npc_field::energy, 7000);
    // Inserts the item and writes its id into the avatar's inventory; slots are two bytes apart,
    // so slot 3 lands at inventory + 6.
    const auto carry = [&](std::uint32_t slot, std::uint16_t id, std::uint16_t shape, std::uint16_t quality) {
        world.insert_item(Item{.id = id, .shape = shape, .quality = quality});
        world.set_npc_u16(1, npc_field::inventory + 2 * slot, id);
    };
    carry(1, 300, gun, 15);
    carry(2, 301, weapon_ammo_shape(gun), 24);
    carry(3, 302, grenade, 3);
    // The active slot points at the gun in slot 1 and the item slot at the grenades in slot 3.
    world.set_npc_u16(1, npc_field::active_slot, 1);
    world.set_npc_u16(1, npc_field::item_slot, 3);
    world.pickup_notices[0] = {"GRENADE", 4, grenade_icon_frame(grenade), 3, 4};
    world.pickup_notices[2] = {"CLIP", 5, 8, 1, 2};

    // The status bar is drawn first and the pickup list over it, so where they overlap the list's
    // pixels are the ones hashed.
    Surface8 layer(640, 480, 0);
    StatusBar(shapes, fonts, blend, types).draw(layer, world);
    PickupListView(shapes, fonts, blend).draw(layer, world.pickup_notices);
    // FNV-1a over every pixel of the layer: any pixel that changes colour or place changes this
    // value.
    EXPECT_EQ(fnv1a(layer.pixels), 16869720698102185064ull);
}

}  // namespace
}  // namespace halvrost::testing
