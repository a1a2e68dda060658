// The sample data played as a newcomer plays it after the README: a new game's arrival spot has a
// terminal, a keypad and a shop counter that the item search finds and the use key opens, F1 shows
// a help page, the avatar stays in sight whatever it does and stands out on the floors and walls
// around it, walls stop it, and the NPCs stay in sight too, on every sample folder a game starts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "demo_game.h"
#include "game/launch_options.h"
#include "game_fixture.h"
#include "gamedata/data_files.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/marks_room_data.h"
#include "sample-data/new_game_data.h"
#include "sample-data/npc_map_data.h"
#include "sample-data/screen_usecode_data.h"
#include "sample-data/type_flags_data.h"
#include "support/screen_text.h"
#include "ui/computer_gump.h"
#include "ui/help_screen.h"
#include "ui/keypad_gump.h"
#include "ui/shop_gump.h"
#include "world/npc_record.h"
#include "world/player/key_modifiers.h"
#include "world/world.h"
#include "world/world_position.h"

namespace halvrost::testing {
namespace {

// PC scan codes and characters of the keys a player presses.
struct Key {
    std::uint8_t scan;
    std::uint8_t character;
};
constexpr Key key_s{0x1F, 's'};       // the item search
constexpr Key key_period{0x34, '.'};  // its next entry
constexpr Key key_u{0x16, 'u'};       // use the marked item
constexpr Key key_f1{0x3B, 0};
constexpr Key key_f4{0x3E, 0}, key_f5{0x3F, 0};
constexpr Key key_space{0x39, ' '};
constexpr Key key_enter{0x1C, 13}, key_escape{0x01, 27}, key_y{0x15, 'y'}, key_n{0x31, 'n'};

void tap(Game& game, Key key) {
    game.key_event(key.scan, false, true, 0, key.character);
    game.key_event(key.scan, false, false, 0, 0);
}

void play_ticks(Game& game, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) game.tick(capture_dt);
}

template <typename Screen>
bool shows(Game& game) {
    return dynamic_cast<const Screen*>(game.modal()) != nullptr;
}

// Each screen item, reached from the arrival spot without a step: S marks the nearest item, '.'
// moves the mark on, U uses the marked one.
TEST(SampleDemo, TheArrivalSpotsItemsOpenTheirScreensWhenUsed) {
    namespace script = sample::screen_script;
    struct Case {
        const char* name;
        int next_presses;
        std::uint16_t shape;
        std::function<bool(Game&)> opened;
    };
    const Case cases[] = {
        {"the terminal, nearest", 0, script::terminal_shape, shows<ComputerGump>},
        {"the keypad, next", 1, script::keypad_shape, shows<KeypadGump>},
        {"the shop counter, last", 2, script::shop_shape, shows<ShopGump>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolder folder;
        const auto game = folder.make_started_game();
        tap(*game, key_s);
        for (int n = 0; n < c.next_presses; ++n) tap(*game, key_period);
        const Item* marked = game->world().find_item(game->world().search_current());
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(marked->shape, c.shape);
        tap(*game, key_u);
        game->tick(capture_dt);
        EXPECT_TRUE(c.opened(*game));
    }
}

// The README's purchase on a new game: in the shop, Enter puts the item shown in the cart, Esc then
// Y buys it and N leaves. The credits the game started with drop by the item's price, the item is
// the player's, and the drop stays after F5 and F4 (the quick save and load) and in the shop
// opened again.
TEST(SampleDemo, ABuyInTheShopCostsItsPrice) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    const auto credits = [&]() -> std::int32_t {
        const World& world = game->world();
        const Item* purse = world.find_item(world.find_in_inventory(sample::new_game::credits_shape));
        return purse ? purse->quality : -1;
    };
    const auto open_shop = [&] {
        for (const Key key : {key_s, key_period, key_period, key_u}) tap(*game, key);
        play_ticks(*game, 3);
        return dynamic_cast<const ShopGump*>(game->modal());
    };
    ASSERT_EQ(credits(), sample::new_game::starting_credits);
    const ShopGump* shop = open_shop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->state(), shop_state::browsing);
    const ShopEntry shown = shop->entries().at(static_cast<std::size_t>(shop->selection()));
    ASSERT_GT(shown.cost, 0);
    ASSERT_EQ(game->world().find_in_inventory(shown.shape), 0);
    for (const Key key : {key_enter, key_escape}) tap(*game, key);
    play_ticks(*game, 1);
    ASSERT_EQ(shop->state(), shop_state::confirming);
    tap(*game, key_y);
    play_ticks(*game, 1);
    ASSERT_EQ(shop->state(), shop_state::asking_more);
    tap(*game, key_n);
    play_ticks(*game, 2);
    ASSERT_EQ(game->modal(), nullptr) << "the shop is left";

