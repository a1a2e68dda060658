// Weapon fire feedback and the controller rumble: automatic fire of the player's continuous weapon,
// the item that fires, the rumble rows and their scaling.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/rumble.h"
#include "game_fixture.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/npc_record.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::GameFolder;

namespace shape {
inline constexpr std::uint16_t pistol = 814;      // its own rumble row
inline constexpr std::uint16_t continuous = 909;  // shot kind 6
inline constexpr std::uint16_t grenade = 835;     // no weapon record
}  // namespace shape

// Each test gets a fresh game whose rumble requests land in pulses, with vibration on at intensity
// 100 and casings on, so every check starts from full-strength feedback.
class GameFire : public ::testing::Test {
protected:
    // Members initialise in declaration order (folder, game, world, pulses), so the folder exists
    // before make_game and world binds only once game is set. The lambda touches pulses only when
    // called later.
    GameFire() : game(folder.make_game()), world(game->world()) {
        game->set_rumble([this](std::uint16_t low, std::uint16_t high, std::uint32_t ms) {
            pulses.push_back({low, high, ms});
        });
        game->settings().vibration = true;
        game->settings().vibrationintensity = 100;
        game->settings().casings = true;
    }

    std::uint16_t place_npc(std::uint16_t id, std::initializer_list<std::uint16_t> weapons) {
        // x = 2000 + 200 * id keeps NPCs apart: id 1 at 2200, id 7 at 3400.
        testing::place_actor(world, id, 2000 + 200 * id, 2000);
        std::uint16_t slot = 1;
        // Weapons fill slots 1, 2, 3 in the order given, each a new item of that shape.
        for (const std::uint16_t weapon : weapons) EXPECT_TRUE(world.set_inventory_slot(id, slot++, world.create_item(weapon, 0)));
        return id;
    }

    std::uint32_t auto_firers() const { return game->kernel().count_processes(1, process_type::auto_firer); }
    // Shots fired so far: each leaves a projectile in the kernel, which does not run here.
    std::uint32_t shots() const {
        std::uint32_t n = 0;
        // Null entries in the process list are skipped.
        for (const auto& process : game->kernel().processes()) n += process && process->type == process_type::projectile ? 1 : 0;
        return n;
    }
    std::size_t casings_flying() const { return game->casings().in_flight().size(); }

    GameFolder folder;
    std::unique_ptr<Game> game;
    World& world;
    std::vector<RumblePulse> pulses;
};

TEST_F(GameFire, PlayersContinuousWeaponRunsOneAutoFirer) {
    place_npc(1, {shape::continuous});
    struct Step {
        const char* name;
        bool fire_held;
        bool own_shot;  // the AutoFirer's own frame
        std::uint32_t firers, shots;
    };
    // The steps share state and run in order, so the counts are cumulative: shots go 1, 1, 2, 2,
    // 3. Only the firer's own frames (auto_firing set) shoot while it runs. Releasing fire with a
    // firer running stops it without a shot, and releasing again with none fires a plain shot.
    const Step steps[] = {
        {"first frame with fire held starts it and fires", true, false, 1, 1},
        {"animation frames fire nothing while it runs", true, false, 1, 1},
        {"its own frames fire", true, true, 1, 2},
        {"released: stopped, no shot", false, false, 0, 2},
        {"released without one: a plain shot", false, false, 0, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        world.fire_wanted = s.fire_held;
        world.auto_firing = s.own_shot;
        game->fire_frame(1, 1, 0, 2);
        EXPECT_EQ(auto_firers(), s.firers);
        // world.auto_firer is nonzero exactly while an AutoFirer process exists.
        EXPECT_EQ(world.auto_firer != 0, s.firers != 0);
        EXPECT_EQ(shots(), s.shots);
    }
}

TEST_F(GameFire, OtherNpcsFireEveryFrameWithoutAnAutoFirer) {
    place_npc(1, {});
    place_npc(7, {shape::continuous});
    world.fire_wanted = 1;
    // NPC 7 is not the controlled NPC, so each frame fires once: after frame n there are n shots
    // and no AutoFirer.
    for (std::uint32_t frame = 1; frame <= 3; ++frame) {
        game->fire_frame(7, 1, 0, 2);
        EXPECT_EQ(shots(), frame);
    }
    EXPECT_EQ(game->kernel().count_processes(0, process_type::auto_firer), 0u);
    EXPECT_EQ(world.auto_firer, 0);
}

TEST_F(GameFire, FiringItemAndItsRumbleRow) {
    struct Case {
        const char* name;
        std::uint16_t selected;  // the selected-item slot (2: continuous weapon, 3: grenade)
        std::uint16_t action;
        RumblePulse pulse;
    };
    // At action 13 the selected item's own row is used when it has one. The grenade, with no
    // weapon record, and the empty slot 4 both fall back to the active weapon's row.
    const Case cases[] = {
        {"active weapon", 2, 0, {28000, 18000, 70}},
        {"thrown item at action 13", 2, 13, {15000, 9000, 55}},
        {"unlisted thrown item takes the active weapon's row", 3, 13, {28000, 18000, 70}},
        {"empty selected slot: the active weapon", 4, 13, {28000, 18000, 70}},
    };
    place_npc(1, {shape::pistol, shape::continuous, shape::grenade});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pulses.clear();
        world.set_npc_u16(1, npc_field::item_slot, c.selected);
        world.set_npc_u16(1, npc_field::action, c.action);
        game->fire_frame(1, 1, 0, 2);
        // Exactly one pulse per fired frame.
        EXPECT_EQ(pulses, std::vector<RumblePulse>{c.pulse});
    }
    pulses.clear();
    place_npc(9, {shape::pistol});
    game->fire_frame(9, 1, 0, 2);
    // NPC 9 is not the controlled NPC, so its shot raises no pulse.
    EXPECT_TRUE(pulses.empty()) << "only the controlled NPC rumbles";
}

