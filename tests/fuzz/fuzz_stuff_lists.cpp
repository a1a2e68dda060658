// Any STUFF.DAT and any list number (the first 8 input bytes): the list reads without failing and
// with at most 20 entries, and a shop opened on it browses, buys, switches lists and finishes
// under keys taken from the input without failing or paying below zero.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "gamedata/type_flags.h"
#include "reused_world.h"
#include "render/shape_cache.h"
#include "sample-data/fonts_data.h"
#include "sample-data/inventory_data.h"
#include "sample-data/shapes_data.h"
#include "sample-data/type_flags_data.h"
#include "ui/screen_keys.h"
#include "ui/shop_gump.h"
#include "ui/shop_items.h"
#include "ui/stuff_lists.h"
#include "world/world.h"

namespace {

using namespace halvrost;

// A draw lays out the whole shop, its full-screen frame first, and costs more than all the keys
// between two draws: one every 128 keys and one after the last see the lists and carts the keys
// lead to.
constexpr std::size_t draw_every = 128;
constexpr std::uint16_t keys[] = {screen_key::left, screen_key::right, screen_key::enter, screen_key::tab,
                                  screen_key::escape, 'y', 'n', ' '};

World shop_world() {
    World world(parse_typeflags(sample::typeflag_file(sample::sample_shape_records())));
    world.insert_item(Item{.id = item_id::player, .shape = sample::inventory_shape::actor, .npc = 1});
    world.move_item(item_id::player, 3000, 3000, 0);
    const std::uint16_t purse = world.create_item(shop_shape::credits, 0);
    world.place_held(3064, 3000, 0);
    world.find_item(purse)->quality = 60000;
    world.stow_item(purse, 25);
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FlexArchive gumps(sample::gumps_file(), "GUMPS.FLX");
    static ShapeCache shapes(gumps, shape_header_form::screen);
    static const FontSet fonts(FlexArchive(sample::fonts_file(), "FONTS.FLX"));
    static fuzz::ReusedWorld worlds(shop_world());
    // Nothing reads the layer back: one serves every input.
    static Surface8 layer(640, 480, 0);
    std::int64_t list = 0;
    if (size < sizeof list) return 0;
    std::memcpy(&list, data, sizeof list);
    const Bytes file(data + sizeof list, data + size);
    if (read_stuff_list(file, list).size() > stuff_layout::max_entries) std::abort();

    World& world = worlds.fresh();
    std::uint8_t visited = 0;
    ShopGump shop(world, shapes, fonts, {.stuff = file, .list = static_cast<std::int32_t>(list), .visited = &visited},
                  {}, 640, 480);
    std::uint32_t tick = 0;
    // The key choices are the file's own bytes, so the lists and the keys vary together.
    for (std::size_t i = 0; i < file.size() && i < 256 && !shop.finished(); ++i) {
        shop.key(keys[file[i] % std::size(keys)]);
        shop.update(tick++);
        if (shop.credits() < 0 || shop.cart_count() > shop_cart_size) std::abort();
        if (i % draw_every == 0) shop.draw(layer);
    }
    if (!shop.finished()) shop.draw(layer);
    if (!world.check_invariants().empty()) std::abort();
    return 0;
}