    const std::int32_t paid = sample::new_game::starting_credits - shown.cost;
    EXPECT_EQ(credits(), paid);
    EXPECT_NE(game->world().find_in_inventory(shown.shape), 0);
    for (const Key key : {key_f5, key_y, key_enter, key_f4, key_y}) tap(*game, key);
    play_ticks(*game, 1);
    tap(*game, key_enter);
    ASSERT_EQ(game->modal(), nullptr);
    EXPECT_EQ(credits(), paid) << "after the quick save and load";
    shop = open_shop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->credits(), paid) << "in the shop opened again";
}

// F1 opens the first help page, in the README's effect rooms and on every demo folder: its own
// palette, not black, and a picture of many pixels: the words whose reading the readable-screens
// tests check.
TEST(SampleDemo, HelpShowsAPictureOnEverySampleFolder) {
    const auto shows_help = [](Game& game) {
        tap(game, key_f1);
        ASSERT_TRUE(shows<HelpScreen>(game));
        const std::uint8_t* palette = game.modal()->palette();
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(std::any_of(palette, palette + 768, [](std::uint8_t c) { return c != 0; }));
        Surface8 frame(640, 480, 0);
        game.render(frame, nullptr);
        const auto drawn = std::count_if(frame.pixels.begin(), frame.pixels.end(), [](std::uint8_t p) { return p != 0; });
        EXPECT_GT(drawn, 10000);
    };
    {
        SCOPED_TRACE("the effects folder");
        const GameFolder folder("effects");
        shows_help(*folder.make_started_game());
    }
    for (const DemoFolderCase& where : demo_folders()) {
        SCOPED_TRACE(where.name);
        DemoGame demo(where.folder);
        shows_help(demo.game());
    }
}

// A key that starts one of the avatar's actions.
struct ActionKey {
    const char* name;
    std::uint8_t scan;
    bool extended;
    std::uint8_t character;
};
constexpr ActionKey draw_and_fire{"Space: draw the weapon in hand, then fire it", key_space.scan, false,
                                  key_space.character};
constexpr ActionKey moves[] = {
    {"Down: step back", 0x50, true, 0},
    {"Insert", 0x52, true, 0},
    {"Delete", 0x53, true, 0},
    {"Home", 0x47, true, 0},
    {"Page Up", 0x49, true, 0},
    {"Page Down", 0x51, true, 0},
    {"keypad 1", 0x4F, false, 0},
    {"keypad 3", 0x51, false, 0},
};

// A new game in the effects folder's room `map`, where the player arrives with a pistol.
std::unique_ptr<Game> start_effect_room(const GameFolder& folder, std::int32_t map) {
    auto game = folder.make_game();
    game->set_start(map, static_cast<std::uint16_t>(default_arrival_egg));
    game->new_game(2);
    game->tick(capture_dt);
    return game;
}

// Presses the key twice, like the README's --fire, and plays on: on every tick the avatar shows a
// frame its shape has, so it never vanishes from the picture, and the key starts an action. The
// frames it showed in the actions the key started.
std::set<std::uint16_t> play_action(Game& game, const ActionKey& key) {
    World& world = game.world();
    const std::uint16_t standing = world.npc_u16(item_id::player, npc_field::action);
    std::set<std::uint16_t> shown;
    for (int tick = 0; tick < 2 * fire_interval_ticks + 1; ++tick) {
        if (tick % fire_interval_ticks == 0) {
            game.key_event(key.scan, key.extended, true, 0, key.character);
            game.key_event(key.scan, key.extended, false, 0, 0);
        }
        game.tick(capture_dt);
        const Item* avatar = world.find_item(item_id::player);
        if (!avatar) {
            ADD_FAILURE() << "no avatar at tick " << tick;
            break;
        }
        const Shape* shape = game.shape_cache().get(avatar->shape);
        const std::uint16_t action = world.npc_u16(item_id::player, npc_field::action);
        if (!shape || avatar->frame >= shape->frames.size()) {
            ADD_FAILURE() << "tick " << tick << ", action " << action << ": no frame " << avatar->frame;
            break;
        }
        if (action != standing) shown.insert(avatar->frame);
    }
    EXPECT_FALSE(shown.empty()) << "the key started no action";
    return shown;
}

