// Damage: difficulty and armour, the item knock-back, shields, provocation, hurt cries and stuns.
#include <algorithm>
#include <memory>

#include "../test_processes.h"
#include "combat_fixture.h"
#include "world/anim/actor_anim_process.h"
#include "world/combat/apply_damage.h"
#include "world/npc_combat.h"
#include "world/physics/gravity.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// Tests how one hit is applied through the world's apply_damage, checked against a sample firing
// range. It covers damage scaled by difficulty and armour, blasts that knock loose items, shields
// that spend energy or charge, provocation of immortal NPCs, hurt cries, stuns, and targets that
// are missing or dead. Each test places its actors, calls hit with a shot kind, and then reads hit
// points, NPC fields, kernel processes, sprite counts and the logged audio calls. Table-driven
// tests reset the world between cases so that no process, item or NPC flag carries over into the
// next case.
constexpr std::uint16_t robot = combat_shape::robot;

class ApplyDamageTest : public CombatTest {
protected:
    // Fills in the damage request with defaults: direction 16 is the value the death tests call no
    // direction, and attacker 0 is used where no attacker is wanted.
    void hit(std::uint16_t target, std::int32_t damage, std::int32_t kind, std::int32_t direction = 16,
             std::uint16_t attacker = 0, std::optional<WorldPosition> point = std::nullopt) {
        world.apply_damage(kernel, anim,
                           {.target = target, .attacker = attacker, .direction = direction, .damage = damage,
                            .shot_kind = kind, .point = point});
    }

    // Returns 0xFFFF when the NPC has no actor animation process, so that it never matches any
    // action a test expects.
    std::uint16_t animation_of(std::uint16_t npc) const {
        const auto* process = dynamic_cast<const ActorAnimProcess*>(kernel.find_process(npc, process_type::actor_anim));
        return process ? process->action : 0xFFFF;
    }

    // Counts only sprites that have not terminated, so a sprite that is finished but not yet
    // deleted is not counted.
    std::uint32_t count_sprites(std::uint16_t shape) const {
        std::uint32_t n = 0;
        for (const auto& process : kernel.processes())
            if (const auto* sprite = dynamic_cast<const SpriteProcess*>(process.get());
                sprite && !sprite->terminated && sprite->shape() == shape)
                ++n;
        return n;
    }

    // An open spot on the range, clear of walls, so that nothing but the hit itself affects the
    // result.
    const WorldPosition open{range::centre - 400, range::centre - 400, 0};
};

// The table traces each step. On difficulty 1 an enemy takes 12×5=60 while the player side takes
// 12/5=2. A player hit of 3 gives 0, which is raised to 1. Difficulty 2 uses a factor of three (36
// and 4), and difficulties 3 and 4 leave the damage unchanged. Armour comes after difficulty:
// 30×5=150 becomes 50.
TEST_F(ApplyDamageTest, DifficultyDividesForThePlayerSideAndMultipliesForOthersThenArmourThenClamp) {
    struct Case {
        const char* name;
        std::uint16_t difficulty;
        std::uint16_t target, controlled, shape;
        std::int32_t kind, damage, expected;
    } cases[] = {
        {"enemy on difficulty 1", 1, 5, 1, guard, 1, 12, 60},
        {"player on difficulty 1", 1, 1, 1, guard, 1, 12, 2},
        {"player on difficulty 1 at least 1", 1, 1, 1, guard, 1, 3, 1},
        {"controlled NPC on difficulty 1", 1, 5, 5, guard, 1, 12, 2},
        {"enemy on difficulty 2", 2, 5, 1, guard, 1, 12, 36},
        {"player on difficulty 2", 2, 1, 1, guard, 1, 12, 4},
        {"difficulty 4 leaves it", 4, 5, 1, guard, 1, 12, 12},
        {"clamped to 250", 3, 5, 1, guard, 1, 300, 250},
        {"armour against bullets", 3, 5, 1, robot, 1, 30, 10},
        {"armour against plasma", 3, 5, 1, robot, 5, 30, 30},
        {"armour after difficulty", 1, 5, 1, robot, 13, 30, 50},
    };
    // Difficulty and the controlled NPC are set again for each case. An NPC counts as the player
    // side when it is the controlled NPC, as the target-5 case with controlled 5 shows.
    for (const Case& c : cases) {
        world.difficulty = c.difficulty;
        world.controlled_npc = c.controlled;
        EXPECT_EQ(scaled_damage(world, c.target, c.shape, c.damage, c.kind), c.expected) << c.name;
    }
}

TEST_F(ApplyDamageTest, ArmouredRobotLosesAThirdOfABullet) {
    // A bullet of 30 becomes 10 after the robot's armour, which leaves 100−10=90 hit points.
    const std::uint16_t npc = place_npc(5, robot, open, 100);
    hit(npc, 30, 1);
    EXPECT_EQ(hit_points(npc), 90);
    EXPECT_TRUE(audio.calls.empty()) << "armour has no hurt cry";
}

