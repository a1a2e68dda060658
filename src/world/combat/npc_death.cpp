// The death of an NPC: its sounds and processes end, the player's death starts the silence, and
// the body bursts, turns into a special corpse or falls by the direction of the hit.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>

#include "gamedata/anim_dat.h"
#include "gamedata/random.h"
#include "gamedata/weapon_tables.h"
#include "world/aiming.h"
#include "world/anim/actor_pose.h"
#include "world/anim/direction_steps.h"
#include "world/anim/start_actor_anim.h"
#include "world/combat/apply_damage.h"
#include "world/combat/combat_numbers.h"
#include "world/combat/death_silence.h"
#include "world/combat/wounds.h"
#include "world/explosions.h"
#include "world/kernel/kernel.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost {

namespace {

using namespace combat::damage_action;

constexpr std::uint32_t long_queue = 10000;
// Bound given to lcg_random for how many walk steps a bursting body takes before it falls.
constexpr std::uint32_t max_burst_turns = 9;

bool kind_in(std::int32_t kind, std::initializer_list<std::int32_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Indexes the choices with an lcg_random draw over N; each pick advances world.lcg_state, so
// adding or reordering picks changes every later draw from it.
template <std::size_t N>
std::int32_t pick(World& world, const std::array<std::int32_t, N>& choices) {
    return choices[static_cast<std::size_t>(lcg_random(world.lcg_state, N))];
}

void queue_action(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t npc, std::uint16_t action,
                  std::int32_t direction = direction_code::current, std::uint32_t cap = long_queue) {
    start_actor_anim(kernel, world, anim, {.item = npc, .action = action, .direction = direction, .queue_cap = cap});
}

std::uint16_t shape_of(const World& world, std::uint16_t npc) {
    const Item* item = world.find_item(npc);
    return item ? item->shape : 0;
}

void set_npc_shape(World& world, std::uint16_t npc, std::uint16_t shape) {
    if (Item* item = world.find_item(npc)) world.set_shape(*item, shape);
}

// A heavy blast tears a bleeding body apart when the damage beats a fresh draw over the shot's
// range and the torn body fits where the NPC stands.
bool tears_apart(World& world, const DamageRequest& hit, std::int32_t d) {
    // Only a bleeding shape hit by shot kind 3, 4, 10 or 12 can burst; anything else takes the
    // ordinary fall.
    if (!shape_bleeds(shape_of(world, hit.target)) || !kind_in(hit.shot_kind, {3, 4, 10, 12})) return false;
    const ShotKind* shot = find_shot_kind(static_cast<std::uint16_t>(hit.shot_kind));
    // r is a fresh draw from the shot kind's damage range, or 0 without a table entry. Example:
    // kind 3 drawing 15 needs d of at least 9 (3 * 15 / 5); kind 4 drawing 15 needs 6.
    const std::int32_t r = shot ? random_in_range(world.random_state, static_cast<std::int16_t>(shot->damage_min),
                                                  static_cast<std::int16_t>(shot->damage_max))
                                : 0;
    const std::int32_t share = hit.shot_kind == 3 ? 3 : 2;
    const Item* npc = world.find_item(hit.target);
    // The burst corpse shape must also be able to stand at the NPC's world position, or the body
    // falls normally.
    return npc && d >= share * r / 5 &&
           world.can_stand_at(combat::burst_corpse, world.world_position(*npc), nullptr, hit.target);
}

void burst(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t npc) {
    set_npc_shape(world, npc, combat::burst_corpse);
    set_actor_pose(world, anim, npc, walk);
    const std::int32_t turns = lcg_random(world.lcg_state, max_burst_turns);
    // Starts from the facing plus one with the low bit cleared, an even direction: facing 5 and
    // facing 6 both give 6.
    std::int32_t direction = static_cast<std::int32_t>(wrap_direction((world.npc_direction(npc) & 15) + 1) & ~1u);
    for (std::int32_t i = 0; i < turns; ++i) {
        // Each turn shifts the direction by -2, 0 or +2, so it stays even, and queues one walk
        // step that way.
        direction = static_cast<std::int32_t>(wrap_direction(direction + 2 * random_in_range(world.random_state, -1, 1)));
        queue_action(kernel, world, anim, npc, walk, direction);
    }
    queue_action(kernel, world, anim, npc, fall_back);
    // One to three forward falls follow the backward fall, and the collapse ends the sequence.
    for (std::int32_t i = lcg_random(world.lcg_state, 3) + 1; i > 0; --i) queue_action(kernel, world, anim, npc, fall_forward);
    queue_action(kernel, world, anim, npc, collapse);
}

// Burnt, charred and shocked bodies; a stun for the player's electric death.
void special_corpse(Kernel& kernel, World& world, const AnimDat& anim, const DamageRequest& hit) {
    // Bleeding shapes hit by kind 6 become burnt corpses left standing; kinds 14 and 15 give
    // charred and shocked corpses posed falling back.
    const bool bleeds = shape_bleeds(shape_of(world, hit.target));
    struct Corpse {
        std::int32_t kind;
        std::uint16_t shape, pose;
    };
    constexpr std::array<Corpse, 3> corpses{{{6, combat::burnt_corpse, stand},
                                             {14, combat::charred_corpse, fall_back},
                                             {15, combat::shocked_corpse, fall_back}}};
    if (bleeds)
        for (const Corpse& corpse : corpses) {
            if (corpse.kind != hit.shot_kind) continue;
            set_npc_shape(world, hit.target, corpse.shape);
            set_actor_pose(world, anim, hit.target, corpse.pose);
        }
    // Kind 7 is not in this list, so every kind-7 hit on the player queues the stun, with queue
    // cap 0.
    const bool special = bleeds && kind_in(hit.shot_kind, {3, 4, 6, 10, 12, 14, 15});
    if (!special && hit.shot_kind == 7 && hit.target == item_id::player)
        queue_action(kernel, world, anim, hit.target, stunned, direction_code::current, 0);
}

// Shot from behind or the side the body falls forward (20); from the front backward (18).
std::uint16_t fall_action(World& world, const AnimDat& anim, const DamageRequest& hit) {
    // A facing of 16 or more, shape 899, or a burnt or charred corpse skips the direction test and
    // falls either way at random.
    const std::uint32_t facing = world.npc_direction(hit.target);
    const std::uint16_t shape = shape_of(world, hit.target);
    const bool random_fall = facing >= 16 || shape == 899 || shape == combat::burnt_corpse ||
                             shape == combat::charred_corpse;
    std::uint16_t action = fall_back;
    if (random_fall || hit.direction < 0 || hit.direction > 15) {
        if (random_fall) action = lcg_random(world.lcg_state, 2) == 0 ? fall_forward : fall_back;
    } else {
        // turn is the hit direction relative to the facing. Example: facing 2 hit from 5 gives 3,
        // a forward fall; hit from 10 gives 8, backward; facing 0 hit from 12 gives 12, either way
        // at random.
        const std::uint32_t turn = wrap_direction(hit.direction - static_cast<std::int32_t>(facing));
        if (turn <= 4 || turn >= 13)
            action = fall_forward;
        else if (turn == 12)
            action = lcg_random(world.lcg_state, 2) == 0 ? fall_forward : fall_back;
    }
    // A shape without a fall_forward action falls back even when a random pick chose forward; that
    // draw was still made.
    if (!anim.action(shape, fall_forward)) action = fall_back;
    return action;
}

void death_cry(World& world, const DamageRequest& hit) {
    // Armoured shapes die silently; kind 15 picks from its own pair, the alt_voice state flag from
    // another pair, everyone else from three sounds.
    if (combat::is_armoured(shape_of(world, hit.target))) return;
    std::int32_t sound = 0;
    if (hit.shot_kind == 15)
        sound = pick(world, std::array<std::int32_t, 2>{217, 218});
    else if (world.npcs[hit.target][npc_field::state2] & npc_state2::alt_voice)
        sound = pick(world, std::array<std::int32_t, 2>{216, 16});
    else
        sound = pick(world, std::array<std::int32_t, 3>{136, 140, 143});
    play_sound_once(world, hit.target, sound);
}

// The controlled NPC's death ends the aiming; the player's starts the silence, another's hands
// control back.
void controlled_death(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t npc) {
    // Only the NPC under control matters here; the reticle target is cleared before the death
    // silence starts or control passes back.
    if (npc != world.controlled_npc) return;
    set_reticle_target(kernel, world, anim, 0);
    if (npc == item_id::player)
        kernel.add_process(std::make_unique<DeathSilence>(world));
    else
        set_controlled_npc(kernel, world, anim, 0);
}

}  // namespace

void npc_death(Kernel& kernel, World& world, const AnimDat& anim, const DamageRequest& hit, std::int32_t d) {
    const std::uint16_t npc = hit.target;
    if (world.audio) world.audio->sound_sources().stop_item(npc);
    raise(world.hooks.kill_item_processes, npc);
    controlled_death(kernel, world, anim, npc);
    // The living shape is read before burst or special_corpse may swap it, and kill_npc receives
    // it.
    const std::uint16_t old_shape = shape_of(world, npc);
    if (tears_apart(world, hit, d)) {
        burst(kernel, world, anim, npc);
    } else {
        special_corpse(kernel, world, anim, hit);
        queue_action(kernel, world, anim, npc, fall_action(world, anim, hit));
        death_cry(world, hit);
    }
    // The NPC leaves the active set and gets the dead flag after its animations are queued and
    // before kill_npc runs.
    if (Item* item = world.find_item(npc)) world.unmark_active(*item);
    world.npcs[npc][npc_field::flags] |= npc_flag::dead;
    kill_npc(kernel, world, anim, npc, old_shape);
}

}  // namespace halvrost
