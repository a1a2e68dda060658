/*
 * Every hit passes through apply_damage, which scales the damage once and then picks one route by
 * target. Items that are no NPC go to hit_item and may be knocked back; the shield NPC with charge
 * left loses charge instead of hit points. Any other living NPC gets its last-hit tick stamped and
 * then loses hit points, after the player's shield has been applied or, for NPCs other than the
 * controlled one, after they have been provoked. A hit that leaves hit points above zero calls
 * hurt, and one that reaches zero calls npc_death. World::apply_damage only forwards to the free
 * function.
 */
#include "world/combat/apply_damage.h"

#include <algorithm>
#include <array>

#include "gamedata/random.h"
#include "gamedata/weapon_tables.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/direction_steps.h"
#include "world/anim/start_actor_anim.h"
#include "world/combat/combat_numbers.h"
#include "world/combat/distances.h"
#include "world/combat/wounds.h"
#include "world/directions.h"
#include "world/explosions.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/npc_combat.h"
#include "world/physics/gravity.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Bounds for scaled_damage, also reapplied to whatever the damage_scale hook returns.
constexpr std::int32_t min_damage = 1, max_damage = 250;
// knock_x and knock_y give the push per random unit for each of 16 directions: direction 0 is (0,
// -2), 4 is (+2, 0), 8 is (0, +2).
constexpr std::array<std::int32_t, 16> knock_x{0, 1, 2, 2, 2, 2, 2, 1, 0, -1, -2, -2, -2, -2, -2, -1};
constexpr std::array<std::int32_t, 16> knock_y{-2, -2, -2, -1, 0, 1, 2, 2, 2, 2, 2, 1, 0, -1, -2, -2};
constexpr std::int32_t knock_gravity = 2;
constexpr std::uint16_t provoked_activity = 114;  // the NPC's third reaction activity
constexpr std::uint16_t waiting_activity = 8;
constexpr std::uint16_t attack_activity = 5;
constexpr std::int32_t retaliation_distance = 641;
constexpr std::int32_t shield_sprite_delay = 4;
// Only these shapes may hold fire after a kind 7 or 15 hit.
constexpr std::array<std::uint16_t, 4> hold_fire_shapes{1254, 824, 901, 899};