TEST_F(GameFire, RumbleSlotsAndTestScaleByTheSettings) {
    struct Case {
        const char* name;
        bool vibration;
        std::int32_t intensity;
        std::function<void(Game&)> raise;
        std::vector<RumblePulse> expected;
    };
    const auto level = [](std::int32_t n) { return [n](Game& g) { g.world().hooks.rumble(n); }; };
    const auto amount = [](std::int32_t n) { return [n](Game& g) { g.world().hooks.rumble_for(n); }; };
    const auto test = [](Game& g) { g.rumble_test(); };
    const auto weapon = [](Game& g) { g.rumble(15000, 9000, 55, false); };
    // Levels clamp to 0-2, and intensity clamps to 0-100 and scales strength but never duration:
    // level 1 at 50 gives 25000, 21000 and still 140 ms. The amounts fit 18000 + 900n, 9000 + 450n
    // and 65 + 3n ms, capped at 52000, 26000 and 150. Amount 1 at 33 gives 18900 * 33 / 100 = 6237
    // and 9450 * 33 / 100 = 3118.5 truncated to 3118. The test ignores the vibration switch: 65535
    // * 50 / 100 = 32767.
    const Case cases[] = {
        {"level 0", true, 100, level(0), {{32000, 24000, 90}}},
        {"level 1", true, 100, level(1), {{50000, 42000, 140}}},
        {"level 2", true, 100, level(2), {{65535, 65535, 200}}},
        {"level below 0", true, 100, level(-3), {{32000, 24000, 90}}},
        {"level above 2", true, 100, level(9), {{65535, 65535, 200}}},
        {"level 1 at half", true, 50, level(1), {{25000, 21000, 140}}},
        {"amount 0", true, 100, amount(0), {{18000, 9000, 65}}},
        {"amount 29", true, 100, amount(29), {{44100, 22050, 150}}},
        {"amount 40", true, 100, amount(40), {{52000, 26000, 150}}},
        {"amount 1 at 33", true, 33, amount(1), {{6237, 3118, 68}}},
        {"vibration off: level", false, 100, level(2), {}},
        {"vibration off: amount", false, 100, amount(40), {}},
        {"vibration off: weapon row", false, 100, weapon, {}},
        {"vibration off: the test still rumbles", false, 100, test, {{65535, 65535, 240}}},
        {"intensity 150: full strength", true, 150, weapon, {{15000, 9000, 55}}},
        {"intensity -5: strength 0", true, -5, weapon, {{0, 0, 55}}},
        {"intensity 150: level 2", true, 150, level(2), {{65535, 65535, 200}}},
        {"intensity -5: amount 40", true, -5, amount(40), {{0, 0, 150}}},
        {"test at 50", true, 50, test, {{32767, 32767, 240}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pulses.clear();
        game->settings().vibration = c.vibration;
        game->settings().vibrationintensity = c.intensity;
        c.raise(*game);
        EXPECT_EQ(pulses, c.expected);
    }
}

TEST_F(GameFire, NoRumbleFunctionNoRumble) {
    // With no rumble function set, every path must still return and no pulse is recorded.
    game->set_rumble(nullptr);
    game->rumble_test();
    game->world().hooks.rumble(2);
    game->rumble(1, 1, 1, true);
    EXPECT_TRUE(pulses.empty());
}

TEST_F(GameFire, CasingsOnlyWithTheirSetting) {
    place_npc(1, {shape::pistol});
    // Off before on, so the single casing seen can only come from the second shot.
    game->settings().casings = false;
    game->fire_frame(1, 1, 0, 2);
    EXPECT_EQ(casings_flying(), 0u);
    game->settings().casings = true;
    game->fire_frame(1, 1, 0, 2);
    EXPECT_EQ(casings_flying(), 1u);
}

}  // namespace
}  // namespace halvrost
