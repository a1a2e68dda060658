/*
 * fire_weapon turns one trigger pull into projectiles. It builds the muzzle point from the
 * shooter's position plus the request offset, raises the flash hook, and strikes at once if the
 * muzzle lies inside an item. Otherwise it draws one damage value, picks an auto-aim target or the
 * laser point or a point straight ahead, and scatters each projectile's end point when it aims. It
 * then adds one ProjectileProcess to the kernel for each projectile and returns the pid of the
 * last one. Auto-aim uses current_action_has_sixteen to tell choose_target whether to test 16
 * directions or 8.
 */
#include "world/combat/fire_weapon.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "gamedata/anim_dat.h"
#include "gamedata/random.h"
#include "gamedata/weapon_tables.h"
#include "world/aiming.h"
#include "world/anim/direction_steps.h"
#include "world/combat/aim_point.h"
#include "world/combat/apply_damage.h"
#include "world/combat/combat_numbers.h"
#include "world/combat/distances.h"
#include "world/combat/projectile_process.h"
#include "world/directions.h"
#include "world/explosions.h"
#include "world/kernel/kernel.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t straight_reach = 1280;  // how far ahead an unaimed shot is aimed
constexpr std::int32_t max_scatter = 80;
constexpr std::int32_t max_z_scatter = 24;
// This bit in the action's flags3 byte marks an action that aims in 16 directions.
constexpr std::uint8_t sixteen_directions = 0x40;  // header byte 3 of an action
constexpr std::int32_t homing_kind = 9;

std::int32_t draw_damage(World& world, const ShotKind& shot) {
    return random_in_range(world.random_state, static_cast<std::int16_t>(shot.damage_min),
                           static_cast<std::int16_t>(shot.damage_max));
}

// The muzzle inside an item: the item is struck at once, without a projectile.
bool point_blank(Kernel& kernel, World& world, const AnimDat& anim, const FireRequest& request, const ShotKind& shot,
                 WorldPosition muzzle) {
    std::uint16_t struck = 0;
    // If the projectile box fits at the muzzle, nothing is struck there and normal flight follows.
    // If it does not fit, struck names the blocker, and the shot is used up even when that id
    // finds no item.
    if (world.can_stand_at(combat::projectile_shape, muzzle, &struck)) return false;
    const Item* item = world.find_item(struck);
    if (!item) return true;
    const WorldPosition at = world.world_position(*item);
    // The hit direction is one of 8, from the muzzle towards the struck item's position.
    apply_damage(kernel, world, anim,
                 {.target = struck, .attacker = request.shooter, .direction = direction_8(muzzle.x, muzzle.y, at.x, at.y),
                  .damage = draw_damage(world, shot), .shot_kind = request.shot_kind, .point = muzzle});
    // The blast draws its own damage and leaves the shooter unhurt.
    if (shot.blast_radius != 0)
        blast_damage(kernel, world, anim,
                     {.centre = muzzle, .radius = shot.blast_radius, .damage = draw_damage(world, shot),
                      .shot_kind = request.shot_kind, .source = struck, .spared = request.shooter});
    raise(world.hooks.impact, struck, muzzle.x, muzzle.y, muzzle.z, request.shot_kind);
    if (shot.hit_sprite) start_effect_sprite(kernel, world, request.shot_kind, muzzle);
    return true;
}

// An NPC fires its fire-slot weapon when that one fires this shot kind, else its active item.
std::uint16_t npc_weapon(const World& world, std::uint16_t npc, std::int32_t shot_kind) {
    const std::uint16_t fire_slot = world.npc_u16(npc, npc_field::fire_slot);
    // Only fire slots 1 to 29 are looked at, and the slot weapon is used only if its shot kind
    // matches.
    if (fire_slot >= 1 && fire_slot <= 29) {
        const Item* weapon = world.find_item(world.npc_slot_item(npc, fire_slot));
        if (weapon && find_weapon(weapon->shape).shot_kind == shot_kind) return weapon->id;
    }
    const std::uint16_t active = world.npc_active_item(npc);
    return world.find_item(active) ? active : 0;
}