bool is_one_of(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Writes little-endian, with the low byte first: 0x01020304 is stored as 04 03 02 01 from offset
// onward.
void put_record_u32(NpcRecord& record, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Items that are no NPC: the item-hit rules, then kinds 3 and 4 knock a movable item away.
void damage_ordinary_item(Kernel& kernel, World& world, const AnimDat& anim, const DamageRequest& hit,
                          std::int32_t d) {
    // The hook may return any value, so its result is clamped again to 1 to 250.
    if (world.hooks.damage_scale)
        d = std::clamp(world.hooks.damage_scale(hit.target, d, hit.shot_kind), min_damage, max_damage);
    // d fits in the low byte because it is at most 250, and the shot kind goes above it: d 40 with
    // kind 3 gives 0x0328.
    hit_item(kernel, world, anim, hit.target, damaging_hit, static_cast<std::uint16_t>(d | hit.shot_kind << 8));
    const Item* item = world.find_item(hit.target);
    // The item is looked up again after hit_item, and nothing is pushed if it is gone or the kind
    // is not 3 or 4.
    if (!item || (hit.shot_kind != 3 && hit.shot_kind != 4)) return;
    const ShapeInfo* info = world.shape_info(item->shape);
    // Items of weight 0 are never pushed.
    if (!info || info->weight == 0) return;
    // r1 scales the y push and r2 the x push. For direction 4 with r2 = 12, the item starts with
    // an x speed of 24 and a y speed of 0.
    const std::int32_t r1 = random_in_range(world.random_state, 10, 25);
    const std::int32_t r2 = random_in_range(world.random_state, 10, 25);
    const std::size_t direction = wrap_direction(hit.direction);
    start_gravity(kernel, world, hit.target, r2 * knock_x[direction], r1 * knock_y[direction], 0, knock_gravity);
}

// The shield NPC raises its shield and spends its charge instead of hit points.
void shield_npc_hit(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t npc, std::int32_t d) {
    // If the NPC is already showing shield_up or shield_flash, no animation is started again, so
    // repeated hits only drain the charge.
    const auto* current = dynamic_cast<const ActorAnimProcess*>(kernel.find_process(npc, process_type::actor_anim));
    if (!current || (current->action != combat::damage_action::shield_up &&
                     current->action != combat::damage_action::shield_flash)) {
        // The flash stops the running animation, and shield_up is queued behind it with a queue
        // cap of 1.
        start_actor_anim(kernel, world, anim,
                   {.item = npc, .action = combat::damage_action::shield_flash, .direction = direction_code::current,
                    .queue_cap = 10000, .flags = anim_start_flag::kill_running});
        start_actor_anim(kernel, world, anim,
                   {.item = npc, .action = combat::damage_action::shield_up, .direction = direction_code::current,
                    .queue_cap = 1});
    }
    // The charge stops at 0, and damage beyond what is left is dropped rather than passed on to
    // hit points.
    world.shield_charge = static_cast<std::uint16_t>(std::max(0, world.shield_charge - d));
}

// The player's shield flash: the level-3 shield around the player, the others at the point struck.
void start_shield_sprite(Kernel& kernel, World& world, std::uint16_t level, const DamageRequest& hit) {
    // While a shield sprite is recorded, no new flash starts at any level.
    if (world.shield_sprite_pid != 0) return;
    if (level == 3) {
        const Item* player = world.find_item(item_id::player);
        if (!player) return;
        const std::uint16_t pid = start_sprite(kernel, world, combat::player_shield_sprite, 0, 8, shield_sprite_delay,
                                               {player->x + 16, player->y + 24, player->z});
        // The pid and item are kept only when the process really is a SpriteProcess, so
        // shield_sprite_pid stays 0 if the start failed.
        if (const auto* sprite = dynamic_cast<const SpriteProcess*>(kernel.get_process(pid))) {
            world.shield_sprite_pid = pid;
            world.shield_sprite_item = sprite->sprite_item();
        }
    } else if (hit.point) {
        // Level 1 plays frames 7 to 13 and level 2 plays frames 0 to 6. Without a known impact
        // point, no sprite is shown.
        const std::int32_t first = level == 1 ? 7 : 0;
        start_sprite(kernel, world, combat::hit_shield_sprite, first, first + 6, shield_sprite_delay, *hit.point);
    }
}

// The player's energy shield; the damage left for the hit points.
std::int32_t player_shield(Kernel& kernel, World& world, const DamageRequest& hit, std::int32_t d) {
    const std::uint16_t level = world.npc_u16(item_id::player, npc_field::shield_level);
    // Maps the level to its bit in the shot's shield_mask: 1 is 0x1, 2 is 0x2, 3 is 0x4, and any
    // other level has no shield.
    const std::uint8_t bit = level == 3 ? 0x4 : (level == 1 || level == 2) ? static_cast<std::uint8_t>(level) : 0;
    const ShotKind* shot = find_shot_kind(static_cast<std::uint16_t>(hit.shot_kind));
    const std::uint16_t energy = world.npc_u16(item_id::player, npc_field::energy);
    // The shield is all or nothing. With energy 30 and a cost of 40 the full d passes; otherwise
    // the cost is paid and nothing passes.
    if (bit == 0 || !shot || !(shot->shield_mask & bit) || shot->shield_cost > energy) return d;
    world.set_npc_u16(item_id::player, npc_field::energy, static_cast<std::uint16_t>(energy - shot->shield_cost));
    if (world.audio) world.audio->sound_sources().play_or_restart(world, combat::sound::shield_hit, item_id::player);
    start_shield_sprite(kernel, world, level, hit);
    return 0;
}

// An NPC not yet in combat is given activity 114 and is provoked only if that puts it into combat.
// An NPC already in combat is switched from waiting to attacking and then provoked.
void provoke(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t npc) {
    if (!world.npc_in_combat(npc)) {
        set_npc_activity(kernel, world, anim, npc, provoked_activity);
        if (world.npc_in_combat(npc)) provoke_npc(kernel, world, anim, npc, world.controlled_npc);
        return;
    }
    if (world.npc_u16(npc, npc_field::activity) == waiting_activity)
        set_npc_activity(kernel, world, anim, npc, attack_activity);
    provoke_npc(kernel, world, anim, npc, world.controlled_npc);
}

// A pathfinding NPC shot by the controlled actor within sight stops walking to fight back.
void retaliate(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t npc, std::uint16_t attacker) {
    const Item* from = world.find_item(attacker);
    const Item* target = world.find_item(npc);
    if (!from || !target || !is_npc_id(attacker) || attacker != world.controlled_npc) return;
    if (!(world.npcs[npc][npc_field::state] & npc_state::pathfinding)) return;
    const WorldPosition a = world.world_position(*from), t = world.world_position(*target);
    // The distance is the larger of the 16-bit x/y distance and the z distance, and it must stay
    // below 641.
    const std::int32_t distance = std::max(chebyshev16_xy(a, t), std::abs(a.z - t.z));
    if (distance >= retaliation_distance || !world.item_in_view(npc)) return;
    bool tested = false;
    const int direction = direction_16(t.x, t.y, a.x, a.y);
    // A line-of-fire range of 0 means the NPC cannot shoot back, so it keeps its pathfinder.
    if (npc_line_of_fire(world, anim, npc, attacker, direction, {}, tested) == 0) return;
    kernel.kill_processes(npc, process_type::pathfinder, combat::world_level);
}

// A hit that hurts without killing: the cry, and the stun of kinds 7 and 15.
void hurt(Kernel& kernel, World& world, const AnimDat& anim, const DamageRequest& hit, std::uint16_t shape) {
    const bool alt_voice = world.npcs[hit.target][npc_field::state2] & npc_state2::alt_voice;
    // The cry is played for bleeding shapes, and for the player on shot kind 8 whatever the shape.
    if (shape_bleeds(shape) || (hit.shot_kind == 8 && hit.target == item_id::player))
        play_sound_once(world, hit.target, alt_voice ? combat::sound::hurt_alt_voice : combat::sound::hurt);
    if (hit.shot_kind != 7 && hit.shot_kind != 15) return;
    // The player's running animation is killed so the stun animation plays at once.
    if (hit.target == item_id::player) {
        kernel.kill_processes(hit.target, process_type::actor_anim, combat::world_level);
        start_actor_anim(kernel, world, anim,
                   {.item = hit.target, .action = combat::damage_action::stunned, .direction = direction_code::current});
        return;
    }
    if (std::find(hold_fire_shapes.begin(), hold_fire_shapes.end(), shape) == hold_fire_shapes.end()) return;
    // A hold-fire shape holds fire only when the draw comes out 0, for an lcg_random(10) span
    // starting at the current tick.
    if (random_in_range(world.random_state, 0, 2) != 0) return;
    if (auto* attack = dynamic_cast<AttackProcess*>(kernel.find_process(hit.target, process_type::attack)))
        attack->hold_fire(kernel.tick(), static_cast<std::uint32_t>(lcg_random(world.lcg_state, 10)));
}

}  // namespace

// Difficulty 1 and 2 divide damage taken by the player and the controlled NPC, and multiply damage
// to everyone else; other difficulties leave it alone. For example, difficulty 2 turns 100 against
// an enemy into 300, clamped to 250, and turns 2 against the player into 0, raised to 1.
std::int32_t scaled_damage(const World& world, std::uint16_t target, std::uint16_t shape, std::int32_t damage,
                           std::int32_t shot_kind) {
    const bool own_side = target == item_id::player || target == world.controlled_npc;
    if (world.difficulty == 1) damage = own_side ? damage / 5 : damage * 5;
    if (world.difficulty == 2) damage = own_side ? damage / 3 : damage * 3;
    // Armour applies after difficulty, and only for kinds 1, 2, 11 and 13.
    if (combat::is_armoured(shape) && is_one_of(shot_kind, {1, 2, 11, 13})) damage /= 3;
    return std::clamp(damage, min_damage, max_damage);
}

void apply_damage(Kernel& kernel, World& world, const AnimDat& anim, const DamageRequest& hit) {
    const Item* target = world.find_item(hit.target);
    if (!target) return;
    const std::uint16_t shape = target->shape;
    std::int32_t d = scaled_damage(world, hit.target, shape, hit.damage, hit.shot_kind);
    if (!is_npc_id(hit.target)) return damage_ordinary_item(kernel, world, anim, hit, d);
    // A charged shield NPC skips the dead check, the tick stamp and all hit-point handling.
    if (shape == combat::shield_npc_shape && world.shield_charge > 0)
        return shield_npc_hit(kernel, world, anim, hit.target, d);
    // A dead NPC is ignored, so it cannot die twice.
    if (world.npc_dead(hit.target)) return;
    // The tick is stamped before the shield step, so fully absorbed hits still count as hits.
    put_record_u32(world.npcs[hit.target], npc_field::last_hit_tick, kernel.tick());

    if (hit.target == item_id::player) {
        d = player_shield(kernel, world, hit, d);
        // The player is looked up again after the shield step, and if it is gone nothing further
        // happens.
        if (!world.find_item(item_id::player)) return;
    } else if (hit.target != world.controlled_npc) {
        provoke(kernel, world, anim, hit.target);
        retaliate(kernel, world, anim, hit.target, hit.attacker);
    }
    // An immortal NPC still uses its shield and is still provoked, but it loses nothing and never
    // cries.
    if (world.npcs[hit.target][npc_field::flags] & npc_flag::immortal) d = 0;

    const std::int32_t before = npc_hit_points(world, hit.target);
    const std::int32_t now = std::max(before - d, 0);
    set_npc_hit_points(world, hit.target, now);
    // The rumble strength is the number of hit points lost.
    if (now < before && hit.target == world.controlled_npc) raise(world.hooks.rumble_for, before - now);
    if (now > 0) {
        // A hit reduced to 0 by the shield or by immortality is silent.
        if (d != 0) hurt(kernel, world, anim, hit, shape);
        return;
    }
    npc_death(kernel, world, anim, hit, d);
}

void World::apply_damage(Kernel& kernel, const AnimDat& anim, const DamageRequest& hit) {
    halvrost::apply_damage(kernel, *this, anim, hit);
}

}  // namespace halvrost