TEST_F(ApplyDamageTest, BarrelIsKnockedAlongTheHitDirectionByBlasts) {
    const std::uint16_t barrel = map_item(combat_shape::barrel, range::barrel_x);
    // Kind 3 is a blast and direction 4 points along +x. The resulting fall must therefore move
    // only in x, with speed between 20 and 50.
    hit(barrel, 10, 3, 4);
    const auto* fall = dynamic_cast<const GravityProcess*>(kernel.find_process(barrel, process_type::gravity));
    ASSERT_NE(fall, nullptr);
    EXPECT_GE(fall->vx, 20);
    EXPECT_LE(fall->vx, 50);
    EXPECT_EQ(fall->vy, 0);
    EXPECT_EQ(fall->vz, 0);

    const std::uint16_t crate = place(sample::collision_shape::tile, open);
    hit(crate, 10, 3, 4);
    // The tile shape gets no gravity process even when a blast hits it.
    EXPECT_EQ(kernel.find_process(crate, process_type::gravity), nullptr) << "weightless";
    const std::uint16_t other = place(combat_shape::barrel, {open.x + 200, open.y, 0});
    hit(other, 10, 1, 4);
    EXPECT_EQ(kernel.find_process(other, process_type::gravity), nullptr) << "bullets do not knock";
}

TEST_F(ApplyDamageTest, PlayerShieldSpendsEnergyWhileItHoldsTheCost) {
    struct Case {
        const char* name;
        std::uint16_t level, energy;
        std::int32_t kind;
        std::uint16_t energy_after;
        bool kept;
        std::uint16_t sprite;
    } cases[] = {
        {"level 2 holds plasma", 2, 500, 5, 100, true, 1449},
        {"level 2 too weak", 2, 300, 5, 300, false, 0},
        {"level 1 does not stop plasma", 1, 500, 5, 500, false, 0},
        {"level 3 stops a charge", 3, 3000, 14, 500, true, 1323},
    };
    // The rumble hook logs the amount lost, so an empty log means the shield held and no damage
    // reached the player.
    world.install_hooks([this](WorldHooks& hooks) {
        hooks.rumble_for = [this](std::int32_t lost) { log.push_back("rumble " + std::to_string(lost)); };
    });
    // The level-2 plasma case costs 400 energy (500 to 100), and the level-3 charge case costs
    // 2500 (3000 to 500). When energy is below the cost, as with 300, the energy is left untouched
    // and the hit goes through. Level 1 never stops plasma.
    for (const Case& c : cases) {
        place_npc(item_id::player, guard, open, 100);
        world.set_npc_u16(item_id::player, npc_field::shield_level, c.level);
        world.set_npc_u16(item_id::player, npc_field::energy, c.energy);
        audio.calls.clear();
        log.clear();
        // The hit point is passed explicitly so the shield's sprite has a place to appear.
        hit(item_id::player, 30, c.kind, 16, 0, WorldPosition{open.x, open.y, 20});
        EXPECT_EQ(world.npc_u16(item_id::player, npc_field::energy), c.energy_after) << c.name;
        EXPECT_EQ(hit_points(item_id::player) == 100, c.kept) << c.name;
        EXPECT_EQ(log.empty(), c.kept) << c.name;
        if (c.sprite != 0) {
            EXPECT_EQ(audio.calls.front(), "once 72 1") << c.name;
            EXPECT_EQ(count_sprites(c.sprite), 1u) << c.name;
        }
        // Every process is killed and deleted and the player is destroyed, so each case starts
        // with a fresh player and no leftover sprites.
        kernel.kill_processes(0, process_type::any, 1);
        kernel.delete_terminated();
        world.destroy_item(item_id::player);
    }
}

TEST_F(ApplyDamageTest, ImmortalNpcIsProvokedAndStampedButKeepsItsHitPoints) {
    // Advances the clock first so the last-hit stamp can be told apart from an untouched zero
    // field.
    run_ticks(10);
    const std::uint16_t npc = place_npc(5, guard, open, 40);
    world.npcs[npc][npc_field::flags] |= npc_flag::immortal;
    world.npcs[npc][npc_field::state] |= npc_state::in_combat;
    world.set_npc_u16(npc, npc_field::activity, 8);
    // The attacker is the player, so the provocation is expected to set the NPC's target to the
    // controlled NPC. Hit points stay at 40 because the NPC is immortal.
    hit(npc, 30, 1, 16, item_id::player);
    EXPECT_EQ(hit_points(npc), 40);
    EXPECT_EQ(world.npc_u16(npc, npc_field::target), world.controlled_npc);
    const std::span<const std::uint8_t> record = world.npc_record(npc);
    EXPECT_EQ(read_u32(ByteSpan(record.data(), record.size()), npc_field::last_hit_tick), kernel.tick());
    EXPECT_NE(kernel.tick(), 0u);
    EXPECT_TRUE(audio.calls.empty()) << "no damage, no cry";
}