// Other shooters draw from the fired shot. NPCs draw from their weapon's shot kind, which can
// differ from the fired one when they fall back to their active item. With no weapon the damage is
// 0.
std::int32_t projectile_damage(World& world, std::uint16_t shooter, const ShotKind& fired) {
    if (!is_npc_id(shooter)) return draw_damage(world, fired);
    const Item* weapon = world.find_item(npc_weapon(world, shooter, fired.kind));
    if (!weapon) return 0;
    const ShotKind* shot = find_shot_kind(find_weapon(weapon->shape).shot_kind);
    return shot ? draw_damage(world, *shot) : 0;
}

std::uint16_t auto_aim_target(const World& world, const AnimDat& anim, const FireRequest& request,
                              std::int32_t direction) {
    if (!request.auto_aim) return 0;
    // Shooters other than the controlled NPC always aim at it.
    if (request.shooter != world.controlled_npc) return world.controlled_npc;
    return world.choose_target(request.shooter, static_cast<std::uint32_t>(direction),
                               current_action_has_sixteen(world, anim, request.shooter), &anim);
}

// How tightly the shooter groups its shots: the distance to the aim point is divided by this.
std::int32_t scatter_divisor(const World& world, const Kernel& kernel, std::uint16_t shooter, std::int32_t kind) {
    // The evade level is at least 1, so the divisor is never 0.
    const std::int32_t evade = std::max<std::int32_t>(world.evade_level, 1);
    if (shooter == world.controlled_npc) {
        if (kind == 2 || kind == 13) return 8;
        if (kind == 5) return 12;
        if (kind == 10) return 5;
        return 10;
    }
    if (is_npc_id(shooter)) {
        if (world.npcs[shooter][npc_field::burst_fire]) return 2;
        return world.evasion_over(kernel.tick()) ? 8 : evade;
    }
    // For shooters that are no NPC, the controlled NPC's crouch decides the divisor; the modulo
    // keeps the record index in range.
    const bool crouched = world.npcs[world.controlled_npc % npc_record_count][npc_field::flags] & npc_flag::crouched;
    return crouched ? 5 : 3 * evade;
}

void scatter(World& world, std::int32_t divisor, WorldPosition muzzle, WorldPosition& end) {
    // r is the distance over the divisor, capped at 80, and rz is a third of r, capped at 24. A
    // distance of 400 over 10 gives r 40 and rz 13; 1280 over 8 gives 160, capped to r 80, so rz
    // becomes 26, capped to 24.
    const auto r = static_cast<std::int16_t>(std::min<std::int64_t>(chebyshev(muzzle, end) / divisor, max_scatter));
    const auto rz = static_cast<std::int16_t>(std::min<std::int32_t>(r / 3, max_z_scatter));
    end.x += random_in_range(world.random_state, static_cast<std::int16_t>(-r), r);
    end.y += random_in_range(world.random_state, static_cast<std::int16_t>(-r), r);
    // Only z is clamped, to 0 through max_world_z; x and y may be pushed anywhere.
    end.z = std::clamp(end.z + random_in_range(world.random_state, static_cast<std::int16_t>(-rz), rz), 0,
                       max_world_z);
}

std::uint8_t sprite_frame(World& world, std::int32_t kind, std::int32_t direction) {
    switch (kind) {
    // Directional kinds add the direction to a base frame. Kind 14 picks a frame from 71 upward
    // with lcg_random(5), and kinds without an entry use frame 0.
    case 3: case 9: case 10: return static_cast<std::uint8_t>(direction + 17);
    case 5: return static_cast<std::uint8_t>(direction + 1);
    case 6: return 70;
    case 14: return static_cast<std::uint8_t>(71 + lcg_random(world.lcg_state, 5));
    case 15: return 76;
    default: return 0;
    }
}