// Every key that starts an action of the avatar, in the README's first effect room where the
// avatar holds a pistol, and those that need no weapon on every demo folder.
TEST(SampleDemo, TheAvatarShowsAFrameOfItsShapeInEveryAction) {
    {
        const GameFolder folder("effects");
        constexpr std::int32_t effect_room = sample::marks_room_map;
        SCOPED_TRACE("the effects folder's room 22");
        for (const ActionKey& key : moves) {
            SCOPED_TRACE(key.name);
            play_action(*start_effect_room(folder, effect_room), key);
        }
        SCOPED_TRACE(draw_and_fire.name);
        play_action(*start_effect_room(folder, effect_room), draw_and_fire);
    }
    for (const DemoFolderCase& where : demo_folders()) {
        SCOPED_TRACE(where.name);
        DemoGame demo(where.folder);
        for (const ActionKey& key : moves) {
            SCOPED_TRACE(key.name);
            demo.restart();
            play_action(demo.game(), key);
        }
    }
}

// The palette entry that most of a frame's pixels are drawn in.
std::uint8_t main_colour(const ShapeFrame& frame) {
    std::array<int, 256> counts{};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (const int c = frame.pixel_at(x, y); c >= 0) ++counts[static_cast<std::size_t>(c)];
    return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Plays the key's action and checks that each frame the avatar shows in it stands out on the
// backdrop shape: a quarter or more of its drawn pixels have a contrast of 3 or more with the
// backdrop's main colour.
void expect_avatar_stands_out(Game& game, const ActionKey& key, std::uint16_t backdrop) {
    SCOPED_TRACE(key.name);
    const Palette palette = read_palette(sample_data_folder() / "STATIC" / "GAMEPAL.PAL");
    const auto luminance = [&](int colour) {
        const auto at = static_cast<std::size_t>(3 * colour);
        return relative_luminance(palette[at], palette[at + 1], palette[at + 2]);
    };
    const Shape* avatar = game.shape_cache().get(item_id::player);
    const Shape* around = game.shape_cache().get(backdrop);
    ASSERT_TRUE(avatar && around && !around->frames.empty());
    const double backdrop_luminance = luminance(main_colour(around->frames[0]));
    for (const std::uint16_t shown : play_action(game, key)) {
        const ShapeFrame& frame = avatar->frames.at(shown);
        int drawn = 0, standing_out = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (const int c = frame.pixel_at(x, y); c >= 0) {
                    ++drawn;
                    if (luminance_contrast(luminance(c), backdrop_luminance) >= 3.0) ++standing_out;
                }
        EXPECT_GE(4 * standing_out, drawn) << "frame " << shown;
    }
}

// Each frame the avatar shows in its actions stands out on the floors and walls where a newcomer
// plays them: the effect rooms' green (room 22's walls dark, room 24's floor mid), where it draws
// and fires its pistol, and a generated level's light floor, where it rolls, crouches and steps.
TEST(SampleDemo, TheAvatarStandsOutOnTheWallsAndFloorsWhereItActs) {
    struct RoomCase {
        const char* name;
        std::int32_t map;
        std::uint16_t backdrop;
    };
    const RoomCase rooms[] = {
        {"room 22's dark green walls", sample::marks_room_map, sample::collision_shape::wall},
        {"room 24's green floor", sample::leak_room::number, sample::collision_shape::tile},
    };
    const GameFolder folder("effects");
    for (const RoomCase& room : rooms) {
        SCOPED_TRACE(room.name);
        expect_avatar_stands_out(*start_effect_room(folder, room.map), draw_and_fire, room.backdrop);
    }
    SCOPED_TRACE("the procedural mode's level, on its light floor");
    DemoGame demo(DemoFolder::procedural);
    for (const ActionKey& key : moves) {
        demo.restart();
        expect_avatar_stands_out(demo.game(), key, sample::kit_shape::floor_a);
    }
}

// In the generated levels, the player running straight ahead from the arrival egg is stopped by the
// room's wall while the key is still held, on the floor it started on.
TEST(SampleDemo, AWallStopsTheRunningPlayer) {
    constexpr int longest_run = 10 * 60, still = 30;  // ticks
    constexpr Key key_up{0x48, 0};
    constexpr std::uint16_t shift = key_mod::left_shift;
    const auto position = [](const World& world) {
        const Item* player = world.find_item(item_id::player);
        return player ? WorldPosition{player->x, player->y, player->z} : WorldPosition{};
    };
    for (const DemoFolderCase& where : demo_folders()) {
        if (!where.walled) continue;
        SCOPED_TRACE(where.name);
        DemoGame demo(where.folder);
        Game& game = demo.game();
        const WorldPosition arrival = position(demo.world());
        game.key_event(key_up.scan, true, true, shift, 0);
        WorldPosition last = arrival;
        int unmoved = 0, tick = 0;
        for (; tick < longest_run && unmoved < still; ++tick) {
            game.tick(capture_dt);
            const WorldPosition now = position(demo.world());
            unmoved = now == last ? unmoved + 1 : 0;
            last = now;
        }
        game.key_event(key_up.scan, true, false, shift, 0);
        EXPECT_LT(tick, longest_run) << "still running at " << last.x << ", " << last.y << ", " << last.z;
        EXPECT_NE(last, arrival);
        EXPECT_EQ(last.z, arrival.z);
    }
}

// Every actor of the sample data, in the main folder and the generator kit's, has a picture for
// each frame its actions show, so that none vanishes or counts as out of sight in any action.
// Shape 2 is no actor: its actions record every field of the table at a telling value.
TEST(SampleDemo, EveryActionOfAnActorShowsAFrameOfItsShape) {
    for (const char* variant : {"complete", "vastmark"}) {
        SCOPED_TRACE(variant);
        const GameFolder folder(variant);
        const auto game = folder.make_game();
        // Per actor short of frames, the highest frame its actions show and the frames it has.
        std::map<std::uint16_t, std::pair<std::uint32_t, std::size_t>> short_of_frames;
        for (std::uint16_t shape = 0; shape < AnimDat::shape_count; ++shape) {
            if (shape == sample::field_record_shape) continue;
            for (std::uint16_t number = 0; number < 256; ++number) {
                const AnimAction* action = game->anim_dat().action(shape, number);
                if (!action) continue;
                const Shape* pictures = game->shape_cache().get(shape);
                const std::size_t frames = pictures ? pictures->frames.size() : 0;
                for (const AnimFrame& frame : action->frames)
                    if (frame.frame >= frames) {
                        auto& [highest, has] = short_of_frames[shape];
                        highest = std::max<std::uint32_t>(highest, frame.frame);
                        has = frames;
                    }
            }
        }
        for (const auto& [shape, frames] : short_of_frames)
            ADD_FAILURE() << "shape " << shape << " shows frame " << frames.first << " of " << frames.second;
    }
}

bool has_actions(const AnimDat& table, std::uint16_t shape) {
    for (int number = 0; number < 256; ++number)
        if (table.action(shape, static_cast<std::uint16_t>(number))) return true;
    return false;
}

// The main folder's NPCs look unlike the avatar: the colour most of each frame of an NPC shape with
// a body (a box, so more than its outline is drawn) is drawn in lies in none of the palette's
// 64-colour ramps (grey, red, green, blue) that the avatar's frames are mostly drawn in.
TEST(SampleDemo, NpcsAreDrawnInAColourRampOfTheirOwn) {
    constexpr int ramp_size = 64;
    const GameFolder folder;
    const auto game = folder.make_game();
    const auto main_ramps = [&](std::uint16_t shape) {
        std::set<int> ramps;
        if (const Shape* pictures = game->shape_cache().get(shape))
            for (const ShapeFrame& frame : pictures->frames) ramps.insert(main_colour(frame) / ramp_size);
        return ramps;
    };
    const std::set<int> avatar = main_ramps(item_id::player);
    ASSERT_FALSE(avatar.empty());
    int npcs = 0;
    for (std::uint16_t shape = item_id::player + 1; shape < AnimDat::shape_count; ++shape) {
        const ShapeInfo* body = game->world().shape_info(shape);
        if (shape == sample::field_record_shape || !body || body->footprint_x == 0 ||
            !has_actions(game->anim_dat(), shape))
            continue;
        ++npcs;
        for (const int ramp : main_ramps(shape)) EXPECT_FALSE(avatar.contains(ramp)) << "shape " << shape;
    }
    EXPECT_GT(npcs, 0);
}

// The NPCs that stand in effect room 24's oil are in sight, so they play their actions a frame at
// a time, and stay idle while the player fires at the target barrel beside them.
TEST(SampleDemo, TheLeakRoomsNpcsAreInSightAndLeaveThePlayerBe) {
    const GameFolder folder("effects");
    const auto game = start_effect_room(folder, sample::leak_room::number);
    World& world = game->world();
    const std::uint16_t hit_points = world.npc_u16(item_id::player, npc_field::hit_points);
    std::vector<std::uint16_t> npcs;
    for (std::uint16_t id = item_id::player + 1; id <= item_id::last_npc; ++id)
        if (const Item* npc = world.find_item(id); npc && npc->shape == sample::npc_shape::plain16) npcs.push_back(id);
    ASSERT_EQ(npcs.size(), 2u);
    constexpr int capture_frames = 300;  // the README's
    for (int tick = 0; tick < capture_frames; ++tick) {
        if (tick % fire_interval_ticks == 0) tap(*game, key_space);
        game->tick(capture_dt);
        for (const std::uint16_t npc : npcs) {
            EXPECT_FALSE(world.actor_off_screen(npc)) << "NPC " << npc << ", tick " << tick;
            EXPECT_FALSE(world.npc_in_combat(npc)) << "NPC " << npc << ", tick " << tick;
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(world.npc_u16(item_id::player, npc_field::hit_points), hit_points);
}

}  // namespace
}  // namespace halvrost::testing