TEST_F(ApplyDamageTest, HurtCryBySpeciesAndVoice) {
    struct Case {
        const char* name;
        std::uint16_t id, shape;
        bool alt_voice;
        std::int32_t kind;
        std::vector<std::string> calls;
    } cases[] = {
        {"bleeding NPC", 5, guard, false, 1, {"once 143 5"}},
        {"second voice", 5, guard, true, 1, {"once 216 5"}},
        {"armoured NPC", 5, robot, false, 1, {}},
        {"armoured player hit by kind 8", 1, robot, false, 8, {"once 143 1"}},
    };
    // The shape and voice choose the cry. A second voice changes the sound, and armour stays
    // silent unless the armoured one is the player hit by kind 8.
    for (const Case& c : cases) {
        place_npc(c.id, c.shape, open, 100);
        if (c.alt_voice) world.npcs[c.id][npc_field::state2] |= npc_state2::alt_voice;
        audio.calls.clear();
        hit(c.id, 10, c.kind);
        EXPECT_EQ(audio.calls, c.calls) << c.name;
        world.destroy_item(c.id);
        // Clears the whole NPC record, so an alternate-voice bit does not leak into the next case.
        world.npcs[c.id] = {};
    }
}

TEST_F(ApplyDamageTest, ShieldNpcSpendsItsChargeAndRaisesItsShield) {
    const std::uint16_t npc = place_npc(5, combat_shape::shield_npc, open, 100);
    // A charge of 20 is enough to absorb one hit of 30. The charge drops to 0, the shield-raising
    // action 33 plays, and the next hit takes the full 30 (100 to 70).
    world.shield_charge = 20;
    hit(npc, 30, 1);
    EXPECT_EQ(world.shield_charge, 0);
    EXPECT_EQ(hit_points(npc), 100);
    EXPECT_EQ(animation_of(npc), 33);
    hit(npc, 30, 1);
    EXPECT_EQ(hit_points(npc), 70);
}

TEST_F(ApplyDamageTest, ElectricShotsStunThePlayerAndMayHoldAnArmouredAttackersFire) {
    place_npc(item_id::player, guard, open, 100);
    // Kind 7 is the electric shot, which is expected to start the stun action 55 on the player.
    hit(item_id::player, 5, 7);
    EXPECT_EQ(animation_of(item_id::player), 55);

    // The robot has 250 hit points, so twenty hits of 5 (at most 100) cannot kill it while the
    // loop waits for a hold.
    const std::uint16_t npc = place_npc(5, robot, {open.x + 200, open.y, 0}, 250);
    auto* attack = static_cast<AttackProcess*>(
        kernel.get_process(kernel.add_process(std::make_unique<AttackProcess>(world, anim, npc))));
    // Holding the attacker's fire is a chance outcome, so the loop hits until it happens or twenty
    // tries are used. The hold must then last at least 480 ticks.
    for (int i = 0; i < 20 && !attack->holding; ++i) hit(npc, 5, 15);
    EXPECT_EQ(attack->holding, 1);
    EXPECT_GE(attack->hold_until, kernel.tick() + 480);
}

TEST_F(ApplyDamageTest, ControlledActorRetaliatesOnAPathfindingNpcInSight) {
    place_npc(item_id::player, guard, open, 100);
    const std::uint16_t npc = place_npc(5, guard, {open.x + 300, open.y, 0}, 100);
    world.npcs[npc][npc_field::state] |= npc_state::pathfinding;
    const std::uint16_t path = kernel.add_process(std::make_unique<ScriptedProcess>(npc, process_type::pathfinder));
    // Attacker 6 is not the controlled actor, so the pathfinder must survive. The hit from the
    // player on the next call must end it.
    hit(npc, 5, 1, 16, 6);
    EXPECT_FALSE(kernel.get_process(path)->terminated) << "attacker is not the controlled NPC";
    hit(npc, 5, 1, 16, item_id::player);
    EXPECT_TRUE(kernel.get_process(path)->terminated);
}

TEST_F(ApplyDamageTest, MissingTargetsAndDeadNpcsAreLeftAlone) {
    // Id 4000 has no item, and the call must return without effect. A dead-flagged NPC keeps its
    // hit points and makes no sound.
    hit(4000, 30, 1);
    const std::uint16_t npc = place_npc(5, guard, open, 50);
    world.npcs[npc][npc_field::flags] |= npc_flag::dead;
    hit(npc, 30, 1);
    EXPECT_EQ(hit_points(npc), 50);
    EXPECT_TRUE(audio.calls.empty());
}

}  // namespace
}  // namespace halvrost::testing