struct Aiming {
    std::uint16_t target = 0;
    std::optional<WorldPosition> laser{};
    bool scatter = false;
};

WorldPosition end_point(const World& world, const FireRequest& request, const Aiming& aiming, WorldPosition muzzle,
                        std::int32_t direction) {
    // An auto-aim target wins over the laser point, which wins over a point 1280 steps ahead in
    // the shot direction.
    if (aiming.target != 0) return target_aim_point(world, request.shooter, aiming.target);
    if (aiming.laser) return *aiming.laser;
    const auto d = static_cast<std::size_t>(direction);
    return {muzzle.x + straight_reach * direction_step_x[d], muzzle.y + straight_reach * direction_step_y[d], muzzle.z};
}

}  // namespace

std::uint16_t fire_weapon(Kernel& kernel, World& world, const AnimDat& anim, const FireRequest& request) {
    const Item* shooter = world.find_item(request.shooter);
    const ShotKind* shot = find_shot_kind(static_cast<std::uint16_t>(request.shot_kind));
    if (!shooter || !shot) return 0;
    const WorldPosition at = world.world_position(*shooter);
    const WorldPosition muzzle{at.x + request.offset.x, at.y + request.offset.y, at.z + request.offset.z};
    const auto direction = static_cast<std::int32_t>(wrap_direction(request.direction));

    // The flash hook fires before the point-blank test, so point-blank shots flash too.
    raise(world.hooks.flash, request.shooter, muzzle.x, muzzle.y, muzzle.z, direction, request.shot_kind);
    if (point_blank(kernel, world, anim, request, *shot, muzzle)) return 0;

    // Damage is drawn once, so every projectile of one shot carries the same damage.
    const std::int32_t damage = projectile_damage(world, request.shooter, *shot);
    Aiming aiming{.target = auto_aim_target(world, anim, request, direction)};
    const bool controlled = request.shooter == world.controlled_npc;
    // A controlled shooter that is not yet aiming starts aiming first, so that the laser point can
    // be read when there is no auto-aim target.
    if (controlled && !world.aiming) start_aiming(kernel, world, anim);
    if (aiming.target == 0 && controlled && world.aiming) aiming.laser = world.laser_target(muzzle.z);
    // Shots aimed straight ahead are never scattered, and neither are shot kinds flagged
    // no_scatter.
    aiming.scatter = (request.auto_aim || aiming.laser) && !shot->no_scatter;

    std::uint16_t pid = 0;
    // The end point and scatter are worked out again for each projectile; a shot with 0
    // projectiles returns pid 0.
    for (std::int32_t i = 0; i < shot->projectiles; ++i) {
        WorldPosition end = end_point(world, request, aiming, muzzle, direction);
        if (aiming.scatter)
            scatter(world, scatter_divisor(world, kernel, request.shooter, request.shot_kind), muzzle, end);
        auto projectile = std::make_unique<ProjectileProcess>(
            world, anim,
            ProjectileProcess::Setup{.shooter = request.shooter, .start = muzzle, .end = end,
                                     .shot_kind = request.shot_kind, .damage = damage,
                                     .sprite_frame = sprite_frame(world, request.shot_kind, direction)});
        // A homing shot is given the target, which may be 0, and the firing direction.
        if (request.shot_kind == homing_kind) projectile->make_homing(aiming.target, direction);
        pid = kernel.add_process(std::move(projectile));
    }
    return pid;
}

bool current_action_has_sixteen(const World& world, const AnimDat& anim, std::uint16_t npc) {
    const Item* item = world.find_item(npc);
    if (!item) return false;
    const AnimAction* action = anim.action(item->shape, world.npc_u16(npc, npc_field::action));
    return action && (action->flags3 & sixteen_directions);
}

}  // namespace halvrost
