// The end of a shot: damage to what it struck, the wound or item-hit notice, the blast, the impact
// marks and the impact sprite.
#include "gamedata/random.h"
#include "gamedata/weapon_tables.h"
#include "world/combat/apply_damage.h"
#include "world/combat/projectile_process.h"
#include "world/combat/wounds.h"
#include "world/directions.h"
#include "world/explosions.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost {

// An NPC gets the 8-way direction from the shot's point to it, or no_direction if it is gone, and
// its hit points are probed before the damage so report_wound can measure the loss. Any other item
// gets a random direction out of 8 and an item_hit notice with the shot's start and hit point.
void ProjectileProcess::hit_item_or_npc(std::uint16_t hit) {
    World& world = *world_;
    std::int32_t direction = no_direction;
    WoundProbe probe;
    if (is_npc_id(hit)) {
        if (const Item* npc = world.find_item(hit)) {
            const WorldPosition at = world.world_position(*npc);
            direction = direction_8(current_.x, current_.y, at.x, at.y);
        }
        probe = probe_wound(world, hit);
    } else {
        direction = lcg_random(world.lcg_state, 8);
        raise(world.hooks.item_hit, ItemHit{.item = hit,
                                            .weapon = shot_kind_,
                                            .blast = 0,
                                            .from_x = start_.x,
                                            .from_y = start_.y,
                                            .from_z = start_.z,
                                            .hit_x = current_.x,
                                            .hit_y = current_.y,
                                            .hit_z = current_.z});
    }
    apply_damage(*kernel, world, *anim_,
                 {.target = hit, .attacker = item, .direction = direction, .damage = damage_, .shot_kind = shot_kind_,
                  .point = current_});
    // For an item the probe stays empty, so no wound is reported.
    report_wound(world, probe, shot_kind_, start_);
}

// Direct damage comes before the blast, which names the struck id as source and spares the
// shooter; the impact notice, the sprite and termination follow whether or not anything was hit.
void ProjectileProcess::impact(std::uint16_t hit) {
    World& world = *world_;
    if (hit != 0) hit_item_or_npc(hit);
    const ShotKind* shot = find_shot_kind(static_cast<std::uint16_t>(shot_kind_));
    if (shot && shot->blast_radius != 0)
        blast_damage(*kernel, world, *anim_,
                     {.centre = current_, .radius = shot->blast_radius, .damage = damage_, .shot_kind = shot_kind_,
                      .source = hit, .spared = item});
    raise(world.hooks.impact, hit, current_.x, current_.y, current_.z, shot_kind_);
    // Only shot kinds with hit_sprite set show an impact sprite.
    if (shot && shot->hit_sprite) start_effect_sprite(*kernel, world, shot_kind_, current_);
    terminate(0);
}

}  // namespace halvrost
